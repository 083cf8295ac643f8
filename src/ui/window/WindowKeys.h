#pragma once
// The window's keys win over an input's own editing keys. A line edit claims some keys before
// any shortcut sees them (where the desktop's keys are Emacs-like, Ctrl+E is "end of line"), so
// a command of the window would never run while a filter input has the keyboard. A key that is
// no key of the window (Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+Z …) stays the input's.
#include <QObject>

class QKeyEvent;
class QWidget;

class TWindowKeys : public QObject {
public:
  explicit TWindowKeys(QWidget *window);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  bool IsWindowKey(const QKeyEvent &key) const;

  QWidget *FWindow;
};
