#pragma once
// The settings file as the program writes it: its section with the data directory and, when
// given, the chosen family's number as stored (which need not be plain decimal); and the file
// a folder holds, read back.
#include "TempDir.h"

#include <QByteArray>
#include <QString>

#include <optional>

inline QByteArray SettingsFileBytes(const QString &directory,
                                    const std::optional<QByteArray> &selection = std::nullopt) {
  QByteArray bytes = "[Partscope]\r\nMikroProgPath=" + directory.toUtf8() + "\r\n";
  if (selection) bytes += "Selection=" + *selection + "\r\n";
  return bytes;
}

// The settings file of a folder as it is on disk now.
inline QByteArray SettingsFileIn(const QString &folder) {
  return TTempDir::Read(folder + QStringLiteral("/Partscope.ini"));
}
