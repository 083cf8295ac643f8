#pragma once
// Starts a Partscope executable in a working folder, offscreen as the test itself runs
// (TestMain.cpp), and ends it once its settings file shows what the test waits for, or after
// 15 seconds. Returns the file's bytes. Or runs it to its end, for what it prints.
#include "TempDir.h"

#include <QDir>
#include <QProcess>
#include <QTest>
#include <functional>

struct TProgramStart {
  QString Program;
  QString WorkFolder;
  QStringList Arguments = {};
  // Where the settings file is looked for; empty: Partscope.ini in the working folder.
  QString SettingsFile = {};
  QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
  // How long a run to its end may take before it counts as hung.
  int TimeoutMs = 15000;
  // Run in the started process before the program, e.g. to take on the test's user for good.
  std::function<void()> InChild = {};
};

inline QByteArray RunProgramUntil(const TProgramStart &start, const std::function<bool(const QByteArray &)> &done) {
  QProcess process;
  process.setWorkingDirectory(start.WorkFolder);
  process.setProcessEnvironment(start.Environment);
  process.start(start.Program, start.Arguments);
  EXPECT_TRUE(process.waitForStarted(10000)) << start.Program.toStdString();
  const QString settingsFile = start.SettingsFile.isEmpty()
                                   ? QDir(start.WorkFolder).filePath(QStringLiteral("Partscope.ini"))
                                   : start.SettingsFile;
  QByteArray settings;
  for (int i = 0; i < 300 && !done(settings); ++i) {
    QTest::qWait(50);
    settings = TTempDir::Read(settingsFile);
  }
  EXPECT_EQ(process.state(), QProcess::Running) << "the program ended by itself";
  process.kill();
  process.waitForFinished(10000);
  return settings;
}

inline QByteArray RunProgramUntil(const QString &program, const QString &workFolder,
                                  const std::function<bool(const QByteArray &)> &done) {
  return RunProgramUntil(TProgramStart{program, workFolder}, done);
}

struct TProgramEnd {
  int ExitCode = -1;  // -1 when it crashed or did not end within the start's time-out
  QByteArray Output, Errors;
};

inline TProgramEnd RunProgramToEnd(const TProgramStart &start) {
  QProcess process;
  process.setWorkingDirectory(start.WorkFolder);
  process.setProcessEnvironment(start.Environment);
  if (start.InChild) process.setChildProcessModifier(start.InChild);
  process.start(start.Program, start.Arguments);
  if (!process.waitForFinished(start.TimeoutMs)) {
    process.kill();
    process.waitForFinished(10000);
    return {-1, process.readAllStandardOutput(), process.readAllStandardError()};
  }
  const int exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return {exitCode, process.readAllStandardOutput(), process.readAllStandardError()};
}
