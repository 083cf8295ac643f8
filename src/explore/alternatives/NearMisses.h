#pragma once
// The near misses: the rows that fail exactly one of the filters in force (each column's input
// is one, and each word for any column), shown among the rows that pass, with what each fails:
// "fails RAM (B) >=4096: 3968, 128 short", "fails Packages =QFN", "fails the word ECAN".
#include "GridFilter.h"
#include "TableSource.h"

#include <QString>
#include <QStringView>

#include <vector>

class TNearMisses {
public:
  // The rows that pass every filter and the near misses, top to bottom, as the grid holds them;
  // the near misses' texts are worked out here, once for each filter and distinct cell text.
  std::vector<int> WorkOut(const TStringGrid &grid, TGridFilter &filter);
  void Clear();

  qsizetype Count() const { return qsizetype(FRows.size()); }
  // What a data row fails; empty for a row that is no near miss.
  QStringView TextOf(int row) const;

private:
  std::vector<int> FRows;  // ascending
  std::vector<QString> FTexts;
};

// What a cell fails of a column's input, the input as typed: its title and input, and for a
// comparison or range of numbers the cell with how far it lies from it.
QString FailedInputText(const QString &title, QStringView input, const TCellFilter &filter, QStringView cell);
// What a row fails of the words for any column.
QString FailedWordText(const QString &word);

// The title row and the given data rows with the given columns, as copy and export take them:
// with near misses shown (`nearMisses` not null), a last column "Near miss" holds what each
// fails, and is empty for the rows that pass.
TTableSource NearMissTable(const TStringGrid &grid, const TNearMisses *nearMisses, std::vector<int> rows,
                           std::vector<int> columns);
