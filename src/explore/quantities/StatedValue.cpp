/*
 * Reduces a cell's reading to one plotted value by passing its quantities, then its ranges,
 * through one unit check and keeping the largest; on a tie the earlier stays.
 */
#include "StatedValue.h"

#include <algorithm>

std::optional<TPlotValue> StatedValue(const TCellReading &reading, TUnitKind unit) {
  // A quantity in the unit; a bare number is read in it, as the value list's span does.
  const auto inUnit = [unit](const TQuantity &quantity) -> std::optional<double> {
    if (quantity.Unit == unit) return quantity.Value;
    if (quantity.Unit == TUnitKind::None) return ScaledValue(quantity.Number, quantity.Power, unit);
    return std::nullopt;
  };
  std::optional<TPlotValue> best;
  const auto take = [&best](const TPlotValue &value) {
    if (!best || value.Value > best->Value) best = value;
  };
  for (const TQuantity &quantity : reading.Quantities)
    if (const std::optional<double> value = inUnit(quantity)) take({*value, *value, *value});
  for (const TRange &range : reading.Ranges) {
    const std::optional<double> low = inUnit(range.Low), high = inUnit(range.High);
    if (!low || !high) continue;
    // A range may be written high end first, so the ends are ordered here; "-40 to 85°C" gives
    // 22.5 between -40 and 85.
    take({(*low + *high) / 2, std::min(*low, *high), std::max(*low, *high)});
  }
  return best;
}
