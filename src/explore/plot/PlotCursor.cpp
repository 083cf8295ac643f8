/*
 * Measures every point along and across the arrow's direction in a single pass, keeping the
 * nearest inside the 45 degree cone and the nearest outside it, so that the fallback needs no
 * second pass.
 */
#include "PlotCursor.h"

#include <cmath>
#include <limits>

int NearestInDirection(const std::vector<QPointF> &points, int from, TPlotDirection direction) {
  if (from < 0 || size_t(from) >= points.size()) return -1;
  const QPointF origin = points[size_t(from)];
  int inCone = -1, aside = -1;
  double coneDistance = std::numeric_limits<double>::infinity(), asideDistance = coneDistance;
  for (size_t i = 0; i < points.size(); ++i) {
    const QPointF d = points[i] - origin;
    // How far the point lies the arrow's way, and how far across it.
    double along = 0, across = 0;
    switch (direction) {
    case TPlotDirection::Left:
      along = -d.x(), across = d.y();
      break;
    case TPlotDirection::Right:
      along = d.x(), across = d.y();
      break;
    case TPlotDirection::Up:
      along = -d.y(), across = d.x();
      break;
    case TPlotDirection::Down:
      along = d.y(), across = d.x();
      break;
    }
    // This also drops the starting point itself and any point that coincides with it.
    if (along <= 0) continue;
    const double distance = std::hypot(along, across);
    // A point 4 along and 3 across is in the cone at distance 5; 3 along and 4 across is aside.
    if (std::abs(across) <= along) {
      if (distance < coneDistance) coneDistance = distance, inCone = int(i);
    } else if (distance < asideDistance) {
      asideDistance = distance, aside = int(i);
    }
  }
  return inCone >= 0 ? inCone : aside;
}
