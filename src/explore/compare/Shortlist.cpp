/*
 * Keeps the chosen devices in order, beside a set of their keys that answers whether one is in.
 * Add and Remove change both, Move only the order, and each ends in Changed when it altered
 * something.
 */
#include "Shortlist.h"

#include "Exceptions.h"

#include <algorithm>

TShortlist::TAddResult TShortlist::Add(TDevice device) {
  // Asked before the limit, so a device already in a full list gives AlreadyIn, not Full.
  if (Contains(device.Key)) return TAddResult::AlreadyIn;
  if (Count() >= MaxDevices) return TAddResult::Full;
  // The key is copied before the device is moved away.
  FKeys.insert(device.Key);
  FDevices.push_back(std::move(device));
  Changed();
  return TAddResult::Added;
}

bool TShortlist::Remove(const TDeviceKey &key) {
  if (!FKeys.remove(key)) return false;
  FDevices.erase(std::find_if(FDevices.begin(), FDevices.end(), [&](const TDevice &d) { return d.Key == key; }));
  Changed();
  return true;
}

void TShortlist::Move(int from, int to) {
  if (from < 0 || from >= Count() || to < 0 || to >= Count())
    throw ERangeError(QStringLiteral("No device at position %1 or %2 of %3").arg(from).arg(to).arg(Count()));
  if (from == to) return;
  const auto at = FDevices.begin();
  // Moving 1 to 3 in A, B, C, D turns B, C, D into C, D, B.
  if (from < to)
    std::rotate(at + from, at + from + 1, at + to + 1);
  else
    std::rotate(at + to, at + from, at + from + 1);
  Changed();
}

void TShortlist::Changed() {
  if (OnChanged) OnChanged();
}

QString ShortlistFullText() { return QStringLiteral("At most %1 devices can be compared").arg(TShortlist::MaxDevices); }
