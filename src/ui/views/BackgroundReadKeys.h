#pragma once
// The window while a read runs off its thread (TWindowState::Reading): the count line follows
// the read's progress, the read's result is shown once it is done (and no dialog or popup is
// open over the window), and Escape, wherever the
// keyboard is in the window, drops the read (the view stays as it was). Without a read running
// Escape does what it always does.
#include <QObject>

#include <functional>

class QWidget;
class TWindowState;

class TBackgroundReadKeys : public QObject {
public:
  // `run` runs an action on the state as the window runs every action; `showProgress` shows
  // the count line again.
  TBackgroundReadKeys(QWidget *window, TWindowState &state, std::function<bool(const std::function<void()> &)> run,
                      std::function<void()> showProgress);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QWidget *FWindow;
  TWindowState &FState;
  std::function<bool(const std::function<void()> &)> FRun;
};
