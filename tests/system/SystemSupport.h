#pragma once
// What the install and the package must hold, and running the tools that check them.
#include "TempDir.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>

inline const QString AppId = QStringLiteral(PARTSCOPE_APP_ID);
inline const QList<int> IconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// Every file an installation puts under its prefix, relative to it.
inline QStringList ExpectedInstalledFiles() {
  QStringList files = {
      QStringLiteral("bin/Partscope"),
      QStringLiteral("bin/partscope"),
      QStringLiteral("share/applications/") + AppId + QStringLiteral(".desktop"),
      QStringLiteral("share/metainfo/") + AppId + QStringLiteral(".metainfo.xml"),
      QStringLiteral("share/icons/hicolor/scalable/apps/") + AppId + QStringLiteral(".svg"),
      QStringLiteral("share/doc/partscope/README.md"),
      QStringLiteral("share/doc/partscope/copyright"),
      QStringLiteral("share/doc/partscope/changelog.gz"),
      QStringLiteral("share/doc/partscope/docs/screenshot.png"),
      QStringLiteral("share/doc/partscope/docs/all-families.png"),
      QStringLiteral("share/doc/partscope/docs/compare.png"),
      QStringLiteral("share/doc/partscope/docs/plot.png"),
      QStringLiteral("share/doc/partscope/docs/ARCHITECTURE.md"),
      QStringLiteral("share/man/man1/partscope.1.gz"),
      QStringLiteral("share/man/man1/Partscope.1.gz"),
      QStringLiteral("share/lintian/overrides/partscope"),
  };
  for (int size : IconSizes) files << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId);
  for (const QString &family : QDir(QStringLiteral(PARTSCOPE_SAMPLE_DATA)).entryList(QDir::Files))
    files << QStringLiteral("share/partscope/families/") + family;
  return files;
}

// Every file and link below a folder, relative to it, sorted.
inline QStringList FilesBelow(const QString &folder) {
  QStringList files;
  const QDir root(folder);
  QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) files << root.relativeFilePath(it.next());
  files.sort();
  return files;
}

struct TToolRun {
  int ExitCode;
  QByteArray Output;  // standard output and error together
};

inline TToolRun RunTool(const QString &program, const QStringList &arguments,
                        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  if (!process.waitForFinished(240000)) return {-1, "did not finish: " + process.errorString().toUtf8()};
  const int exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return {exitCode, process.readAll()};
}

inline bool HaveTool(const QString &name) { return !QStandardPaths::findExecutable(name).isEmpty(); }

// The command a menu runs for a desktop entry's Exec line, given the files it opens: words split
// at blanks, double quotes keeping blanks, %f and %u the first file, %F and %U all of them,
// %% a percent sign; the other field codes stand for nothing here.
inline QStringList ExecCommand(const QString &execLine, const QStringList &files) {
  QStringList words;
  QString word;
  bool inWord = false, quoted = false;
  for (qsizetype i = 0; i < execLine.size(); ++i) {
    const QChar c = execLine[i];
    if (quoted && c == u'\\' && i + 1 < execLine.size()) {
      word += execLine[++i];
    } else if (c == u'"') {
      quoted = !quoted;
      inWord = true;
    } else if (c == u' ' && !quoted) {
      if (inWord) words << word;
      word.clear();
      inWord = false;
    } else if (c == u'%' && !quoted && i + 1 < execLine.size()) {
      const QChar code = execLine[++i];
      if (code == u'%') {
        word += u'%';
        inWord = true;
      } else if ((code == u'f' || code == u'u') && !files.isEmpty()) {
        words << files.front();
      } else if (code == u'F' || code == u'U') {
        words << files;
      }
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words << word;
  return words;
}

// The value of a key of a desktop entry's main group.
inline QString DesktopEntryValue(const QString &desktopFile, const QString &key) {
  QFile file(desktopFile);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  bool mainGroup = false;
  for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
    if (line.startsWith(u'['))
      mainGroup = line.trimmed() == QStringLiteral("[Desktop Entry]");
    else if (mainGroup && line.section(u'=', 0, 0).trimmed() == key)
      return line.section(u'=', 1).trimmed();
  }
  return QString();
}
