#include "BackgroundReadKeys.h"

#include "WindowState.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

TBackgroundReadKeys::TBackgroundReadKeys(QWidget *window, TWindowState &state,
                                         std::function<bool(const std::function<void()> &)> run,
                                         std::function<void()> showProgress)
    : QObject(window), FWindow(window), FState(state), FRun(std::move(run)) {
  // A dialog or a popup open over the window shows what the table was when it opened: the
  // result waits until it is closed.
  FState.FollowRead(std::move(showProgress), [this] {
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
    FRun([this] { FState.FinishRead(); });
    return true;
  });
  // Escape goes to whichever widget has the keyboard, each with its own meaning for it.
  qApp->installEventFilter(this);
}

bool TBackgroundReadKeys::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
  const auto *widget = qobject_cast<QWidget *>(watched);
  if (!widget || widget->window() != FWindow || !FState.Reading()) return false;
  auto *key = static_cast<QKeyEvent *>(event);
  if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
  // Claimed before any shortcut sees it, then taken as it is pressed.
  event->accept();
  if (event->type() == QEvent::KeyPress) FRun([this] { FState.CancelRead(); });
  return true;
}
