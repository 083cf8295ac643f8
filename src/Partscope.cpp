// Start-up: the application, the main window, then the edit-file dialog; then the message
// loop, which first shows the main window.
#include "EditFileWindow.h"
#include "MainWindow.h"
#include "Paths.h"

#include <QApplication>

int main(int argc, char *argv[]) {
  QApplication application(argc, argv);
  SetProgramFilePath(QCoreApplication::applicationFilePath());
  TMainWindow form1;
  const auto editFileForm = CreateEditFileForm();  // hidden until Setup shows it
  form1.show();
  return QApplication::exec();
}
