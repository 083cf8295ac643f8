#pragma once
// The shortlist in the main window: Ctrl+D and the grid's context menu mark and unmark the
// device of the highlighted row, a marked row shows a check in its row header, and the button
// "Compare (N)" under the count opens the comparison window, which follows the shortlist.
#include "ExportDialog.h"
#include "HiddenColumns.h"
#include "Shortlist.h"
#include "main.h"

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
  TShortlistControls(TForm1 &form, TGridView *grid, TGuard run, std::function<void(const QString &)> note,
                     QWidget *buttonParent, QWidget *window);

  QPushButton *CompareButton() const { return FCompareButton; }
  // Ctrl+D: marks or unmarks the highlighted row's device.
  QAction *ToggleAction() const { return FToggle; }
  // Null until the comparison is first opened.
  TCompareWindow *CompareWindow() const { return FCompareWindow; }
  TShortlist &Shortlist() { return FShortlist; }

  // The family of a grid row, as the view shown knows it (the window sets it).
  std::function<QString(int row)> FamilyOfRow;
  // What a column's title had in its file, as the view shown knows it (the window sets it).
  std::function<QString(int col)> TitleNoteOf;
  // The titles out of sight in the grid, which the comparison leaves out too (the window sets
  // it before the comparison first opens).
  const THiddenColumns *HiddenColumns = nullptr;
  // Where the comparison's export dialog starts, shared with the window's dialogs (the window
  // sets it before the comparison first opens).
  TDialogFolder *DialogFolder = nullptr;
  // After every action of the window: the comparison follows a change of the titles out of
  // sight.
  void FollowHiddenColumns();

private:
  // The device key of a data row; no name, no device.
  std::optional<TDeviceKey> KeyOfRow(int row) const;
  void Toggle();
  void Add(int row);
  void Remove(const TDeviceKey &key);
  void AddMenuCommands(QMenu *menu);
  void OpenComparison();
  void ShortlistChanged();

  TForm1 &FForm;
  TGridView *FGrid;
  TGuard FRun;
  std::function<void(const QString &)> FNote;
  QWidget *FWindow;
  TShortlist FShortlist;
  QPushButton *FCompareButton;
  QAction *FToggle;
  TCompareWindow *FCompareWindow = nullptr;
  QStringList FComparedWithout;  // the titles out of sight when the comparison last followed them
};
