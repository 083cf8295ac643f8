#pragma once
// Devices side by side: one column per device, one row per title. The rows follow the family
// view's column order; devices of several families give the union of their titles, each title
// that only some families have placed after the title it follows in its own family.
#include "Device.h"
#include "HiddenColumns.h"
#include "TableSource.h"

#include <vector>

struct TComparisonRow {
  QString Title;      // as the first device with it has it
  QString FullTitle;  // the first title a file had before the loader shortened it; else empty
  // One per device; empty where a device's family has no such title.
  std::vector<QString> Values;
  // Whether the values are not all the same (blanks at either end do not count, an empty value
  // counts as a value).
  bool Differs = false;
};

struct TComparison {
  std::vector<TDeviceKey> Devices;
  std::vector<TComparisonRow> Rows;
};

// Titles are matched without regard to the case of a to z; a title that a family has twice
// gives two rows, its first and its second column.
TComparison CompareDevices(const std::vector<TDevice> &devices);

// The rows to show, top to bottom: all of them, or only those that differ.
// The titles the user put out of sight in the main window are left out here too, and so out of
// the comparison's copies and exports.
std::vector<int> ShownComparisonRows(const TComparison &comparison, bool onlyDifferences, const THiddenColumns &hidden);

// The given rows as a table to copy or write: a line of device names, a line of their
// families, then one line per row, each line led by its title.
TTableSource ComparisonTable(const TComparison &comparison, std::vector<int> rows);
