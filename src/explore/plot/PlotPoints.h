#pragma once
// The points of a plot: the rows shown that give a value in both columns, one place per distinct
// pair of values, holding every device there in the order of the rows; and the families of the
// devices with their counts. On a log axis a value of zero or less has no place and its device
// is left out. Near misses (rows shown that fail one filter) have places of their own, and the
// families count only the devices that pass.
#include "PlotColumn.h"

#include <QString>

#include <functional>
#include <vector>

struct TPlotAxis {
  const TPlotColumn *Column = nullptr;
  bool Log = false;
};

struct TPlotPlace {
  double X = 0, Y = 0;
  TPlotValue XValue, YValue;  // of its first device, with a range's ends
  int First = 0, Count = 0;   // its devices: Rows()[First .. First + Count)
  int Family = 0;             // the family of its first device
  bool NearMiss = false;      // its devices are near misses
};

struct TPlotFamily {
  QString Name;
  qsizetype Count = 0;  // its devices in the plot
};

class TPlotPoints {
public:
  TPlotPoints() = default;
  // `rows` are the data rows shown, top to bottom. `familyColumn` holds each row's family (all
  // families); where it is -1 every row is of `family`. `nearMiss` tells the near misses among
  // the rows; none are where it is empty.
  TPlotPoints(const TStringGrid &grid, const std::vector<int> &rows, TPlotAxis x, TPlotAxis y, int familyColumn,
              const QString &family, const std::function<bool(int row)> &nearMiss = {});

  const std::vector<TPlotPlace> &Places() const { return FPlaces; }
  // The rows of the devices, place after place.
  const std::vector<int> &Rows() const { return FRows; }
  const std::vector<TPlotFamily> &Families() const { return FFamilies; }
  qsizetype DeviceCount() const { return qsizetype(FRows.size()); }
  // Of them, the near misses.
  qsizetype NearMissCount() const { return FNearMisses; }
  // The place of a device, by its index in Rows().
  int PlaceOfDevice(int device) const { return FPlaceOfDevice[size_t(device)]; }
  // The device of a data row; -1 when it is not in the plot.
  int DeviceOfRow(int row) const;
  // The smallest and largest values on each axis, range ends included; all 0 for no point.
  double MinX() const { return FMinX; }
  double MaxX() const { return FMaxX; }
  double MinY() const { return FMinY; }
  double MaxY() const { return FMaxY; }

private:
  std::vector<TPlotPlace> FPlaces;
  std::vector<int> FRows;
  std::vector<int> FPlaceOfDevice;
  std::vector<TPlotFamily> FFamilies;
  qsizetype FNearMisses = 0;
  double FMinX = 0, FMaxX = 0, FMinY = 0, FMaxY = 0;
};
