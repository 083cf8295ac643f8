#pragma once
// The main window's remembered view: the columns out of sight, the filters, the window's place
// and the file dialogs' folder, restored from the settings file once the window's start-up has run and stored when it
// closes; and the commands for hiding columns and resetting the view. What is kept and how it
// applies is the logic's (StoredView.h, ViewSection.h); this hands it the window's state and
// shows what it gives back, every call through the window's error guard.
#include "DialogFolder.h"
#include "GridFilter.h"
#include "HiddenColumns.h"

#include <QObject>
#include <QRect>

#include <vector>

class QLineEdit;
class QMenu;
class TMainWindow;

class TViewKeeper : public QObject {
  Q_OBJECT
public:
  TViewKeeper(TMainWindow &window, TGridFilter &filter, QLineEdit *anyColumnFilter);

  // "Columns…", "Show all columns" and "Reset view".
  void AddCommands(QMenu *viewMenu);

  // Once the window's start-up has run; the window's place then is its default place.
  void Restore();
  // At close. A failure is shown once and the window still closes.
  void Store();
  // Forgets the stored view: every column shows, no filters, the default place.
  void Reset();

  const THiddenColumns &HiddenColumns() const { return FHidden; }
  // Where the file dialogs start, kept with the view.
  TDialogFolder &DialogFolder() { return FDialogFolder; }

  void HideColumn(int col);
  void ChooseColumns();
  void ShowAllColumns();

private:
  QRect Place() const;
  void ShowPlace(const QRect &place);

  TMainWindow &FWindow;
  TGridFilter &FFilter;
  QLineEdit *FAnyColumnFilter;
  THiddenColumns FHidden;
  TDialogFolder FDialogFolder;
  QRect FDefaultPlace;
  QPoint FFrameOffset;  // from the frame's top left to the inner area's
};
