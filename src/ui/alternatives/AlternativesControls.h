#pragma once
// "Alternatives…" in the View menu and the grid's context menu (Ctrl+Shift+D): opens the
// alternatives window for the highlighted device, and while it is open the window follows the
// device the user highlights in the main window. A device shown in the grid from the list
// leaves the list as it is, so that the user can go through it.
#include "AlternativesFinder.h"
#include "ErrorGuard.h"

#include <QObject>

#include <optional>

class QAction;
class QMenu;
class TAlternativesWindow;
class TGridView;

class TAlternativesControls : public QObject {
  Q_OBJECT
public:
  TAlternativesControls(TWindowState &state, TGridView *grid, TGuard run, QMenu *viewMenu, QWidget *window);

  QAction *Action() const { return FAction; }
  // Null until the alternatives are first opened.
  TAlternativesWindow *Window() const { return FAlternatives; }

  // The command is there for a highlighted device only; the window follows it while open.
  void Show(const TStateChanges &changes);

private:
  void Open();
  void Follow(int row);

  TWindowState &FState;
  TGridView *FGrid;
  TGuard FRun;
  QWidget *FWindow;
  QAction *FAction;
  TAlternativesFinder FFinder;
  TAlternativesWindow *FAlternatives = nullptr;
  std::optional<TDeviceKey> FFollowed;  // the highlighted device the window has followed
};
