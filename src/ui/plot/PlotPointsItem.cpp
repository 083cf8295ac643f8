/*
 * Draws the places of a plot and finds the one under a point. SetPoints keeps a pointer to the
 * caller's points, and SetScale turns their places into screen positions that paint and PlaceAt
 * read by the same index. The points must therefore outlive their use here, and changed places
 * need SetPoints again before the next paint.
 */
#include "PlotPointsItem.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr double kLeastRadius = 3.5, kMostRadius = 14, kTouch = 3;

}  // namespace

double TPlotPointsItem::Radius(int devices) {
  // One device gives 3.5, two give 5, eight give 8, and from 128 on the radius stays at 14. Counts
  // below one are taken as one, which keeps the logarithm defined.
  return std::min(kMostRadius, kLeastRadius + 1.5 * std::log2(double(std::max(devices, 1))));
}

void TPlotPointsItem::SetPoints(const TPlotPoints *points, std::vector<QColor> colours) {
  FPoints = points;
  FColours = std::move(colours);
  FMarked.clear();
  // Marks are indexes into the old places, so they can't carry over.
  FHighlighted = FCursor = -1;
  SetScale(FScale);
}

void TPlotPointsItem::SetScale(const TPlotScale &scale) {
  // Must come before FScale changes, because boundingRect is computed from it and the scene has to
  // learn of the old bounds first.
  prepareGeometryChange();
  FScale = scale;
  FScreen.clear();
  if (!FPoints) return;
  FScreen.reserve(FPoints->Places().size());
  for (const TPlotPlace &place : FPoints->Places()) FScreen.push_back(FScale.ToScreen(place.X, place.Y));
  update();
}

void TPlotPointsItem::SetMarks(std::vector<bool> marked, int highlighted, int cursor) {
  FMarked = std::move(marked);
  FHighlighted = highlighted;
  FCursor = cursor;
  update();
}

void TPlotPointsItem::SetDrag(const QRectF &rect) {
  FDrag = rect;
  update();
}

int TPlotPointsItem::PlaceAt(const QPointF &at) const {
  int nearest = -1;
  double best = 0;
  for (size_t i = 0; i < FScreen.size(); ++i) {
    const QPointF d = FScreen[i] - at;
    const double distance = std::hypot(d.x(), d.y());
    // A lone device is hit within 3.5 + 3 = 6.5 pixels of its centre; at equal distances the
    // earlier place wins.
    if (distance > Radius(FPoints->Places()[i].Count) + kTouch) continue;
    if (nearest < 0 || distance < best) nearest = int(i), best = distance;
  }
  return nearest;
}

QRectF TPlotPointsItem::boundingRect() const {
  return FScale.Area().adjusted(-kMostRadius, -kMostRadius, kMostRadius, kMostRadius);
}

void TPlotPointsItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
  if (!FPoints) return;
  painter->save();
  // After a zoom some places lie outside the area; the clip keeps them off the axes.
  painter->setClipRect(FScale.Area().adjusted(-1, -1, 1, 1));
  painter->setRenderHint(QPainter::Antialiasing, FScreen.size() < 20000);
  const std::vector<TPlotPlace> &places = FPoints->Places();
  // The bars to the ends of ranges first, under the markers.
  painter->setPen(QPen(QColor(0, 0, 0, 90), 1));
  for (size_t i = 0; i < places.size(); ++i) {
    const TPlotPlace &place = places[i];
    if (place.XValue.Low != place.XValue.High)
      painter->drawLine(FScale.ToScreen(place.XValue.Low, place.Y), FScale.ToScreen(place.XValue.High, place.Y));
    if (place.YValue.Low != place.YValue.High)
      painter->drawLine(FScale.ToScreen(place.X, place.YValue.Low), FScale.ToScreen(place.X, place.YValue.High));
  }
  const QPen edge(QColor(0, 0, 0, 120), 0.8), outline(Qt::black, 2), missedEdge(QColor(0, 0, 0, 50), 0.8);
  // The pen and brush change only where the style does: a family's colour, muted for near
  // misses as the grid mutes their rows, outlined where marked.
  int style = -1;
  for (size_t i = 0; i < places.size(); ++i) {
    // A mark list shorter than the places leaves the rest unmarked.
    const bool marked = i < FMarked.size() && FMarked[i];
    const int family = places[i].Family;
    const bool missed = places[i].NearMiss;
    // Family, near miss and mark pack into one number without overlap: family 3, missed and
    // marked, is 12 + 2 + 1 = 15.
    if (const int next = family * 4 + (missed ? 2 : 0) + (marked ? 1 : 0); next != style) {
      style = next;
      QColor fill = FColours.empty() ? QColor(Qt::blue) : FColours[size_t(family) % FColours.size()];
      fill.setAlpha(missed ? 60 : 200);
      painter->setBrush(fill);
      painter->setPen(marked ? outline : missed ? missedEdge : edge);
    }
    const double radius = Radius(places[i].Count) * (marked ? 1.5 : 1);
    painter->drawEllipse(FScreen[i], radius, radius);
  }
  painter->setBrush(Qt::NoBrush);
  if (FHighlighted >= 0 && size_t(FHighlighted) < FScreen.size()) {
    const double radius = Radius(places[size_t(FHighlighted)].Count) + 5;
    painter->setPen(QPen(QColor(200, 0, 0), 2.5));
    painter->drawEllipse(FScreen[size_t(FHighlighted)], radius, radius);
  }
  if (FCursor >= 0 && size_t(FCursor) < FScreen.size()) {
    // The square stands 3 pixels outside the highlight ring, so both show on one place.
    const double half = Radius(places[size_t(FCursor)].Count) + 8;
    painter->setPen(QPen(Qt::black, 1.5, Qt::DashLine));
    painter->drawRect(QRectF(FScreen[size_t(FCursor)] - QPointF(half, half), QSizeF(2 * half, 2 * half)));
  }
  if (!FDrag.isNull()) {
    painter->setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
    painter->setBrush(QColor(0, 90, 200, 40));
    // A drag up or to the left has a negative size until normalized.
    painter->drawRect(FDrag.normalized());
  }
  painter->restore();
}
