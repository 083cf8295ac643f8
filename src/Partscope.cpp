// Start-up: the application, the main window, then the edit-file dialog; then the message
// loop, which first shows the main window.
#include "EditFileWindow.h"
#include "MainWindow.h"
#include "Paths.h"
#include "YncWindow.h"

#include <QApplication>

int main(int argc, char *argv[]) {
  QApplication application(argc, argv);
  TYncWindowInstallation questions;  // the question window, made when first asked
  SetProgramFilePath(QCoreApplication::applicationFilePath());
  TMainWindow form1;
  const auto editFileForm = CreateEditFileForm();  // hidden until Setup shows it
  form1.show();
  return QApplication::exec();
}
