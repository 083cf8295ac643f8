/*
 * Filters the key presses of each watched input and takes only a plain Escape; other events pass
 * on untouched.
 */
#include "FilterEscape.h"

#include <QKeyEvent>
#include <QLineEdit>

TFilterEscape::TFilterEscape(std::function<void()> leave, QObject *parent)
    : QObject(parent), FLeave(std::move(leave)) {}

void TFilterEscape::Watch(QLineEdit *input) { input->installEventFilter(this); }

bool TFilterEscape::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto *key = static_cast<QKeyEvent *>(event);
  auto *input = qobject_cast<QLineEdit *>(watched);
  if (!input || key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
  if (input->text().isEmpty()) {
    FLeave();
  } else {
    // An edit of the user's, unlike clear(): it reports textEdited and can be undone.
    input->selectAll();
    input->del();
  }
  // The key is used up here, so neither the input nor its window reacts to the same Escape.
  return true;
}
