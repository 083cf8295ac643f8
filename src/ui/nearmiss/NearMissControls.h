#pragma once
// The toggle of the near misses: a check box "Show near misses" beside the count of devices and
// the same toggle as a checkable item of the View menu. They report the user's toggles and show
// what the window's state holds.
#include <QObject>

#include <functional>

class QAction;
class QCheckBox;
class QMenu;
class QWidget;

class TNearMissControls : public QObject {
  Q_OBJECT
public:
  // The check box is made in `bar`, for the window to lay out; `onToggle` receives true when the
  // user asks for the near misses, false to hide them.
  TNearMissControls(QWidget *bar, std::function<void(bool)> onToggle);

  QCheckBox *CheckBox() const { return FCheckBox; }
  QAction *Action() const { return FAction; }
  void AddTo(QMenu *viewMenu);

  // Checked while the near misses are shown.
  void Show(bool shown);

private:
  QCheckBox *FCheckBox;
  QAction *FAction;
};
