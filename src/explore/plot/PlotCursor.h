#pragma once
// The keyboard's way round a plot: from one point to the nearest in the direction of an arrow,
// on screen (y grows downwards). A point lies in a direction when it is farther that way; the
// nearest of those within 45 degrees of the direction is taken, and where none is, the nearest
// of the others. Ties go to the first point.
#include <QPointF>

#include <vector>

enum class TPlotDirection { Left, Right, Up, Down };

// The index of the point to move to from `points[from]`; -1 when no point lies that way.
int NearestInDirection(const std::vector<QPointF> &points, int from, TPlotDirection direction);
