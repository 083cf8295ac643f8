/*
 * Hides and shows columns by title and keeps the filters in step. HideColumn and ChooseColumns
 * change the hidden titles first; ClearHiddenFilters then asks which grid columns are out and
 * empties their inputs. ColumnEntries makes the list that ChooseColumns takes back.
 */
#include "ColumnChoice.h"

#include <QSet>

namespace {

// Empties the inputs of the columns that the view now leaves out.
void ClearHiddenFilters(const THiddenColumns &hidden, TGridFilter &filter, const TStringGrid &grid) {
  const std::vector<bool> out = hidden.HiddenGridColumns(grid);
  std::vector<std::pair<int, QString>> cleared;
  for (int col = 1; col < grid.ColCount(); ++col)
    if (out[size_t(col)]) cleared.emplace_back(col, QString());
  // All columns go to the filter in one call, and none is made when no column is hidden.
  if (!cleared.empty()) filter.SetColumnFilters(grid, cleared);
}

}  // namespace

void HideColumn(THiddenColumns &hidden, TGridFilter &filter, const TStringGrid &grid, int col) {
  if (col < 1 || col >= grid.ColCount()) return;
  hidden.Hide(grid.Cells(col, 0));
  // Other columns may share the title just hidden, so the whole grid is checked, not col alone.
  ClearHiddenFilters(hidden, filter, grid);
}

std::vector<TColumnEntry> ColumnEntries(const THiddenColumns &hidden, const TStringGrid &grid) {
  std::vector<TColumnEntry> entries;
  QSet<QString> listed;
  for (int col = 1; col < grid.ColCount(); ++col) {
    const QString title = grid.Cells(col, 0);
    // A repeated title adds no second line, since hiding goes by title and would treat both
    // columns alike.
    if (listed.contains(title)) continue;
    listed.insert(title);
    entries.push_back({title, !hidden.IsHidden(title)});
  }
  return entries;
}

void ChooseColumns(THiddenColumns &hidden, TGridFilter &filter, const TStringGrid &grid,
                   const std::vector<TColumnEntry> &entries) {
  for (const TColumnEntry &entry : entries) {
    if (entry.Shown)
      hidden.Show(entry.Title);
    else
      hidden.Hide(entry.Title);
  }
  ClearHiddenFilters(hidden, filter, grid);
}
