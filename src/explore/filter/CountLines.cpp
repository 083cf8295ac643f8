/*
 * Builds the texts shown beside the filter from the numbers and names passed in, and keeps no
 * state. The wording with near misses builds on the plain count, so both read alike.
 */
#include "CountLines.h"

#include <QFileInfo>

QString ShownCountText(qsizetype shown, qsizetype total) {
  return QStringLiteral("%1 of %2 devices").arg(shown).arg(total);
}

QString CountLine(bool tableLoaded, qsizetype shown, qsizetype total) {
  return tableLoaded ? ShownCountText(shown, total) : QStringLiteral("No family chosen");
}

QString CountLineWithNearMisses(bool tableLoaded, qsizetype shown, qsizetype total, qsizetype nearMisses) {
  // Without a table all the numbers are ignored.
  if (!tableLoaded) return CountLine(false, shown, total);
  // 12, 307 and 1 give "12 of 307 devices, 1 near miss".
  const QString misses = nearMisses == 1   ? QStringLiteral("1 near miss")
                         : nearMisses == 0 ? QStringLiteral("no near misses")
                                           : QStringLiteral("%1 near misses").arg(nearMisses);
  return ShownCountText(shown, total) + QStringLiteral(", ") + misses;
}

QString StillShownLine(const QString &shown) { return QStringLiteral("The grid still shows %1").arg(shown); }

QString NotTextLine(const QString &fileName) {
  // Takes the folders off the path; this works on the text alone, without reading the disk.
  return QStringLiteral("%1 does not look like a text file").arg(QFileInfo(fileName).fileName());
}

QString SettingsNotKeptLine(const QString &settingsFile) {
  return QStringLiteral("%1 cannot be written: the choices of this run will not be kept").arg(settingsFile);
}

QString LeftOutLine(qsizetype records) {
  // Zero or a negative count gives a null string, which isEmpty() reports.
  if (records <= 0) return QString();
  return records == 1 ? QStringLiteral("1 record without a device name left out")
                      : QStringLiteral("%1 records without a device name left out").arg(records);
}
