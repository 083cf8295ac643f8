// Start-up: the command line first, which may end the program before any window or file is
// touched, or print a view without a window; then the application, the main window, then the
// edit-file dialog; then the message loop, which first shows the main window.
#include "CommandLine.h"
#include "EditFileWindow.h"
#include "MainWindow.h"
#include "Paths.h"
#include "YncWindow.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

namespace {

// Read with an application object that needs no window system, so that --help works without a
// display; the parser's usage line names the program as it was called.
TCommandLine ReadArguments(int argc, char *argv[]) {
  int programOnly = 1;
  const QCoreApplication core(programOnly, argv);
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return ReadCommandLine(arguments, QProcessEnvironment::systemEnvironment());
}

// No window system is touched: the program runs where there is no display.
int PrintWithoutWindow(const TCommandLine &command, char *argv[]) {
  int programOnly = 1;
  const QCoreApplication core(programOnly, argv);
  SetProgramFilePath(QCoreApplication::applicationFilePath());
  QFile out, errors;
  if (!out.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered) ||
      !errors.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered))
    return kWriteFailedExitCode;
  return RunWithoutWindow(*command.Windowless, command.Program, command.Usage, out, errors);
}

}  // namespace

int main(int argc, char *argv[]) {
  const TCommandLine command = ReadArguments(argc, argv);
  if (command.Exit) {
    std::fputs(command.Output.toLocal8Bit().constData(), stdout);
    std::fputs(command.Errors.toLocal8Bit().constData(), stderr);
    return command.ExitCode;
  }
  SetSettingsFolder(command.SettingsFolder);
  if (command.Windowless) return PrintWithoutWindow(command, argv);
  // The command line is read: Qt gets no argument of it to take for its own options.
  int programOnly = 1;
  QApplication application(programOnly, argv);
  TYncWindowInstallation questions;  // the question window, made when first asked
  SetProgramFilePath(QCoreApplication::applicationFilePath());
  TMainWindow form1;
  form1.OpenAtStart(command.FileToOpen);
  if (command.View) form1.OpenViewAtStart(*command.View);
  const auto editFileForm = CreateEditFileForm();  // hidden until Setup shows it
  form1.show();
  return QApplication::exec();
}
