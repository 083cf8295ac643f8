#pragma once
// What a rectangle dragged across a plot writes into an axis's filter input: "a~b", its ends
// rounded outwards to round values so that the input reads as a person would write it and keeps
// every point inside the rectangle. On a linear axis the ends are multiples of a tenth of the
// span's power of ten ("16~64"); on a log axis, where the span may cover decades, each end keeps
// two significant digits ("0.37~2100").
#include "CellReading.h"

#include <QString>

// The ends of [a, b] (in either order) rounded outwards.
struct TRoundRange {
  double Low = 0, High = 0;
};
TRoundRange RoundRange(double a, double b, bool log);

// "16~64": the rounded range as an input; in a unit, each end with the unit and its prefix, as
// the filter reads a range of quantities ("8MHz~16MHz").
QString RangeInput(double a, double b, bool log, TUnitKind unit = TUnitKind::None);
