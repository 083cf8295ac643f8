/*
 * Adds a drop-down action to a line edit and installs an event filter on it. The action and the
 * filter's keys call the same open callback, while the filter also watches the input's size to
 * show or hide the action.
 */
#include "ValueListButton.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

namespace {

// A small triangle pointing down, in the input's text colour.
QIcon DropDownIcon(const QLineEdit *input) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(input->palette().color(QPalette::Text));
  const QPointF triangle[] = {{4.0, 6.0}, {12.0, 6.0}, {8.0, 11.0}};
  painter.drawPolygon(triangle, 3);
  return QIcon(pixmap);
}

// Below this width the button would leave the text too little room.
constexpr int kWidthForButton = 64;

// Opens the list on Alt+Down and F4, and shows the button where there is room.
class TValueListKeys : public QObject {
public:
  // Parented to the input, so the filter lives exactly as long as the widget it watches.
  TValueListKeys(QLineEdit *input, QAction *button, std::function<void()> open)
      : QObject(input), FInput(input), FButton(button), FOpen(std::move(open)) {}

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    switch (event->type()) {
    case QEvent::KeyPress: {
      const auto *key = static_cast<QKeyEvent *>(event);
      // Arrow keys can carry the keypad modifier, which would make the exact comparison with Alt
      // fail.
      const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
      if ((key->key() == Qt::Key_Down && modifiers == Qt::AltModifier) ||
          (key->key() == Qt::Key_F4 && modifiers == Qt::NoModifier)) {
        FOpen();
        // Consumed, so the line edit does not see the key as well.
        return true;
      }
      break;
    }
    case QEvent::Resize:
    case QEvent::Show:
      // Size and show events are only observed; they pass on to the input.
      ShowButton();
      break;
    default:
      break;
    }
    return QObject::eventFilter(watched, event);
  }

private:
  // The limit scales with the screen: 64 pixels at 96 dpi, 96 at 144.
  void ShowButton() { FButton->setVisible(FInput->width() >= kWidthForButton * FInput->logicalDpiX() / 96); }

  QLineEdit *FInput;
  QAction *FButton;
  std::function<void()> FOpen;
};

}  // namespace

void AddValueListButton(QLineEdit *input, std::function<void()> open) {
  QAction *button = input->addAction(DropDownIcon(input), QLineEdit::TrailingPosition);
  button->setText(QStringLiteral("Values"));
  button->setToolTip(QStringLiteral("Values of this column (Alt+Down)"));
  // The connection takes a copy of open, so it must come before the move below, which leaves open
  // without its target.
  QObject::connect(button, &QAction::triggered, input, open);
  input->installEventFilter(new TValueListKeys(input, button, std::move(open)));
}
