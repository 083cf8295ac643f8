#pragma once
// The near misses: the rows that fail exactly one of the filters in force (each column's input
// is one, and each word for any column), shown among the rows that pass, with what each fails:
// "fails RAM (B) >=4096: 3968, 128 short", "fails Packages =QFN", "fails the word ECAN".
#include "GridFilter.h"
#include "TableSource.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

class TNearMisses {
public:
  // The rows that pass every filter and the near misses, top to bottom, as the grid holds them,
  // in the filters' one pass. What each near miss fails is kept with the filters as they are
  // now; its text is made when it is asked for, so a keystroke makes none.
  std::vector<int> WorkOut(const TStringGrid &grid, TGridFilter &filter);
  void Clear();

  qsizetype Count() const { return qsizetype(FMissed.size()); }
  bool IsNearMiss(int row) const { return Find(row) != nullptr; }
  // What a data row fails; empty for a row that is no near miss. The cell is read from the grid
  // as it is, which is as it was until its next change works the near misses out again.
  QString TextOf(int row) const;

private:
  // A column's input as it was: what its near misses' texts name.
  struct TInput {
    QString Title, Input;
    std::optional<TNumberTest> Test;
  };
  const TMissedFilter *Find(int row) const;

  const TStringGrid *FGrid = nullptr;
  std::vector<TMissedFilter> FMissed;          // by row, ascending
  std::vector<std::optional<TInput>> FInputs;  // by grid column
  QStringList FWords;
};

// What a cell fails of a column's input, the input as typed: its title and input, and for a
// comparison or range of numbers (`test`) the cell with how far it lies from it.
QString FailedInputText(const QString &title, QStringView input, const std::optional<TNumberTest> &test,
                        QStringView cell);
// What a row fails of the words for any column.
QString FailedWordText(const QString &word);

// The title row and the given data rows with the given columns, as copy and export take them:
// with near misses shown (`nearMisses` not null), a last column "Near miss" holds what each
// fails, and is empty for the rows that pass.
TTableSource NearMissTable(const TStringGrid &grid, const TNearMisses *nearMisses, std::vector<int> rows,
                           std::vector<int> columns);
