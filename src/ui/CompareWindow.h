#pragma once
// The comparison window: the shortlisted devices side by side, beside the main window (not
// modal). It follows the shortlist; a device is removed with Delete on its column, the
// "Remove device" button or the context menu, and the devices are reordered by dragging their
// headers or with Ctrl+Shift+Left and Right. Ctrl+C copies the rows shown as tab-separated
// text and "Export…" writes them as CSV.
#include "ExportDialog.h"
#include "HiddenColumns.h"
#include "Shortlist.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;
class TCompareTableModel;

class TCompareWindow : public QWidget {
  Q_OBJECT
public:
  // `hidden`: the titles out of sight in the main window, left out here too.
  TCompareWindow(TShortlist &shortlist, const THiddenColumns &hidden, TGuard run, QWidget *parent);

  // Shows the shortlist as it is now.
  void Refresh();

  QTableView *Table() const { return FTable; }
  QCheckBox *OnlyDifferences() const { return FOnlyDifferences; }
  TCompareTableModel *Model() const { return FModel; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // The device of the current column, -1 when there is none.
  int CurrentDevice() const;
  void RemoveDevice(int device);
  void MoveDevice(int from, int to);
  void Copy();
  void Export();
  void ShowContextMenu(const QPoint &globalPos, int device);

  TShortlist &FShortlist;
  const THiddenColumns &FHidden;
  TGuard FRun;
  TCompareTableModel *FModel;
  QTableView *FTable;
  QCheckBox *FOnlyDifferences;
  QLabel *FEmpty;
  QPushButton *FRemove;
};
