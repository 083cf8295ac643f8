#pragma once
// The menu bar for the keyboard, as on the desktop the window was designed for: a lone Alt or
// F10 puts the keyboard on the menu bar, with its first item marked. Left and Right then move
// along the bar, Enter or Down opens the marked menu or runs an item that has none, and Escape
// (or Alt or F10 again) gives the keyboard back to where it was.
#include <QObject>

class QMainWindow;
class QMenuBar;

class TMenuBarKeys : public QObject {
  Q_OBJECT
public:
  explicit TMenuBarKeys(QMainWindow *window);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void ToggleKeyboardOnBar();

  QMenuBar *FBar;
};
