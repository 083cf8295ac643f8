#pragma once
// The controls of the all-families view: a check box "All families" under the family group, the
// same toggle as a checkable item of a View menu (Ctrl+Shift+A), and a line under the count of
// devices that names the families shown; and the View menu's checkable "Columns the files left
// out". They report the user's toggles and show the state that the view logic holds.
#include <QObject>

#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QVBoxLayout;
class QWidget;

class TAllFamiliesControls : public QObject {
  Q_OBJECT
public:
  // The check box is made in `panel`, the families line at the end of `noteLines` (the filter
  // bar's, under its row); the window puts the View menu on its menu bar. `onToggle` receives
  // true when the user asks for all families, false for the families; `onLeftOutToggle` true when
  // the user asks for the left-out columns, false to hide them.
  TAllFamiliesControls(QWidget *panel, QVBoxLayout *noteLines, std::function<void(bool)> onToggle,
                       std::function<void(bool)> onLeftOutToggle);

  QCheckBox *CheckBox() const { return FCheckBox; }
  QMenu *ViewMenu() const { return FViewMenu; }
  QAction *Action() const { return FAction; }
  QAction *LeftOutAction() const { return FLeftOutAction; }
  QLabel *FamiliesLine() const { return FFamiliesLine; }

  // Checked while all families are shown; the line shows its text, and only when it has one.
  // True when the line came or went.
  bool Show(bool allFamilies, const QString &familiesLine);
  // Checked while the left-out columns are shown.
  void ShowLeftOutColumns(bool shown);

private:
  QCheckBox *FCheckBox;
  QMenu *FViewMenu;
  QAction *FAction;
  QAction *FLeftOutAction;
  QLabel *FFamiliesLine;
};
