#pragma once
// The offscreen platform with one screen of a chosen size: its configuration file is written to
// `folder`, which must last as long as the programs that use it.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSize>
#include <QString>

// The value of QT_QPA_PLATFORM for a screen of `size` at 96 dots per inch, or empty when the
// file cannot be written.
inline QByteArray OffscreenPlatformWithScreen(const QSize &size, const QString &folder) {
  const QString fileName =
      QDir(folder).filePath(QStringLiteral("offscreen-%1x%2.json").arg(size.width()).arg(size.height()));
  QFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) return QByteArray();
  file.write(QStringLiteral(R"({"screens": [{"name": "Offscreen", "x": 0, "y": 0, "width": %1, "height": %2,)"
                            R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                 .arg(size.width())
                 .arg(size.height())
                 .toUtf8());
  if (!file.flush()) return QByteArray();
  return "offscreen:configfile=" + QFile::encodeName(fileName);
}
