/*
 * Keeps a column of radio buttons whose mark is set from outside and whose choices go out through
 * one callback. A click and an arrow key both end in Choose; the owner answers with ShowSelection,
 * which sets the mark and moves the Tab stop with it.
 */
#include "FamilyRadioGroup.h"

#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

TFamilyRadioGroup::TFamilyRadioGroup(const QString &caption, const QStringList &items,
                                     std::function<void(int)> onChoose, QWidget *parent)
    : QGroupBox(caption, parent), FOnChoose(std::move(onChoose)) {
  auto *column = new QVBoxLayout(this);
  column->setSpacing(0);
  for (int i = 0; i < int(items.size()); ++i) {
    // Exclusive buttons are what a screen reader announces as radio buttons.
    auto *button = new QRadioButton(items[i], this);
    button->setAutoExclusive(true);
    button->installEventFilter(this);
    column->addWidget(button);
    connect(button, &QRadioButton::clicked, this, [this, i] { Choose(i); });
    FButtons.push_back(button);
  }
  ShowSelection(-1);
}

void TFamilyRadioGroup::Choose(int index) {
  if (FOnChoose) FOnChoose(index);
}

void TFamilyRadioGroup::ShowSelection(int index) {
  for (int i = 0; i < int(FButtons.size()); ++i) {
    QRadioButton *button = FButtons[size_t(i)];
    if (i == index) {
      button->setChecked(true);
    } else if (button->isChecked()) {
      // An exclusive button refuses to be unmarked while it is the marked one.
      button->setAutoExclusive(false);
      button->setChecked(false);
      button->setAutoExclusive(true);
    }
    // With nothing marked, -1 becomes 0 and the first button takes the Tab stop. The others can
    // still get the focus by a click or by setFocus.
    const bool tabStop = i == std::max(index, 0);
    button->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

bool TFamilyRadioGroup::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::KeyPress) return QGroupBox::eventFilter(watched, event);
  const auto *key = static_cast<QKeyEvent *>(event);
  // Arrow keys may carry the keypad modifier, so it is ignored; with Ctrl, Shift or Alt the key is
  // left to the button.
  if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  int step = 0;
  if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Left) step = -1;
  if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right) step = 1;
  const auto from = std::find(FButtons.begin(), FButtons.end(), watched);
  if (step == 0 || from == FButtons.end()) return false;
  // From the last item on to the first, and back, as in the desktop's radio groups.
  const int count = int(FButtons.size());
  // Adding count keeps the sum from going negative: with nine items, Up from 0 gives (0 - 1 + 9) %
  // 9 = 8, and Down from 8 gives (8 + 1 + 9) % 9 = 0.
  const int to = (int(from - FButtons.begin()) + step + count) % count;
  FButtons[size_t(to)]->setFocus(Qt::TabFocusReason);
  FButtons[size_t(to)]->setChecked(true);
  // setChecked emits no clicked, so the choice has to be reported here.
  Choose(to);
  return true;
}
