/*
 * A linear search that builds its collator anew on each call; an empty list gives -1.
 */
#include "TStringList.h"

#include <QCollator>
#include <QLocale>

qsizetype TStringList::IndexOf(const QString &text) const {
  QCollator collator{QLocale::system()};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  for (qsizetype i = 0; i < FItems.size(); ++i)
    if (collator.compare(FItems[i], text) == 0) return i;
  return -1;
}
