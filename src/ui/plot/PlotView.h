#pragma once
// The plot's chart: Qt Charts' axes and legend (a series per family, empty, that names it with
// its count), with every point drawn by one item over the plot area (PlotPointsItem.h). The
// mouse: hover tells of a point, a click takes its device (several at one place: each click the
// next), a drag writes the rectangle's ranges, Shift+drag zooms, a double click shows all. The
// keys: the arrows move the cursor to the nearest device that way, Page Down and Page Up to the
// next and the previous device, Enter takes it, Ctrl+D marks it. A screen reader hears the
// plot's name and, as its description, the count and the cursor's device.
#include "PlotPoints.h"
#include "PlotScale.h"
#include "PlotText.h"

#include <QChartView>

#include <functional>
#include <optional>

class TPlotPointsItem;
class QAbstractAxis;

struct TPlotShown {
  const TPlotPoints *Points = nullptr;
  QString XTitle, YTitle;
  bool LogX = false, LogY = false;
  bool AllFamilies = false;
  TLineAxis XColumn, YColumn;  // the columns' own titles and units, for the axes' prefixes
  QStringList Families;        // every family known, in order: each keeps its colour by its place
};

class TPlotView : public QChartView {
  Q_OBJECT
public:
  // `lineOf` gives the line that tells of a device, by its index among the points' devices.
  TPlotView(std::function<QString(int device)> lineOf, QWidget *parent);

  // New points: the axes span them again.
  void Show(const TPlotShown &shown);
  // The places holding marked devices, the highlighted device (-1 for none).
  void ShowMarks(std::vector<bool> marked, int highlightedDevice);
  int CursorDevice() const { return FCursor; }
  // Where a place lies in the view's coordinates.
  QPoint PlacePosition(int place) const;
  TPlotPointsItem *Points() const { return FItem; }

signals:
  void DeviceChosen(int device);
  void MarkRequested(int device);
  // The ranges a dragged rectangle spans, in values: low and high of each axis.
  void RectangleDragged(double x1, double x2, double y1, double y2);
  void SaveRequested();

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  bool event(QEvent *event) override;
  bool viewportEvent(QEvent *event) override;

private:
  void KeepRoomForTexts(int families);
  QPoint KeyboardMenuPosition() const;
  void ShowMenu(const QPoint &at);
  void SetAxes(TAxisSpan x, TAxisSpan y);
  void Rescale();
  void MoveCursor(int device);
  void Describe();
  QPointF ChartPoint(const QPoint &viewPoint) const;

  std::function<QString(int)> FLineOf;
  TPlotShown FShown;
  TPlotPointsItem *FItem;
  QAbstractAxis *FAxisX = nullptr, *FAxisY = nullptr;
  TAxisSpan FSpanX, FSpanY;
  int FCursor = -1;
  int FHighlighted = -1;
  std::vector<bool> FMarked;
  int FLastClickedPlace = -1, FLastClickedDevice = -1;
  std::optional<QPointF> FPressed;
  bool FDragging = false;
};
