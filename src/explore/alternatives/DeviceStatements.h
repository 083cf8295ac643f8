#pragma once
// What the devices of a grid state for the alternatives, read through the quantity reader
// (ReadCell): a number where a cell reads as exactly one quantity, the items of the Packages
// cell, and the counted items of the peripheral lists. The columns' roles are worked out once
// from the titles, and each distinct text of a role is read once, so that a grid of hundreds of
// thousands of devices is gone through in a few lookups per device.
#include "StatedTitles.h"
#include "TStringGrid.h"

#include <cstdint>
#include <utility>
#include <vector>

// A number a device states under a title: a numeric title or the price (Item 0), or the count
// of item Item - 1 of a counted title ("UART" under UART/SPI/I2C).
struct TStatedValue {
  int Title = 0;  // a key of TTitleKeys
  int Item = 0;   // a key of TTitleKeys plus one, 0 for the title's own number
  double Value = 0;
  bool LessIsBetter = false;
  auto Order() const { return std::pair(Title, Item); }
};

struct TStatement {
  bool HasPins = false;
  double Pins = 0;
  std::vector<int> Packages;         // keys, ascending, each once
  std::vector<int> WrittenPackages;  // the same in the order the cell writes them
  std::vector<TStatedValue> Values;  // by Order(), each title and item once
  std::vector<int> CountedTitles;    // the counted titles whose cells name any item, ascending
};

class TStatedTable {
public:
  // The grid must stay unchanged while the table is used; `keys` is shared by the tables whose
  // devices are compared.
  TStatedTable(const TStringGrid &grid, TTitleKeys &keys);

  const TStringGrid &Grid() const { return FGrid; }
  // The pin count of a data row, or false.
  bool Pins(int row, double &pins);
  // The package keys of a data row, ascending.
  const std::vector<int> &Packages(int row);
  // All a data row states; `statement` is overwritten, its memory reused.
  void Read(int row, TStatement &statement);
  // Reads every text of the columns that have a role, so that later reads only look up.
  void ReadAll();

private:
  struct TColumn {
    int Col;
    TTitleRole Role;
    int Title;
  };
  using TId = TTextPool::TId;
  // Each text read once, by its id in the grid's pool: an index into the readings, -1 unread.
  double Number(TId id);
  struct TPackages {
    std::vector<int> Sorted, Written;
  };
  const TPackages &PackagesOf(TId id);
  const std::vector<std::pair<int, int>> &CountedOf(TId id);  // item keys and counts

  const TStringGrid &FGrid;
  TTitleKeys &FKeys;
  std::vector<TColumn> FColumns;  // with a role other than Pins and Packages
  int FPinsColumn = -1, FPackagesColumn = -1;
  std::vector<int32_t> FNumberOf, FPackagesOf, FCountedOf;
  std::vector<double> FNumbers;
  std::vector<TPackages> FPackages;
  std::vector<std::vector<std::pair<int, int>>> FCounted;
};
