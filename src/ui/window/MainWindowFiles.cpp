// The main window's ways to show a family file of the user's: File > Open family file…, a drop
// of a .csv file on the window, and a file named on the command line; File > Export shown
// rows… (MainWindow.cpp); and File > Quit.
#include "MainWindow.h"

#include "ViewLineCommands.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMenuBar>
#include <QMimeData>

void TMainWindow::CreateFileMenu() {
  QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("FileMenu"));
  FOpenFile = file->addAction(QStringLiteral("&Open family file\u2026"), QKeySequence(Qt::CTRL | Qt::Key_O), this,
                              &TMainWindow::ChooseFileToOpen);
  FOpenFile->setObjectName(QStringLiteral("OpenFamilyFile"));
  FExport = file->addAction(QStringLiteral("&Export shown rows\u2026"), QKeySequence(Qt::CTRL | Qt::Key_E), this,
                            &TMainWindow::ExportShownRows);
  FExport->setObjectName(QStringLiteral("ExportShownRows"));
  new TViewLineCommands(FState, this, file, [this](const std::function<void()> &action) { return Run(action); });
  file->addSeparator();
  // Exactly what the close box does: whatever runs when the window closes runs.
  FQuit = file->addAction(QStringLiteral("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), this, &QWidget::close);
  FQuit->setObjectName(QStringLiteral("Quit"));
  FQuit->setMenuRole(QAction::QuitRole);
  setAcceptDrops(true);
}

void TMainWindow::ChooseFileToOpen() {
  QFileDialog dialog(this, QStringLiteral("Open family file"), FState.DialogFolder().Start(),
                     QStringLiteral("Family files (*.csv *.CSV);;All files (*)"));
  dialog.setObjectName(QStringLiteral("OpenFamilyFileDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString fileName = dialog.selectedFiles().front();
  Run([&] { FState.OpenFileInBackground(fileName); });
}

void TMainWindow::dragEnterEvent(QDragEnterEvent *event) {
  if (!FileToOpenFromDrop(event->mimeData()->urls()).isEmpty()) event->acceptProposedAction();
}

void TMainWindow::dropEvent(QDropEvent *event) {
  const QString fileName = FileToOpenFromDrop(event->mimeData()->urls());
  if (fileName.isEmpty()) return;
  event->acceptProposedAction();
  Run([&] { FState.OpenFileInBackground(fileName); });
}

// Should the file fail, the window shows what a start without it would have shown.
void TMainWindow::ShowStartFile() {
  Run([this] { FState.ShowWindowWithoutFamily(); });
  if (!Run([this] { FState.OpenFile(FStartFile); })) Run([this] { FState.LoadStoredFamily(); });
}
