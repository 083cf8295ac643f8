/*
 * Splits and joins paths as plain text at the "/" delimiter, and answers where the program, its
 * settings and its sample families lie. Two function-held strings keep the paths set from outside.
 * While one is empty, its fallback is worked out anew at each call.
 */
#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
const QChar kPathDelimiter = u'/';
// Made at the first call, so it can be used even during another file's static initialisation.
QString &ProgramFileOverride() {
  static QString path;
  return path;
}
QString &SettingsFolderOverride() {
  static QString folder;
  return folder;
}
}  // namespace

QString IncludeTrailingPathDelimiter(const QString &path) {
  return path.endsWith(kPathDelimiter) ? path : path + kPathDelimiter;
}

QString ExtractFileName(const QString &path) { return path.mid(path.lastIndexOf(kPathDelimiter) + 1); }

QString ChangeFileExt(const QString &path, const QString &extension) {
  const qsizetype nameStart = path.lastIndexOf(kPathDelimiter) + 1;
  const qsizetype dot = path.lastIndexOf(u'.');
  // A dot in a folder name does not count: in "a.b/c" the dot is at 1 and the name starts at 4, so
  // the extension is appended.
  return (dot >= nameStart ? path.left(dot) : path) + extension;
}

bool FileExists(const QString &fileName) {
  const QFileInfo info(fileName);
  return info.exists() && !info.isDir();
}

QString GetCurrentDir() { return QDir::currentPath(); }

QString SettingsFolder() {
  const QString &folder = SettingsFolderOverride();
  return folder.isEmpty() ? GetCurrentDir() : folder;
}

void SetSettingsFolder(const QString &folder) { SettingsFolderOverride() = folder; }

QString ProgramFilePath() {
  const QString &path = ProgramFileOverride();
  return path.isEmpty() ? QCoreApplication::applicationFilePath() : path;
}

void SetProgramFilePath(const QString &path) { ProgramFileOverride() = path; }

QString DefaultDataDirectory() {
  const QString programFolder = QFileInfo(ProgramFilePath()).absolutePath();
  const QFileInfo buildTreeLink(programFolder + QStringLiteral("/families"));
  if (buildTreeLink.isSymLink()) return IncludeTrailingPathDelimiter(buildTreeLink.symLinkTarget());
  return IncludeTrailingPathDelimiter(
      QDir::cleanPath(programFolder + kPathDelimiter + QStringLiteral(PARTSCOPE_FAMILIES_FROM_BINDIR)));
}
