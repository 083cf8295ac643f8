/*
 * Keeps a checked flag per list entry, apart from which entries the search shows, and writes the
 * checked ones as one filter input. A new search changes no check, so checked entries it leaves
 * out are still written.
 */
#include "ValuePicker.h"

#include "TextRules.h"

TValuePicker::TValuePicker(TValueList list) : FList(std::move(list)), FChecked(FList.Entries().size(), false) {
  for (size_t i = 0; i < FChecked.size(); ++i) SetChecked(i, Entry(i).Kept);
  SetSearch(QString());
}

void TValuePicker::SetSearch(const QString &text) {
  FSearch = text;
  FShown.clear();
  const QStringView search = TrimView(text);
  for (size_t i = 0; i < FList.Entries().size(); ++i)
    if (IndexOfIgnoringAsciiCase(Entry(i).Shown(), search) >= 0) FShown.push_back(i);
}

void TValuePicker::SetChecked(size_t entry, bool checked) {
  // Only a real change may move the count, since InputText and CanWrite rely on it.
  if (FChecked[entry] == checked) return;
  FChecked[entry] = checked;
  checked ? ++FCheckedCount : --FCheckedCount;
}

void TValuePicker::CheckShown(bool checked) {
  for (const size_t entry : FShown) SetChecked(entry, checked);
}

QString TValuePicker::InputText() const {
  if (FCheckedCount == FChecked.size()) return QString();
  QString input;
  for (size_t i = 0; i < FChecked.size(); ++i) {
    if (!FChecked[i]) continue;
    if (!input.isEmpty()) input += u'|';
    input += FList.Alternative(Entry(i));
  }
  return input;
}
