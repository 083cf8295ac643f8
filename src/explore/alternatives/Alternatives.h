#pragma once
// The devices that may take a device's place on its board: the same pin count and at least one
// package in common. Each is classed by the numbers both devices state, title by title, as
// parts cross-reference services class them: Same when every compared number is equal, Upgrade
// when none is worse and one at least better, Downgrade when none is better and one at least
// worse, Mixed when some are better and some worse. More is better for every number and count,
// less for the price. A title one of the two does not state is not compared; a counted item
// that one device's list names and the other's list does not is none of it there ("2-UART"
// against "1-UART, 1-SPI": SPI 1 → 0).
#include "Device.h"
#include "DeviceStatements.h"

#include <QString>
#include <QStringList>

#include <vector>

// In the order the list shows the classes.
enum class TAlternativeClass { Upgrade, Same, Mixed, Downgrade };
QString ClassName(TAlternativeClass kind);

struct TDifference {
  int Title = 0, Item = 0;  // as in TStatedValue
  double From = 0, To = 0;  // the device's, the alternative's
};

struct TClassing {
  TAlternativeClass Class = TAlternativeClass::Same;
  int Better = 0, Worse = 0;
  std::vector<TDifference> Differences;  // by title, then item
  std::vector<int> NotStated;            // the titles only one of the two states, ascending
};

// How `other` compares with `device`.
TClassing ClassAgainst(const TStatement &device, const TStatement &other);

// The differences as an engineer reads them: "Progr (Kb) 32 → 64, RAM (B) 1536 → 3968, CCP 2 → 1",
// then the titles not compared: "; not stated: EEPROM, DMA".
QString DifferencesText(const TClassing &classing, const TTitleKeys &keys);

struct TAlternativeDevice {
  TDeviceKey Device;
  int Source = 0, Row = 0;     // where it was found: the source's table and data row
  QStringList CommonPackages;  // in the device's order
  TClassing Classing;
};

// Where alternatives are looked for: a table, and the family of its rows (a family column, or
// one family for all its rows).
struct TAlternativeSource {
  TStatedTable *Table = nullptr;
  int FamilyColumn = -1;
  QString Family;  // when FamilyColumn is -1
};

// The alternatives to `device` (as it states itself, known by `key`) among the sources, the
// device itself left out wherever it is found: Upgrades first, then Same, Mixed, Downgrades,
// inside each class those with more better titles first, then those with fewer worse ones, then
// in the sources' order.
std::vector<TAlternativeDevice> FindAlternatives(const TStatement &device, const TDeviceKey &key,
                                                 const std::vector<TAlternativeSource> &sources,
                                                 const TTitleKeys &keys);
