#pragma once
// All the points of a plot in one graphics item, over the chart's plot area: a marker per place
// (larger by the number of devices there, in its family's colour), a bar to a range's ends, the
// devices marked for comparison larger and outlined, the highlighted device ringed, the
// keyboard's cursor, and the rectangle being dragged. One item rather than one per marker: the
// scene then keeps no item per point, and a plot of all families is drawn in one pass.
#include "PlotPoints.h"
#include "PlotScale.h"

#include <QColor>
#include <QGraphicsItem>

#include <vector>

class TPlotPointsItem : public QGraphicsItem {
public:
  TPlotPointsItem() = default;

  void SetPoints(const TPlotPoints *points, std::vector<QColor> colours);
  // Where each place lies on screen now, by place.
  void SetScale(const TPlotScale &scale);
  const std::vector<QPointF> &Screen() const { return FScreen; }
  // Places holding a marked device, the highlighted one's and the cursor's; -1 for none.
  void SetMarks(std::vector<bool> marked, int highlighted, int cursor);
  void SetDrag(const QRectF &rect);
  int HighlightedPlace() const { return FHighlighted; }
  bool Marked(int place) const { return size_t(place) < FMarked.size() && FMarked[size_t(place)]; }
  // The place under a point on screen: the nearest whose marker it touches; -1 for none.
  int PlaceAt(const QPointF &at) const;
  static double Radius(int devices);

  QRectF boundingRect() const override;
  void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
  const TPlotPoints *FPoints = nullptr;
  std::vector<QColor> FColours;
  TPlotScale FScale;
  std::vector<QPointF> FScreen;
  std::vector<bool> FMarked;
  int FHighlighted = -1, FCursor = -1;
  QRectF FDrag;
};
