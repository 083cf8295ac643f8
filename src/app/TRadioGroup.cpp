/*
 * Assigning an index clamps and stores it before either callback runs; an empty list leaves only
 * -1 possible.
 */
#include "TRadioGroup.h"

#include <algorithm>

TRadioGroup::TRadioGroup(QStringList items, int storedIndex) : FItems(std::move(items)), FItemIndex(storedIndex) {}

void TRadioGroup::SetItemIndex(int value) {
  value = std::clamp(value, -1, int(FItems.size()) - 1);
  if (value == FItemIndex) return;
  FItemIndex = value;
  if (OnChanged) OnChanged();
  if (value >= 0 && OnClick) OnClick();
}
