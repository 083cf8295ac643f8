#pragma once
// The controls of the all-families view: a check box "All families" under the family group, the
// same toggle as a checkable item of the View menu (Ctrl+Shift+A), and the line under the count
// of devices that names the families shown. They report the user's toggle and show the state
// that the view logic holds.
#include <QObject>

#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QMenuBar;
class QWidget;

class TAllFamiliesControls : public QObject {
  Q_OBJECT
public:
  // `onToggle` receives true when the user asks for all families, false for the families.
  TAllFamiliesControls(QWidget *client, QMenuBar *menuBar, std::function<void(bool)> onToggle);

  QCheckBox *CheckBox() const { return FCheckBox; }
  QAction *Action() const { return FAction; }
  QLabel *FamiliesLine() const { return FFamiliesLine; }

  // Checked while all families are shown; the line shows its text, and only when it has one.
  void Show(bool allFamilies, const QString &familiesLine);

private:
  QCheckBox *FCheckBox;
  QAction *FAction;
  QLabel *FFamiliesLine;
};
