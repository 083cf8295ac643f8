/*
 * Carries filters and hidden columns from one grid to another by title instead of column number,
 * so they still fit when columns have moved. Columns that share a title are told apart by their
 * order from the left, counted the same way in both directions.
 */
#include "StoredView.h"

#include "TextRules.h"

#include <QHash>

TStoredView CaptureView(const TStringGrid &grid, const TGridFilter &filter, const THiddenColumns &hidden) {
  TStoredView view;
  view.HiddenTitles = hidden.Titles();
  view.AnyColumnFilter = filter.AnyColumnInput();
  QHash<QString, qsizetype> columnsSoFar;  // per title, the columns of that title left of here
  QHash<QString, size_t> entryOf;          // per title, its entry in view.Filters
  for (int col = 0; col < grid.ColCount(); ++col) {
    const QString title = grid.Cells(col, 0);
    const qsizetype nth = columnsSoFar[title]++;
    const QString input = filter.ColumnInput(col);
    if (IsBlank(input)) continue;
    auto entry = entryOf.find(title);
    if (entry == entryOf.end()) {
      // An index is kept, not a pointer, as adding to view.Filters may move its entries.
      entry = entryOf.insert(title, view.Filters.size());
      view.Filters.push_back({title, {}});
    }
    // Empty inputs stand in for columns without a filter. With "Pins" at columns 3 and 7 and a
    // filter on 7 only, the list is an empty input, then that filter.
    QStringList &inputs = view.Filters[*entry].Inputs;
    while (inputs.size() < nth) inputs.append(QString());
    inputs.append(input);
  }
  return view;
}

void ApplyView(const TStoredView &view, const TStringGrid &grid, TGridFilter &filter, THiddenColumns &hidden) {
  hidden.SetTitles(view.HiddenTitles);
  QHash<QString, const QStringList *> inputsOf;
  for (const TTitledInputs &entry : view.Filters)
    if (!inputsOf.contains(entry.Title)) inputsOf.insert(entry.Title, &entry.Inputs);
  // Taken after SetTitles, so that it reflects the stored hidden titles.
  const std::vector<bool> out = hidden.HiddenGridColumns(grid);
  QHash<QString, qsizetype> columnsSoFar;
  std::vector<std::pair<int, QString>> inputs;
  for (int col = 0; col < grid.ColCount(); ++col) {
    const QString title = grid.Cells(col, 0);
    const qsizetype nth = columnsSoFar[title]++;
    const QStringList *stored = inputsOf.value(title);
    // Stored inputs are passed over for a column out of sight, and those beyond the grid's columns
    // of that title are not used.
    if (stored && nth < stored->size() && !out[size_t(col)]) inputs.emplace_back(col, stored->at(nth));
  }
  filter.Clear();
  filter.SetColumnFilters(grid, inputs);
  filter.SetAnyColumnFilter(view.AnyColumnFilter);
}
