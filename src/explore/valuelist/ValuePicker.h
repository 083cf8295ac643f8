#pragma once
// Picking from a value list: which entries are checked, which ones a search shows, and the
// filter input that the checked entries make.
#include "ValueList.h"

#include <QString>

#include <vector>

class TValuePicker {
public:
  // The entries that the column's input keeps start checked; the search is empty.
  explicit TValuePicker(TValueList list);

  const TValueList &List() const { return FList; }
  const TValueEntry &Entry(size_t entry) const { return FList.Entries()[entry]; }

  // The entries shown, as indexes into List().Entries(), in list order: those whose listed
  // text contains the search ("a" to "z" without regard to case).
  const std::vector<size_t> &Shown() const { return FShown; }
  void SetSearch(const QString &text);
  const QString &Search() const { return FSearch; }

  bool IsChecked(size_t entry) const { return FChecked[entry]; }
  void SetChecked(size_t entry, bool checked);
  // "Select all" and "Clear": the entries shown.
  void CheckShown(bool checked);
  size_t CheckedCount() const { return FCheckedCount; }

  // Whether the checked entries make an input: at least one is checked.
  bool CanWrite() const { return FCheckedCount > 0; }
  // "=a|=b" (or "a>=1|b>=1" for item names) for the checked entries in list order, which keeps
  // their rows; empty, which keeps every row, when all are checked.
  QString InputText() const;

private:
  TValueList FList;
  std::vector<bool> FChecked;
  size_t FCheckedCount = 0;
  QString FSearch;
  std::vector<size_t> FShown;
};
