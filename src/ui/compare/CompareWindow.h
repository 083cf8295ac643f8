#pragma once
// The comparison window: the shortlisted devices side by side, a window of its own beside the
// main window (not modal). It follows the shortlist; a device is removed with Delete on its
// column, the "Remove device" button or the context menu, and the devices are reordered by
// dragging their headers or with Ctrl+Shift+Left and Right. Ctrl+C copies the rows shown as
// tab-separated text and "Export…" writes them as CSV. The keys are the window's: they act on
// the current column wherever the focus is in the window.
#include "ErrorGuard.h"
#include "WindowState.h"

#include "SideWindow.h"

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;
class TCompareTableModel;

class TCompareWindow : public TSideWindow {
  Q_OBJECT
public:
  // Shows the main window's shortlist, without the titles out of sight there; its changes go
  // to the window's state through `run`. The export's dialog starts where the main window's do.
  TCompareWindow(TWindowState &state, TGuard run, QWidget *parent);

  // Shows the shortlist as it is now.
  void Refresh();

  QTableView *Table() const { return FTable; }
  QCheckBox *OnlyDifferences() const { return FOnlyDifferences; }

private:
  // The keys of the window, whatever has the focus in it.
  void AddWindowKeys();
  void AddWindowKey(const QList<QKeySequence> &keys, const std::function<void()> &action);
  void ShowContextMenuAtCurrentCell();
  // The device of the current column, -1 when there is none.
  int CurrentDevice() const;
  void RemoveDevice(int device);
  void MoveDevice(int from, int to);
  void Copy();
  void Export();
  void ShowContextMenu(const QPoint &globalPos, int device);

  TWindowState &FState;
  TGuard FRun;
  TCompareTableModel *FModel;
  QTableView *FTable;
  QCheckBox *FOnlyDifferences;
  QLabel *FEmpty;
  QLabel *FNote;  // what the last export wrote, until the comparison changes
  QPushButton *FRemove;
};
