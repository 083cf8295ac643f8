#include "PlotView.h"

#include "PlotCursor.h"
#include "PlotPointsItem.h"
#include "PlotText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLogValueAxis>
#include <QMenu>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>

#include <array>

namespace {

// Told apart by most eyes, also in print.
const std::array<QColor, 10> kFamilyColours = {
    QColor(31, 119, 180), QColor(255, 127, 14),  QColor(44, 160, 44),   QColor(214, 39, 40),  QColor(148, 103, 189),
    QColor(140, 86, 75),  QColor(227, 119, 194), QColor(127, 127, 127), QColor(188, 189, 34), QColor(23, 190, 207)};

constexpr int kDragStart = 5;  // pixels the mouse moves before a press becomes a drag

// How an axis writes its values: a column of quantities in the unit with the prefix its largest
// value takes ("Int OSC (MHz)", the values divided by a million), plain numbers for the others.
struct TAxisUnits {
  QString Title;
  double Scale = 1;
};

TAxisUnits UnitsOf(const QString &axisTitle, const TLineAxis &column, const TAxisSpan &span) {
  const QString base = UnitSymbolOf(column.Unit);
  if (base.isEmpty() || column.Title.contains(base)) return {axisTitle, 1};
  const int power = EngineeringPower(std::max(std::abs(span.Min), std::abs(span.Max)), column.Unit);
  return {QStringLiteral("%1 (%2)").arg(column.Title, UnitSymbolOf(column.Unit, power)),
          ScaledValue(1, power, column.Unit)};
}

// An axis of the span's kind, kept where it has that kind already, over the span in its units.
QAbstractAxis *PutAxis(QChart *chart, QAbstractAxis *axis, TAxisSpan span, const TAxisUnits &units,
                       Qt::Alignment side) {
  span.Min /= units.Scale, span.Max /= units.Scale;
  const bool log = qobject_cast<QLogValueAxis *>(axis) != nullptr;
  if (!axis || log != span.Log) {
    if (axis) {
      chart->removeAxis(axis);
      delete axis;
    }
    if (span.Log) {
      auto *made = new QLogValueAxis;
      made->setBase(10);
      made->setLabelFormat(QStringLiteral("%.10g"));
      made->setMinorTickCount(-1);
      axis = made;
    } else {
      auto *made = new QValueAxis;
      // Plain numbers: 1000000, not 1e+06.
      made->setLabelFormat(QStringLiteral("%.10g"));
      axis = made;
    }
    chart->addAxis(axis, side);
  }
  axis->setTitleText(units.Title);
  if (auto *linear = qobject_cast<QValueAxis *>(axis)) {
    linear->setRange(span.Min, span.Max);
    linear->applyNiceNumbers();
  } else {
    axis->setRange(span.Min, span.Max);
  }
  for (QAbstractSeries *series : chart->series())
    if (!series->attachedAxes().contains(axis)) series->attachAxis(axis);
  return axis;
}

// A graphics view is a "filler" to a screen reader; a chart it announces.
QAccessibleInterface *PlotAccessible(const QString &, QObject *object) {
  auto *view = qobject_cast<TPlotView *>(object);
  return view ? new QAccessibleWidget(view, QAccessible::Chart) : nullptr;
}

}  // namespace

TPlotView::TPlotView(std::function<QString(int)> lineOf, QWidget *parent)
    : QChartView(new QChart, parent), FLineOf(std::move(lineOf)), FItem(new TPlotPointsItem) {
  static const bool installed = (QAccessible::installFactory(&PlotAccessible), true);
  Q_UNUSED(installed);
  setObjectName(QStringLiteral("Plot"));
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setRubberBand(QChartView::NoRubberBand);
  setRenderHint(QPainter::Antialiasing);
  chart()->legend()->setAlignment(Qt::AlignRight);
  chart()->setMargins(QMargins(4, 4, 4, 4));
  chart()->scene()->addItem(FItem);
  FItem->setZValue(10);
  connect(chart(), &QChart::plotAreaChanged, this, [this] { Rescale(); });
}

void TPlotView::Show(const TPlotShown &shown) {
  FShown = shown;
  FCursor = FHighlighted = FLastClickedPlace = -1;
  chart()->removeAllSeries();
  std::vector<QColor> colours;
  const TPlotPoints *points = shown.Points;
  for (size_t i = 0; points && i < points->Families().size(); ++i) {
    const TPlotFamily &family = points->Families()[i];
    auto *series = new QScatterSeries;
    series->setName(QStringLiteral("%1 (%2)").arg(family.Name).arg(family.Count));
    // A family's colour is its own, whatever else the view shows.
    const qsizetype known = shown.Families.indexOf(family.Name);
    colours.push_back(kFamilyColours[size_t(known >= 0 ? known : qHash(family.Name)) % kFamilyColours.size()]);
    series->setColor(colours.back());
    series->setMarkerSize(9);
    chart()->addSeries(series);
  }
  chart()->legend()->setVisible(!colours.empty());
  KeepRoomForTexts(int(colours.size()));
  FItem->SetPoints(points, colours);
  const bool any = points && points->DeviceCount() > 0;
  SetAxes(PaddedSpan(any ? points->MinX() : 0, any ? points->MaxX() : 1, shown.LogX),
          PaddedSpan(any ? points->MinY() : 0, any ? points->MaxY() : 1, shown.LogY));
  if (any) FCursor = 0;
  setAccessibleName(PlotName(shown.XTitle, shown.YTitle));
  Describe();
}

// The pane may be made smaller, but not so small that the legend drops families or the Y axis's
// title is cut short: both stand along the plot's height.
void TPlotView::KeepRoomForTexts(int families) {
  const QFontMetrics legend(chart()->legend()->font());
  const int legendHeight = families * (legend.height() + 12) + 40;
  const QFont titleFont = FAxisY ? FAxisY->titleFont() : font();
  const QFontMetrics title(titleFont), labels(FAxisX ? FAxisX->labelsFont() : font());
  // The title may gain a prefix ("Hz" to "MHz").
  const int titleHeight = title.horizontalAdvance(FShown.YTitle + u'M') + 2 * title.height() + 2 * labels.height() + 40;
  setMinimumHeight(std::max({legendHeight, titleHeight, 120}));
}

void TPlotView::SetAxes(TAxisSpan x, TAxisSpan y) {
  const TAxisUnits xUnits = UnitsOf(FShown.XTitle, FShown.XColumn, x),
                   yUnits = UnitsOf(FShown.YTitle, FShown.YColumn, y);
  FAxisX = PutAxis(chart(), FAxisX, x, xUnits, Qt::AlignBottom);
  FAxisY = PutAxis(chart(), FAxisY, y, yUnits, Qt::AlignLeft);
  // The linear axes round their ends to nice numbers; the points follow the axes as drawn.
  const auto spanOf = [](QAbstractAxis *axis, TAxisSpan span, double scale) {
    if (auto *linear = qobject_cast<QValueAxis *>(axis))
      span.Min = linear->min() * scale, span.Max = linear->max() * scale;
    return span;
  };
  FSpanX = spanOf(FAxisX, x, xUnits.Scale);
  FSpanY = spanOf(FAxisY, y, yUnits.Scale);
  Rescale();
}

void TPlotView::Rescale() { FItem->SetScale(TPlotScale(chart()->plotArea(), FSpanX, FSpanY)); }

void TPlotView::ShowMarks(std::vector<bool> marked, int highlightedDevice) {
  FMarked = std::move(marked);
  FHighlighted = highlightedDevice;
  const TPlotPoints *points = FShown.Points;
  const auto placeOf = [points](int device) { return device >= 0 && points ? points->PlaceOfDevice(device) : -1; };
  // The cursor shows where the keys would act: while the plot has them.
  FItem->SetMarks(FMarked, placeOf(FHighlighted), hasFocus() ? placeOf(FCursor) : -1);
}

void TPlotView::focusInEvent(QFocusEvent *event) {
  QChartView::focusInEvent(event);
  ShowMarks(FMarked, FHighlighted);
}

void TPlotView::focusOutEvent(QFocusEvent *event) {
  QChartView::focusOutEvent(event);
  ShowMarks(FMarked, FHighlighted);
}

QPoint TPlotView::PlacePosition(int place) const {
  return mapFromScene(chart()->mapToScene(FItem->Screen()[size_t(place)]));
}

QPointF TPlotView::ChartPoint(const QPoint &viewPoint) const { return chart()->mapFromScene(mapToScene(viewPoint)); }

void TPlotView::MoveCursor(int device) {
  if (!FShown.Points || device < 0 || device >= FShown.Points->DeviceCount()) return;
  FCursor = device;
  ShowMarks(FMarked, FHighlighted);
  Describe();
}

void TPlotView::Describe() {
  const qsizetype count = FShown.Points ? FShown.Points->DeviceCount() : 0;
  const qsizetype nearMisses = FShown.Points ? FShown.Points->NearMissCount() : 0;
  setAccessibleDescription(
      PlotDescription(count - nearMisses, nearMisses, FCursor >= 0 && FCursor < count ? FLineOf(FCursor) : QString()));
  QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&changed);
}

void TPlotView::mousePressEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) return QChartView::mousePressEvent(event);
  setFocus(Qt::MouseFocusReason);
  FPressed = ChartPoint(event->position().toPoint());
  FDragging = false;
}

void TPlotView::mouseMoveEvent(QMouseEvent *event) {
  const QPointF at = ChartPoint(event->position().toPoint());
  if (FPressed && (event->buttons() & Qt::LeftButton)) {
    if (!FDragging && (at - *FPressed).manhattanLength() >= kDragStart) FDragging = true;
    if (FDragging) FItem->SetDrag(QRectF(*FPressed, at));
    return;
  }
  QChartView::mouseMoveEvent(event);
}

// The tooltip comes when the mouse rests, as the platform asks for it; the scene's own answer
// (no item of its has a tooltip) would hide it.
bool TPlotView::viewportEvent(QEvent *event) {
  if (event->type() != QEvent::ToolTip) return QChartView::viewportEvent(event);
  auto *help = static_cast<QHelpEvent *>(event);
  const int place = FShown.Points ? FItem->PlaceAt(ChartPoint(help->pos())) : -1;
  if (place < 0) {
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  const TPlotPlace &where = FShown.Points->Places()[size_t(place)];
  QStringList lines;
  for (int device = where.First; device < where.First + std::min<int>(where.Count, kTooltipDevices); ++device)
    lines << FLineOf(device);
  // Kept while the mouse stays on the marker.
  const double reach = TPlotPointsItem::Radius(where.Count) + 3;
  const QPoint centre = PlacePosition(place);
  const QRect marker(centre - QPoint(int(reach), int(reach)), QSize(int(2 * reach) + 1, int(2 * reach) + 1));
  QToolTip::showText(help->globalPos(), PlaceTooltip(lines, where.Count), viewport(), marker);
  return true;
}

void TPlotView::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton || !FPressed) return QChartView::mouseReleaseEvent(event);
  const QPointF from = *FPressed, to = ChartPoint(event->position().toPoint());
  FPressed.reset();
  FItem->SetDrag(QRectF());
  if (!FDragging) {
    const int place = FItem->PlaceAt(to);
    if (place < 0 || !FShown.Points) return;
    const TPlotPlace &where = FShown.Points->Places()[size_t(place)];
    // Several devices at one place: each click takes the next.
    const int device = place == FLastClickedPlace && FLastClickedDevice + 1 < where.First + where.Count
                           ? FLastClickedDevice + 1
                           : where.First;
    FLastClickedPlace = place, FLastClickedDevice = device;
    MoveCursor(device);
    emit DeviceChosen(device);
    return;
  }
  FDragging = false;
  const TPlotScale scale(chart()->plotArea(), FSpanX, FSpanY);
  const QPointF a = scale.ToValues(from), b = scale.ToValues(to);
  if (event->modifiers() & Qt::ShiftModifier) {
    // The box as far as it lies on the axes shown: a zoom never widens them.
    const auto within = [](double p, double q, const TAxisSpan &span) {
      return TAxisSpan{std::clamp(std::min(p, q), span.Min, span.Max), std::clamp(std::max(p, q), span.Min, span.Max),
                       span.Log};
    };
    const TAxisSpan x = within(a.x(), b.x(), FSpanX), y = within(a.y(), b.y(), FSpanY);
    if (x.Max > x.Min && y.Max > y.Min) SetAxes(x, y);
    return;
  }
  emit RectangleDragged(a.x(), b.x(), a.y(), b.y());
}

void TPlotView::mouseDoubleClickEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) return QChartView::mouseDoubleClickEvent(event);
  FPressed.reset();
  // All the points again; the highlighted device and the marks stay.
  const int highlighted = FHighlighted;
  Show(FShown);
  ShowMarks(FMarked, highlighted);
}

void TPlotView::keyPressEvent(QKeyEvent *event) {
  // The menu key and Shift+F10 open the context menu at the cursor.
  if ((event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier) ||
      (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier))
    return ShowMenu(KeyboardMenuPosition());
  const TPlotPoints *points = FShown.Points;
  if (!points || points->DeviceCount() == 0 || FCursor < 0) return QChartView::keyPressEvent(event);
  const auto step = [&](TPlotDirection direction) {
    const int place = NearestInDirection(FItem->Screen(), points->PlaceOfDevice(FCursor), direction);
    if (place >= 0) MoveCursor(points->Places()[size_t(place)].First);
  };
  switch (event->key()) {
  case Qt::Key_Left:
    return step(TPlotDirection::Left);
  case Qt::Key_Right:
    return step(TPlotDirection::Right);
  case Qt::Key_Up:
    return step(TPlotDirection::Up);
  case Qt::Key_Down:
    return step(TPlotDirection::Down);
  case Qt::Key_PageDown:
    return MoveCursor(FCursor + 1);
  case Qt::Key_PageUp:
    return MoveCursor(FCursor - 1);
  case Qt::Key_Home:
    return MoveCursor(0);
  case Qt::Key_End:
    return MoveCursor(int(points->DeviceCount()) - 1);
  case Qt::Key_Return:
  case Qt::Key_Enter:
    emit DeviceChosen(FCursor);
    return;
  case Qt::Key_D:
    if (event->modifiers() == Qt::ControlModifier) {
      emit MarkRequested(FCursor);
      return;
    }
    break;
  default:
    break;
  }
  QChartView::keyPressEvent(event);
}

// Ctrl+D marks the cursor's device here, not the grid's highlighted row.
bool TPlotView::event(QEvent *event) {
  if (event->type() == QEvent::ShortcutOverride) {
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_D && key->modifiers() == Qt::ControlModifier) {
      event->accept();
      return true;
    }
  }
  return QChartView::event(event);
}

void TPlotView::contextMenuEvent(QContextMenuEvent *event) {
  ShowMenu(event->reason() == QContextMenuEvent::Keyboard ? KeyboardMenuPosition() : event->globalPos());
}

// From the keys the menu opens at the cursor's device, as a grid's opens at its current cell.
QPoint TPlotView::KeyboardMenuPosition() const {
  const TPlotPoints *points = FShown.Points;
  if (!points || FCursor < 0 || FCursor >= points->DeviceCount())
    return viewport()->mapToGlobal(viewport()->rect().center());
  return viewport()->mapToGlobal(PlacePosition(points->PlaceOfDevice(FCursor)));
}

void TPlotView::ShowMenu(const QPoint &at) {
  QMenu menu(this);
  menu.addAction(QStringLiteral("&Save plot…"), this, &TPlotView::SaveRequested)
      ->setObjectName(QStringLiteral("SavePlot"));
  menu.exec(at);
}
