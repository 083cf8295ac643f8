#include "SideWindow.h"

#include "SideWindowPlacement.h"
#include "WindowLook.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QScreen>

namespace {

// A plain widget is a "filler" to a screen reader, even as a window of its own; told that it is
// a window, the reader announces it when it opens.
QAccessibleInterface *WindowAccessible(const QString &, QObject *object) {
  auto *window = qobject_cast<TSideWindow *>(object);
  return window ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

}  // namespace

TSideWindow::TSideWindow(QWidget *parent) : QWidget(parent, Qt::Window) {
  static const bool installed = (QAccessible::installFactory(&WindowAccessible), true);
  Q_UNUSED(installed);
  // It lives beside the main window: closing the main window ends the program all the same.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(MainWindowFont());
}

void TSideWindow::OpenBeside(const QWidget *main) {
  if (!isVisible()) {
    // Unknown before the window was first shown: the frame then counts as none.
    const QSize frame = frameGeometry().size() - size();
    const QRect place =
        PlaceBesideMainWindow(main->frameGeometry(), frameGeometry().size(), main->screen()->availableGeometry());
    resize(place.size() - frame);
    move(place.topLeft());
  }
  show();
  raise();
  activateWindow();
}
