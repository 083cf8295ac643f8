#pragma once
// Where a value lies on screen in a plot's area and back: each axis from its least to its
// largest value across the area, linear or by the logarithm; y grows upwards in values and
// downwards on screen.
#include <QPointF>
#include <QRectF>

struct TAxisSpan {
  double Min = 0, Max = 1;
  bool Log = false;
};

class TPlotScale {
public:
  TPlotScale() = default;
  TPlotScale(const QRectF &area, TAxisSpan x, TAxisSpan y) : FArea(area), FX(x), FY(y) {}

  QPointF ToScreen(double x, double y) const;
  QPointF ToValues(const QPointF &screen) const;
  const QRectF &Area() const { return FArea; }

private:
  QRectF FArea;
  TAxisSpan FX, FY;
};

// A span that shows every value from `low` to `high` with a margin, never empty; on a log axis
// from the round value (1, 2 or 5 times a power of ten) below `low` to the one above `high`.
TAxisSpan PaddedSpan(double low, double high, bool log);
