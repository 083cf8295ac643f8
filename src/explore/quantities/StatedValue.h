#pragma once
// The one value a cell of quantities gives in a unit, as the plot places it and a range of
// quantities filters it: a quantity in the unit as it is, a number without a unit read in the
// unit; a range at its middle, with its ends; of several, the largest. Quantities of another
// unit give none.
#include "CellReading.h"

#include <optional>

struct TPlotValue {
  double Value = 0;
  double Low = 0, High = 0;  // a range's ends; both the value for a single quantity
  bool operator==(const TPlotValue &) const = default;
};

// `unit` None: the values after their prefixes.
std::optional<TPlotValue> StatedValue(const TCellReading &reading, TUnitKind unit);
