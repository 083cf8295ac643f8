#include "MenuBarKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace {

// The application's look, with the menu bar taking the keyboard on a lone Alt: Qt's menu bar
// does that, and handles the keys on it, where its style asks for it.
class TAltKeyStyle : public QProxyStyle {
public:
  TAltKeyStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

  int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                QStyleHintReturn *returnData) const override {
    if (hint == SH_MenuBar_AltKeyNavigation) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }

  // The item the keyboard is on is drawn as current, as when its menu is open: some styles
  // (Fusion among them) draw an item highlighted only while it is pressed.
  void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *widget) const override {
    if (element == CE_MenuBarItem && (option->state & State_Selected) && !(option->state & State_Sunken)) {
      if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
        QStyleOptionMenuItem current = *item;
        current.state |= State_Sunken;
        QProxyStyle::drawControl(element, &current, painter, widget);
        return;
      }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

}  // namespace

TMenuBarKeys::TMenuBarKeys(QMainWindow *window) : QObject(window), FBar(window->menuBar()) {
  auto *style = new TAltKeyStyle;
  style->setParent(FBar);
  FBar->setStyle(style);
  FBar->installEventFilter(this);
  connect(new QShortcut(QKeySequence(Qt::Key_F10), window), &QShortcut::activated, this,
          &TMenuBarKeys::ToggleKeyboardOnBar);
}

// F10 is a lone Alt pressed and let go, as the menu bar sees one. An event of the Alt key itself
// is given the modifiers held before it, and Qt flips Alt in what it reports: so the press
// reads as Alt held, the release as Alt let go, as from the keyboard.
void TMenuBarKeys::ToggleKeyboardOnBar() {
  QWidget *target = QApplication::focusWidget();
  if (!target) target = FBar->window();
  QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
  QApplication::sendEvent(target, &release);
}

// Down on an item without a menu runs it, as Enter does.
bool TMenuBarKeys::eventFilter(QObject *watched, QEvent *event) {
  if (watched != FBar || event->type() != QEvent::KeyPress) return false;
  const auto *key = static_cast<QKeyEvent *>(event);
  const QAction *active = FBar->activeAction();
  if (key->key() != Qt::Key_Down || key->modifiers() != Qt::NoModifier || !active || active->menu()) return false;
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(FBar, &enter);
  return true;
}
