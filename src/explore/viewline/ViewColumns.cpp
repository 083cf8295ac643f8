/*
 * Matches the titles of a view line to grid columns, working on a copy of the line whose titles
 * are replaced by the grid's spelling. Hidden titles are settled first, because filter inputs are
 * checked against the columns they hide; the sort comes last. CheckViewInputs then takes the
 * result and tests the inputs by column.
 */
#include "ViewColumns.h"

#include "HiddenColumns.h"
#include "ShellWords.h"
#include "TextRules.h"

namespace {

// The option as a message names it; a long value is cut, so that the message stays readable.
QString Option(const QString &name, const QString &value) {
  constexpr qsizetype kLongest = 60;
  const QString shown = value.size() > kLongest ? value.left(kLongest) + u'\u2026' : value;
  return QStringLiteral("--%1 %2").arg(name, QuoteShellWord(shown));
}

// The columns with the title, left to right: those spelled alike, else those alike in every
// case of "a" to "z".
std::vector<int> ColumnsTitled(const TStringGrid &grid, const QString &title) {
  // An exact match shuts out the looser ones: with columns "vcc" and "VCC", the title "VCC" finds
  // only the second, while "Vcc" finds both.
  std::vector<int> same, alike;
  const QString upper = UpperCase(title);
  for (int col = 0; col < grid.ColCount(); ++col) {
    const QString cell = grid.Cells(col, 0);
    if (cell == title) same.push_back(col);
    if (UpperCase(cell) == upper) alike.push_back(col);
  }
  return same.empty() ? alike : same;
}

// Where several columns share the title, the leftmost one is taken.
int FirstColumnTitled(const TStringGrid &grid, const QString &title, const QString &option) {
  const std::vector<int> columns = ColumnsTitled(grid, title);
  if (columns.empty()) throw EViewLineError(QStringLiteral("%1: no column has that title").arg(option));
  return columns.front();
}

}  // namespace

TViewColumns FindViewColumns(const TViewLine &line, const TStringGrid &grid) {
  TViewColumns found{line, {}, -1};
  TStoredView &view = found.Line.View;
  // The option text is built from the title before the assignment, so an error names it as the
  // line wrote it.
  for (QString &title : view.HiddenTitles)
    title = grid.Cells(FirstColumnTitled(grid, title, Option(QStringLiteral("hide"), WrittenTitle(title))), 0);
  THiddenColumns hidden;
  hidden.SetTitles(view.HiddenTitles);
  const std::vector<bool> out = hidden.HiddenGridColumns(grid);
  for (TTitledInputs &filter : view.Filters) {
    const std::vector<int> columns = ColumnsTitled(grid, filter.Title);
    for (qsizetype nth = 0; nth < filter.Inputs.size(); ++nth) {
      const QString option = Option(QStringLiteral("filter"), WrittenTitle(filter.Title) + u'=' + filter.Inputs[nth]);
      if (columns.empty()) throw EViewLineError(QStringLiteral("%1: no column has that title").arg(option));
      if (size_t(nth) >= columns.size())
        throw EViewLineError(
            QStringLiteral("%1: the table has %2 column(s) of that title, fewer than the inputs for it")
                .arg(option)
                .arg(columns.size()));
      // Inputs under one title go to its columns from left to right: with two columns "Note", the
      // second input goes to the second "Note".
      const int col = columns[size_t(nth)];
      if (out[size_t(col)]) throw EViewLineError(QStringLiteral("%1: the column is out of sight (--hide)").arg(option));
      found.Inputs.push_back({col, option});
    }
    // Reached with no columns only if the filter has no inputs, as the loop throws otherwise.
    filter.Title = grid.Cells(columns.front(), 0);
  }
  if (found.Line.Sort) {
    TViewSort &sort = *found.Line.Sort;
    const QString option = sort.ByValue ? Option(QStringLiteral("sort-by-value"), WrittenTitle(sort.Title))
                                        : Option(QStringLiteral("sort"), WrittenTitle(sort.Title));
    found.SortColumn = FirstColumnTitled(grid, sort.Title, option);
    sort.Title = grid.Cells(found.SortColumn, 0);
  }
  return found;
}

// Inputs are tested in the order they were found, and the first error ends the check.
void CheckViewInputs(const TViewColumns &columns, const std::function<QString(int col)> &errorOf) {
  for (const TViewInput &input : columns.Inputs)
    if (const QString error = errorOf(input.Column); !error.isEmpty())
      throw EViewLineError(QStringLiteral("%1: %2").arg(input.Option, error));
}
