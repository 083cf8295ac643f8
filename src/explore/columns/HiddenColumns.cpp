/*
 * Holds the hidden titles in two forms: a set of upper-cased keys for lookup, and a list with the
 * spelling and order they were hidden in. Hide, Show and ShowAll change both together, and
 * SetTitles works through them.
 */
#include "HiddenColumns.h"

#include "TextRules.h"

bool THiddenColumns::IsHidden(const QString &title) const { return FSet.contains(UpperCase(title)); }

void THiddenColumns::Hide(const QString &title) {
  QString key = UpperCase(title);
  if (FSet.contains(key)) return;
  FSet.insert(std::move(key));
  FTitles.append(title);
}

void THiddenColumns::Show(const QString &title) {
  const QString key = UpperCase(title);
  // The list is searched only if the set held the key; titles are compared upper-cased because the
  // list keeps their own spelling.
  if (FSet.remove(key)) FTitles.removeIf([&key](const QString &hidden) { return UpperCase(hidden) == key; });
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
  // Spares upper-casing each title when nothing is hidden.
  if (FSet.isEmpty()) return hidden;
  for (int col = 1; col < grid.ColCount(); ++col) hidden[size_t(col)] = IsHidden(grid.Cells(col, 0));
  return hidden;
}
