#pragma once
// Starts a Partscope executable in a working folder, offscreen as the test itself runs
// (TestMain.cpp), and ends it once the folder's
// Partscope.ini shows what the test waits for, or after 15 seconds. Returns the file's bytes.
#include "TempDir.h"

#include <QDir>
#include <QProcess>
#include <QTest>
#include <functional>

inline QByteArray RunProgramUntil(const QString &program, const QString &workFolder,
                                  const std::function<bool(const QByteArray &)> &done) {
  QProcess process;
  process.setWorkingDirectory(workFolder);
  process.start(program, {});
  EXPECT_TRUE(process.waitForStarted(10000)) << program.toStdString();
  const QString settingsFile = QDir(workFolder).filePath(QStringLiteral("Partscope.ini"));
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
