#pragma once
// The view as one command line in the window: File > Copy view as command (Ctrl+Shift+C) puts
// the view's line on the clipboard; File > Open view from clipboard (Ctrl+Shift+V) opens a small
// dialog with the clipboard's text, to apply as it is or as edited. A line that cannot be
// followed is shown in the error box and the dialog comes back with the text, so nothing typed
// is lost. What a line is and how it applies is the logic's (ViewLine.h, WindowState.h).
#include "ErrorGuard.h"
#include "WindowState.h"

#include <QObject>

class QMenu;
class QAction;

class TViewLineCommands : public QObject {
  Q_OBJECT
public:
  // Adds the two commands to `fileMenu`; every action runs through `run`.
  TViewLineCommands(TWindowState &state, QWidget *window, QMenu *fileMenu, TGuard run);

  QAction *CopyAction() const { return FCopy; }
  QAction *OpenAction() const { return FOpen; }

  void CopyView();
  void OpenView();

private:
  TWindowState &FState;
  QWidget *FWindow;
  TGuard FRun;
  QAction *FCopy = nullptr;
  QAction *FOpen = nullptr;
};
