/*
 * Works out which folder holds the settings file and whether it can take one. An option text is
 * first resolved to an absolute path, from the environment for "auto", and that path is then
 * prepared, creating it if need be. Problems come back as text for the user rather than as
 * exceptions.
 */
#include "SettingsFolderOption.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {
const QString kProgramFolder = QStringLiteral("partscope");
}  // namespace

QString UserSettingsFolder(const QProcessEnvironment &environment) {
  const QString configHome = environment.value(QStringLiteral("XDG_CONFIG_HOME"));
  // An unset variable reads as empty, which is not absolute, so it falls through to HOME just as a
  // relative one does.
  if (QDir::isAbsolutePath(configHome)) return QDir::cleanPath(configHome + u'/' + kProgramFolder);
  const QString home = environment.value(QStringLiteral("HOME"));
  if (QDir::isAbsolutePath(home)) return QDir::cleanPath(home + QStringLiteral("/.config/") + kProgramFolder);
  return QString();
}

QString ResolveSettingsFolder(const QString &option, const QProcessEnvironment &environment) {
  if (option == AutoSettingsFolder) return UserSettingsFolder(environment);
  if (option.isEmpty()) return QString();
  return QDir::cleanPath(QFileInfo(option).absoluteFilePath());
}

bool CanWriteSettingsFile(const QString &fileName) {
  const QFileInfo file(fileName);
  if (file.isDir()) return false;
  // Adding or renaming an entry needs both write and search permission on the folder; the file's
  // own mode does not matter.
  return ::faccessat(AT_FDCWD, QFile::encodeName(file.absolutePath()).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

QString PrepareSettingsFolder(const QString &folder) {
  const QFileInfo info(folder);
  if (info.exists() && !info.isDir()) return QStringLiteral("%1 is not a folder").arg(folder);
  if (!info.exists()) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), error);
    if (error) return QStringLiteral("cannot create %1: %2").arg(folder, QString::fromLocal8Bit(error.message()));
  }
  // Asked as the effective user, who is the one that will write the file.
  if (::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) != 0)
    return QStringLiteral("cannot write to %1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
  return QString();
}
