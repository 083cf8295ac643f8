#pragma once
// Text widths for grids built without a screen: every code unit `pitch` pixels wide, so a
// column's width tells how long its longest text was.
#include "TStringGrid.h"

inline TTextMeasurer FixedPitchMeasurer(int pitch = 1) {
  return [pitch](const QString &, const QString &text) { return int(text.size()) * pitch; };
}
