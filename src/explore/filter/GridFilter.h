#pragma once
// Which of the grid's data rows are shown: a filter input per column and one input whose words
// must each occur in some cell of a row. The grid itself keeps every row; only the view hides
// the others, so sorting, highlighting and widths work on all rows as before.
//
// Whether a cell passes depends only on its text, so each filter looks at each distinct text of
// the grid's pool once, however many cells hold it, and then goes through the rows by ids.
#include "CellFilter.h"
#include "TStringGrid.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// A data row that fails exactly one of the filters in force, and which one.
struct TMissedFilter {
  int Row = 0;
  int Column = -1;  // the column whose input it fails, or -1
  int Word = -1;    // the word for any column it fails (an index of AnyColumnWords), or -1
};

class TGridFilter {
public:
  // The input under column `col` of the grid (0 is the device names), parsed for the kind
  // of column its title gives.
  void SetColumnFilter(const TStringGrid &grid, int col, const QString &input);
  // Several inputs, each as SetColumnFilter sets it; the titles are looked at once for all.
  void SetColumnFilters(const TStringGrid &grid, const std::vector<std::pair<int, QString>> &inputs);
  // The filter of a column, empty for a column without input.
  const TCellFilter &ColumnFilter(int col) const;
  QString ColumnInput(int col) const;

  // Words separated by blanks; a text in double quotes is one word.
  void SetAnyColumnFilter(const QString &input);
  const QString &AnyColumnInput() const { return FAnyColumnInput; }
  const QStringList &AnyColumnWords() const { return FWords; }
  // By grid column, the columns whose cells the words for any column pass over: those out of
  // sight, so that no row is let through for a text the user cannot see.
  void LeaveOutOfAnyColumnSearch(std::vector<bool> columns) { FLeftOut = std::move(columns); }

  void Clear();

  // The data rows (1 to RowCount - 1) that pass every filter, top to bottom. When the grid's
  // titles changed since the last call (another family), each input first moves to the column
  // with its title, the first one not yet taken, and is dropped when the grid has none.
  // `gridAsBefore`: the grid's rows and cells are as at the last call. While they stay so, an
  // input that only narrows the last ones (a word or input grown, another one added) looks only
  // at the rows they showed, and inputs met again (a character taken back) find their rows kept.
  std::vector<int> ShownRows(const TStringGrid &grid, bool gridAsBefore = false);
  // The data rows that pass every filter but the input of column `col`, as ShownRows gives them.
  std::vector<int> RowsPassingAllBut(const TStringGrid &grid, int col);
  // The data rows that pass every filter and those that fail exactly one (each input in force
  // and each word for any column is one filter), top to bottom as ShownRows gives them; what the
  // latter fail goes to `missed`, top to bottom. One pass: each row's failures are counted as
  // its cells are looked at.
  std::vector<int> RowsWithNearMisses(const TStringGrid &grid, std::vector<TMissedFilter> &missed);

private:
  struct TColumnInput {
    QString Title;
    QString Input;
    TCellFilter Filter;
  };
  // The filters a pass applied and the rows it showed.
  struct TPass {
    std::vector<std::pair<int, QString>> Inputs;  // by column, ascending
    QStringList Words;
    std::vector<bool> LeftOut;
    std::vector<int> Shown;
  };
  TPass Applied(int cols) const;
  void FollowTitles(const TStringGrid &grid);
  void SetInput(int col, const QString &input);
  // Column `leftOut`'s input is not applied; -1 applies all. With `missed`, the rows that fail
  // one filter are kept too, and what they fail goes there.
  // Only the rows `within` (ascending) are looked at, unless it is null.
  std::vector<int> RowsPassing(const TStringGrid &grid, int leftOut, std::vector<TMissedFilter> *missed = nullptr,
                               const std::vector<int> *within = nullptr);

  std::vector<TColumnInput> FColumns;  // by grid column, as far as any input was set
  QStringList FTitles;                 // the titles the inputs were set for
  QString FAnyColumnInput;
  QStringList FWords;
  std::vector<bool> FLeftOut;
  std::vector<TPass> FPasses;  // the latest last, while the grid stays as it was
};

// Words of an input: separated by blanks, a text in double quotes is one word (an unmatched
// quote runs to the end).
QStringList FilterWords(QStringView input);
