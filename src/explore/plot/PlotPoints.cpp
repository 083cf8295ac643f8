/*
 * Groups the shown rows into places and lays the devices out place after place. The first pass
 * drops rows without a value on either axis, counts families and near misses, and notes each
 * remaining row's place. Running sums of the counts then give each place its stretch of FRows, and
 * a last pass fills the stretches in row order.
 */
#include "PlotPoints.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

TPlotPoints::TPlotPoints(const TStringGrid &grid, const std::vector<int> &rows, TPlotAxis x, TPlotAxis y,
                         int familyColumn, const QString &family, const std::function<bool(int)> &nearMiss) {
  if (!x.Column || !y.Column) return;
  // The place of each row in the plot, and the devices per place.
  std::unordered_map<uint64_t, int> placeOfPair;
  std::unordered_map<TTextPool::TId, int> familyOfText;
  std::vector<int> placeOfRow;
  std::vector<int> plotted;
  placeOfRow.reserve(rows.size());
  plotted.reserve(rows.size());
  if (familyColumn < 0) FFamilies.push_back({family, 0});
  double minX = std::numeric_limits<double>::infinity(), maxX = -minX, minY = minX, maxY = -minX;
  for (const int row : rows) {
    const TTextPool::TId xId = grid.CellId(x.Column->Column(), row), yId = grid.CellId(y.Column->Column(), row);
    const TPlotValue *xValue = x.Column->ValueOf(xId), *yValue = y.Column->ValueOf(yId);
    if (!xValue || !yValue) continue;
    // The low end is tested, not the middle, because a range's ends are plotted too and a
    // logarithm needs both above zero.
    if ((x.Log && xValue->Low <= 0) || (y.Log && yValue->Low <= 0)) continue;
    const bool missed = nearMiss && nearMiss(row);
    // Bit 63 holds the near miss, the bits below it the x place and the low 32 the y place. Both
    // places are at least 0 here, since both values exist, so x never reaches bit 63 and near
    // misses stay apart from passing devices with the same values.
    const uint64_t pair =
        uint64_t(missed) << 63 | uint64_t(uint32_t(x.Column->PlaceOf(xId))) << 32 | uint32_t(y.Column->PlaceOf(yId));
    // A device counts in its own family; its place takes the family of the first device there.
    int familyIndex = 0;
    if (familyColumn >= 0) {
      const TTextPool::TId familyId = grid.CellId(familyColumn, row);
      const auto [known, first] = familyOfText.try_emplace(familyId, int(FFamilies.size()));
      if (first) FFamilies.push_back({grid.TextOf(familyId).toString(), 0});
      familyIndex = known->second;
    }
    // A near miss still enters its family in the list, whose count may therefore be 0.
    if (missed)
      ++FNearMisses;
    else
      ++FFamilies[size_t(familyIndex)].Count;
    const auto [at, added] = placeOfPair.try_emplace(pair, int(FPlaces.size()));
    if (added) FPlaces.push_back({xValue->Value, yValue->Value, *xValue, *yValue, 0, 0, familyIndex, missed});
    ++FPlaces[size_t(at->second)].Count;
    placeOfRow.push_back(at->second);
    plotted.push_back(row);
    minX = std::min(minX, xValue->Low), maxX = std::max(maxX, xValue->High);
    minY = std::min(minY, yValue->Low), maxY = std::max(maxY, yValue->High);
  }
  // The limits are still infinite here, so returning keeps the members at 0.
  if (plotted.empty()) return;
  FMinX = minX, FMaxX = maxX, FMinY = minY, FMaxY = maxY;
  // Counts of 2, 1 and 3 give First values of 0, 2 and 3.
  int first = 0;
  for (TPlotPlace &place : FPlaces) {
    place.First = first;
    first += place.Count;
  }
  FRows.resize(plotted.size());
  FPlaceOfDevice.resize(plotted.size());
  std::vector<int> filled(FPlaces.size(), 0);
  for (size_t i = 0; i < plotted.size(); ++i) {
    const int place = placeOfRow[i];
    // `filled` counts the devices already put in the place, so the next goes right behind them.
    const int device = FPlaces[size_t(place)].First + filled[size_t(place)]++;
    FRows[size_t(device)] = plotted[i];
    FPlaceOfDevice[size_t(device)] = place;
  }
}

// A linear search, because FRows is ordered by place and not by row number.
int TPlotPoints::DeviceOfRow(int row) const {
  const auto at = std::find(FRows.begin(), FRows.end(), row);
  return at == FRows.end() ? -1 : int(at - FRows.begin());
}
