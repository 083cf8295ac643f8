#pragma once
// The main window's remembered view: what the window's state keeps of a run (the columns out of
// sight, the filters, all families, the shortlist, the file dialogs' folder) and the window's
// place, restored from the settings file once the window's start-up has run and stored when it
// closes; and the commands for hiding columns and resetting the view. What is kept and how it
// applies is the logic's (StoredView.h, ViewSection.h, WindowState.h); every call goes through
// the window's guard.
#include "ErrorGuard.h"
#include "WindowState.h"

#include <QObject>
#include <QRect>

class QMenu;
class TGridView;

class TViewKeeper : public QObject {
  Q_OBJECT
public:
  // `window` is the main window, whose place is kept; `grid` asks for the columns' commands.
  TViewKeeper(TWindowState &state, QWidget *window, TGridView *grid, TGuard run);

  // "Columns…", "Show all columns" and "Reset view".
  void AddCommands(QMenu *viewMenu);

  // Once the window's start-up has run; the window's place then is its default place.
  void Restore();
  // At close. A failure is shown once and the window still closes.
  void Store();
  // Forgets the stored view: every column shows, no filters, the default place.
  void Reset();

  void HideColumn(int col);
  void ChooseColumns();
  void ShowAllColumns();

private:
  QRect Place() const;
  void ShowPlace(const QRect &place);

  TWindowState &FState;
  QWidget *FWindow;
  TGuard FRun;
  QRect FDefaultPlace;
  QPoint FFrameOffset;  // from the frame's top left to the inner area's
};
