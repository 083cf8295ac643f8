#pragma once
// The family radio group as the program sees it: its items and the selected index, with the
// rule for assigning the index.
#include <QStringList>

#include <functional>

class TRadioGroup {
public:
  explicit TRadioGroup(QStringList items, int storedIndex);

  const QStringList &Items() const { return FItems; }
  int ItemIndex() const { return FItemIndex; }
  // Values below -1 count as -1 and values past the last item as the last item. The same
  // value does nothing; a new index of 0 or more runs OnClick once, before this returns,
  // with ItemIndex already holding it. -1 clears the marks and runs nothing.
  void SetItemIndex(int value);

  std::function<void()> OnClick;
  // Told after every change of the index, to redraw the marks.
  std::function<void()> OnChanged;

private:
  QStringList FItems;
  int FItemIndex;
};
