#pragma once
// The alternatives window: the devices that may take the highlighted device's place, a window
// of its own beside the main window (not modal), titled "Alternatives to <device>". From the
// list, Enter or a double click shows a device in the main window's grid (in all families when
// it is not in the view shown), Ctrl+D marks or unmarks it for comparison, Ctrl+C copies the
// list as tab-separated text, Escape closes the window. The keys are the window's: they act on
// the current row wherever the focus is in the window.
#include "AlternativesFinder.h"
#include "ErrorGuard.h"

#include "SideWindow.h"

#include <functional>

class QLabel;
class QTableView;
class TAlternativesModel;
class TGridView;

class TAlternativesWindow : public TSideWindow {
  Q_OBJECT
public:
  // `grid` is the main window's, scrolled to a device shown from the list; the window's actions
  // go to the state through `run`.
  TAlternativesWindow(TWindowState &state, TGuard run, TAlternativesFinder &finder, TGridView *grid, QWidget *parent);

  void Show(TAlternativeList list);
  // Shows the window, placed beside `main` when it was closed, and makes it the active one.
  void Open(const QWidget *main);

  QTableView *Table() const { return FTable; }
  QLabel *Note() const { return FNote; }
  const TAlternativesModel *Model() const { return FModel; }

  // Told before a device of the list is highlighted in the grid, so that the list stays.
  std::function<void(const TDeviceKey &)> OnShowingDevice;

private:
  void AddWindowKey(const QList<QKeySequence> &keys, const std::function<void()> &action);
  const TAlternativeDevice *Current() const;
  void ShowInGrid();
  void ToggleMark();
  void Copy();
  void SayNote(const QString &note);
  QString CountNote() const;

  TWindowState &FState;
  TGuard FRun;
  TAlternativesFinder &FFinder;
  TGridView *FGrid;
  TAlternativesModel *FModel;
  QTableView *FTable;
  QLabel *FNote;
};
