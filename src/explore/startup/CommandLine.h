#pragma once
// The command line: what it asks for, and what start-up prints when it asks for no window.
// Nothing here opens a window; only a valid --settings-dir touches the file system (its folder
// is created when missing), and only once help, version and errors are ruled out.
#include "ViewLine.h"
#include "WindowlessRun.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

struct TCommandLine {
  // True when the program prints and ends with ExitCode instead of opening its window.
  bool Exit = false;
  int ExitCode = 0;
  QString Output;  // for standard output
  QString Errors;  // for standard error
  // The folder of the settings file, absolute; empty for the current directory.
  QString SettingsFolder;
  // The family file to show at start, absolute; empty for none.
  QString FileToOpen;
  // The view to open the window on, when the line names one.
  std::optional<TViewLine> View;
  // With --list, --count or --export: the view printed without a window, then the end.
  std::optional<TWindowlessRun> Windowless;
  // The program's name and the usage, for the errors of a run without a window.
  QString Program;
  QString Usage;
};

// Exit codes: 0 after --help and --version, 2 for a command line that cannot be followed.
constexpr int kUsageExitCode = 2;

// `arguments` as the process got them, the program's name first.
TCommandLine ReadCommandLine(const QStringList &arguments, const QProcessEnvironment &environment);

// "Partscope <version>", the line --version prints.
QString VersionLine();
