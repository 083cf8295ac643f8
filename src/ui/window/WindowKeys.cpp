#include "WindowKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QShortcut>

#include <algorithm>

namespace {

bool HasWindowScope(Qt::ShortcutContext context) {
  return context == Qt::WindowShortcut || context == Qt::ApplicationShortcut;
}

bool Contains(const QList<QKeySequence> &sequences, const QKeySequence &key) {
  return std::any_of(sequences.begin(), sequences.end(), [&](const QKeySequence &sequence) { return sequence == key; });
}

}  // namespace

// The inputs come and go with the columns, so the application's filter watches them all.
TWindowKeys::TWindowKeys(QWidget *window) : QObject(window), FWindow(window) { qApp->installEventFilter(this); }

// Before a key is tried as a shortcut, the widget with the keyboard is asked whether it wants
// the key itself; for a window's key in one of this window's inputs the answer is no. Should no
// command of the window take the key after all (one turned off, say), the input still gets it.
bool TWindowKeys::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::ShortcutOverride) return false;
  const auto *input = qobject_cast<QLineEdit *>(watched);
  if (!input || input->window() != FWindow) return false;
  auto *key = static_cast<QKeyEvent *>(event);
  if (!IsWindowKey(*key)) return false;
  key->ignore();
  return true;
}

bool TWindowKeys::IsWindowKey(const QKeyEvent &key) const {
  // Typing goes on at every key: only keys with Ctrl, Alt or Meta, and the function keys, can
  // be the window's.
  const bool modified = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (!modified && !(key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F35)) return false;
  const QKeySequence sequence(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
  for (const QAction *action : FWindow->findChildren<QAction *>())
    if (HasWindowScope(action->shortcutContext()) && Contains(action->shortcuts(), sequence)) return true;
  for (const QShortcut *shortcut : FWindow->findChildren<QShortcut *>())
    if (HasWindowScope(shortcut->context()) && Contains(shortcut->keys(), sequence)) return true;
  for (const QMenuBar *bar : FWindow->findChildren<QMenuBar *>())
    for (const QAction *item : bar->actions())
      if (QKeySequence::mnemonic(item->text()) == sequence) return true;
  return false;
}
