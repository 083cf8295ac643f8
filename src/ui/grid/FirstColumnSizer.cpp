/*
 * Turns a left-button press near a watched widget's right edge into a drag that sets a width
 * through two callbacks. The press stores the pointer's place and the width, each move applies the
 * start width plus the travel, and the left release ends it. The watched widgets share one drag
 * state.
 */
#include "FirstColumnSizer.h"

#include <QMouseEvent>
#include <QStyle>
#include <QWidget>

namespace {
constexpr int kMinimumWidth = 1;  // as narrow as the other columns may become

bool OnRightEdge(const QWidget *widget, const QPointF &position) {
  const int grip = widget->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, widget);
  return position.x() >= widget->width() - grip && position.x() < widget->width() + grip;
}
}  // namespace

TFirstColumnSizer::TFirstColumnSizer(std::function<int()> width, std::function<void(int)> setWidth, QObject *parent)
    : QObject(parent), FWidth(std::move(width)), FSetWidth(std::move(setWidth)) {}

void TFirstColumnSizer::Watch(QWidget *widget) {
  widget->setMouseTracking(true);  // to show the sizing cursor over the edge
  widget->installEventFilter(this);
}

bool TFirstColumnSizer::eventFilter(QObject *watched, QEvent *event) {
  auto *widget = qobject_cast<QWidget *>(watched);
  const QEvent::Type type = event->type();
  if (!widget || (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease &&
                  type != QEvent::MouseButtonDblClick))
    return false;
  const auto *mouse = static_cast<QMouseEvent *>(event);
  if (FDragging) {
    // Measured from the press in screen coordinates, so moves add up no rounding: pressed at 300
    // with width 120, the pointer at 250 gives 70, and at 100 gives -80, raised to 1.
    if (type == QEvent::MouseMove)
      FSetWidth(std::max(kMinimumWidth, FStartWidth + int(mouse->globalPosition().x() - FStartX)));
    else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
      FDragging = false;
    return true;
  }
  const bool onEdge = OnRightEdge(widget, mouse->position());
  if (type == QEvent::MouseMove) {
    if (onEdge)
      widget->setCursor(Qt::SplitHCursor);
    else
      widget->unsetCursor();
    return false;
  }
  if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton && onEdge) {
    FDragging = true;
    FStartX = mouse->globalPosition().x();
    FStartWidth = FWidth();
    return true;
  }
  // The second press of a double-click has its own event type; on the edge it is swallowed too,
  // and starts no drag.
  return type == QEvent::MouseButtonDblClick && onEdge;
}
