/*
 * Keeps each hidden title twice, in FSet for lookup and in FTitles for order; both must change
 * together.
 */
#include "HiddenColumns.h"

void THiddenColumns::Hide(const QString &title) {
  if (FSet.contains(title)) return;
  FSet.insert(title);
  FTitles.append(title);
}

void THiddenColumns::Show(const QString &title) {
  if (FSet.remove(title)) FTitles.removeOne(title);
}

void THiddenColumns::ShowAll() {
  FTitles.clear();
  FSet.clear();
}

void THiddenColumns::SetTitles(const QStringList &titles) {
  ShowAll();
  for (const QString &title : titles) Hide(title);
}

std::vector<bool> THiddenColumns::HiddenGridColumns(const TStringGrid &grid) const {
  std::vector<bool> hidden(size_t(grid.ColCount()), false);
  if (FSet.isEmpty()) return hidden;
  // Starts at 1, so column 0 stays in sight even when its title is in the set; columns sharing a
  // title hide together.
  for (int col = 1; col < grid.ColCount(); ++col) hidden[size_t(col)] = FSet.contains(grid.Cells(col, 0));
  return hidden;
}
