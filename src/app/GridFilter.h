#pragma once
// Which of the grid's data rows are shown: a filter input per column and one input whose words
// must each occur in some cell of a row. The grid itself keeps every row; only the view hides
// the others, so sorting, highlighting and widths work on all rows as before.
#include "CellFilter.h"
#include "TStringGrid.h"

#include <QString>
#include <QStringList>

#include <vector>

class TGridFilter {
public:
  // The input under column `col` of the grid (0 is the device names), parsed for the kind
  // of column its title gives.
  void SetColumnFilter(const TStringGrid &grid, int col, const QString &input);
  // The filter of a column, empty for a column without input.
  const TCellFilter &ColumnFilter(int col) const;
  QString ColumnInput(int col) const;

  // Words separated by blanks; a text in double quotes is one word.
  void SetAnyColumnFilter(const QString &input);
  const QString &AnyColumnInput() const { return FAnyColumnInput; }

  // After the grid got other columns (another family): each input moves to the column with
  // its title, the first one not yet taken, and is dropped when the grid has none.
  void Rebind(const TStringGrid &grid);
  void Clear();

  // The data rows (1 to RowCount - 1) that pass every filter, top to bottom.
  std::vector<int> ShownRows(const TStringGrid &grid);

private:
  struct TColumnInput {
    QString Title;
    QString Input;
    TCellFilter Filter;
  };
  bool RowPasses(const TStringGrid &grid, int row);
  bool WordOccurs(const TStringGrid &grid, int row, const QString &word) const;

  std::vector<TColumnInput> FColumns;  // by grid column, as far as any input was set
  QString FAnyColumnInput;
  QStringList FWords;  // upper-cased
};

// "N of M devices": the rows shown of the grid's data rows.
QString ShownCountText(qsizetype shown, qsizetype total);

// Words of an input: separated by blanks, a text in double quotes is one word (an unmatched
// quote runs to the end).
QStringList FilterWords(QStringView input);
