#pragma once
// The alternatives to a device of the window's grid, looked for among the devices of every
// family file in the data folder (TFamilyDevices, read again only when a file changed) and, in
// the file view, among those of the file shown.
#include "Alternatives.h"
#include "FamilyDevices.h"
#include "WindowState.h"

#include <optional>

struct TAlternativeList {
  TDeviceKey Device;
  // Why there can be none: "PIC10F200 states no pin count."; else empty.
  QString Note;
  std::vector<TAlternativeDevice> Alternatives;
};

class TAlternativesFinder {
public:
  // For the device of a data row of the state's grid; none for a row without a device.
  TAlternativeList Find(const TWindowState &state, int row);
  QString Differences(const TAlternativeDevice &alternative) const {
    return DifferencesText(alternative.Classing, FKeys);
  }
  // An alternative of the families of the last Find with its parameters, for the comparison;
  // none for one of the file shown, which is a row of the window's grid.
  std::optional<TDevice> FamilyDevice(const TAlternativeDevice &alternative) const;

private:
  TTitleKeys FKeys;
  TFamilyDevices FFamilies;
};
