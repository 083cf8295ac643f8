/*
 * Words the two status lines; a zero or negative left-out count gives empty text, and exactly 1
 * has its own singular wording.
 */
#include "CountLines.h"

#include "GridFilter.h"

QString CountLine(bool tableLoaded, qsizetype shown, qsizetype total) {
  return tableLoaded ? ShownCountText(shown, total) : QStringLiteral("No family chosen");
}

QString LeftOutLine(qsizetype records) {
  if (records <= 0) return QString();
  return records == 1 ? QStringLiteral("1 record without a device name left out")
                      : QStringLiteral("%1 records without a device name left out").arg(records);
}
