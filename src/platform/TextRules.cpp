#include "TextRules.h"

QStringView TrimView(QStringView text) {
  qsizetype first = 0, last = text.size();
  while (first < last && text[first].unicode() <= 32) ++first;
  while (last > first && text[last - 1].unicode() <= 32) --last;
  return text.sliced(first, last - first);
}

QString Trim(const QString &text) {
  const QStringView trimmed = TrimView(text);
  if (trimmed.size() == text.size()) return text;  // shares the data, no copy
  return trimmed.toString();
}

QString UpperCase(QString text) {
  // Find the first letter to change before detaching, so texts without one are not copied.
  const char16_t *begin = reinterpret_cast<const char16_t *>(text.constData());
  qsizetype i = 0;
  while (i < text.size() && !(begin[i] >= u'a' && begin[i] <= u'z')) ++i;
  if (i == text.size()) return text;
  char16_t *data = reinterpret_cast<char16_t *>(text.data());
  for (; i < text.size(); ++i)
    if (data[i] >= u'a' && data[i] <= u'z') data[i] = char16_t(data[i] - 32);
  return text;
}

bool IsBlank(QStringView text) { return TrimView(text).isEmpty(); }
