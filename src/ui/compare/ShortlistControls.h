#pragma once
// The shortlist in the main window: Ctrl+D and the grid's context menu mark and unmark the
// device of the highlighted row, a marked row shows a check in its row header, and the button
// "Compare (N)" under the families opens the comparison window, which follows the shortlist.
// The shortlist is the window's state's; these controls change it through the window's guard.
#include "ErrorGuard.h"
#include "WindowState.h"

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QPushButton;
class TCompareWindow;
class TGridView;

class TShortlistControls : public QObject {
  Q_OBJECT
public:
  // `note` shows a short message on the count line; `buttonParent` holds the button.
  TShortlistControls(TWindowState &state, TGridView *grid, TGuard run, std::function<void(const QString &)> note,
                     QWidget *buttonParent, QWidget *window);

  QPushButton *CompareButton() const { return FCompareButton; }
  // Ctrl+D: marks or unmarks the highlighted row's device.
  QAction *ToggleAction() const { return FToggle; }
  // Null until the comparison is first opened.
  TCompareWindow *CompareWindow() const { return FCompareWindow; }

  // Shows what an action changed: the shortlist, or the titles out of sight, which the
  // comparison leaves out too.
  void Show(const TStateChanges &changes);

private:
  void Toggle();
  void Add(int row);
  void Remove(const TDeviceKey &key);
  void AddMenuCommands(QMenu *menu);
  void OpenComparison();

  TWindowState &FState;
  TGridView *FGrid;
  TGuard FRun;
  std::function<void(const QString &)> FNote;
  QWidget *FWindow;
  QPushButton *FCompareButton;
  QAction *FToggle;
  TCompareWindow *FCompareWindow = nullptr;
  QStringList FComparedWithout;  // the titles out of sight when the comparison last followed them
};
