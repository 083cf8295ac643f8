/*
 * Words an error box from plain strings: "PARTS.V2.exe" gives the title "Parts".
 */
#include "ErrorMessage.h"

#include "Paths.h"

QString ErrorBoxText(const QString &message) {
  // A letter or "?" gets the stop; "!" and ")" have lower codes and do not.
  if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
  return message;
}

QString ErrorBoxTitle(const QString &programFilePath) {
  QString name = ExtractFileName(programFilePath);
  const qsizetype dot = name.indexOf(u'.');
  if (dot >= 0) name.truncate(dot);
  return name.left(1) + name.mid(1).toLower();
}
