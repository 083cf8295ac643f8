#pragma once
// The devices chosen for comparison, in the order the comparison shows them. Devices are kept
// by family and name, never by row, so sorting, filtering and another view leave them alone.
#include "Device.h"

#include <QSet>

#include <functional>
#include <vector>

class TShortlist {
public:
  // More would not fit side by side on any screen.
  static constexpr int MaxDevices = 20;

  enum class TAddResult { Added, AlreadyIn, Full };
  TAddResult Add(TDevice device);
  // False when the device was not in the list.
  bool Remove(const TDeviceKey &key);
  bool Contains(const TDeviceKey &key) const { return FKeys.contains(key); }
  // Moves the device at position `from` to position `to`; the others keep their order.
  void Move(int from, int to);

  const std::vector<TDevice> &Devices() const { return FDevices; }
  int Count() const { return int(FDevices.size()); }

  // Told after every change.
  std::function<void()> OnChanged;

private:
  void Changed();

  std::vector<TDevice> FDevices;
  QSet<TDeviceKey> FKeys;
};

// The message for a device that the full list refuses.
QString ShortlistFullText();
