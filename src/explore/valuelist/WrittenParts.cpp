/*
 * Writes an item name as a ">=1" condition, quoting it when a character or its position would give
 * it another meaning in the filter.
 */
#include "WrittenParts.h"

#include "TextRules.h"

#include <algorithm>

namespace {

bool ReadsOtherwise(const QString &name) {
  static const QString special = QStringLiteral("*?\"|~<>=!@\u2260\u2264\u2265");
  if (name.isEmpty() || IsTrimmedCode(name.front().unicode()) || IsTrimmedCode(name.back().unicode())) return true;
  if (name.startsWith(u'/') || name.contains(u"..")) return true;
  return std::any_of(name.begin(), name.end(),
                     [](QChar c) { return special.contains(c) || (IsTrimmedCode(c.unicode()) && c != u' '); });
}

}  // namespace

QString AtLeastOneText(const QString &name) {
  if (!ReadsOtherwise(name)) return name + QStringLiteral(">=1");
  QString inside = name;
  // Quotes inside are doubled: A"B becomes "A""B">=1.
  inside.replace(u'"', QStringLiteral("\"\""));
  return u'"' + inside + QStringLiteral("\">=1");
}
