/*
 * Trims, upper-cases and searches text code unit by code unit, whatever the locale. TrimView does
 * the trimming for Trim, IsBlank and the keys; its result points into the caller's text and must
 * not outlive it. TextKey is AppendTextKey on an empty string.
 */
#include "TextRules.h"

QStringView TrimView(QStringView text) {
  qsizetype first = 0, last = text.size();
  while (first < last && IsTrimmedCode(text[first].unicode())) ++first;
  while (last > first && IsTrimmedCode(text[last - 1].unicode())) --last;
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
  while (i < text.size() && AsciiUpper(begin[i]) == begin[i]) ++i;
  if (i == text.size()) return text;
  // data() detaches from any shared copy, so the caller's text stays unchanged.
  char16_t *data = reinterpret_cast<char16_t *>(text.data());
  for (; i < text.size(); ++i) data[i] = AsciiUpper(data[i]);
  return text;
}

qsizetype IndexOfIgnoringAsciiCase(QStringView text, QStringView search, qsizetype from) {
  if (from < 0) from += text.size();  // counted from the end
  // Past this check the last possible start is at least from, so an empty search matches at from
  // itself, even at the text's end.
  if (from < 0 || from > text.size() || search.size() > text.size() - from) return -1;
  const char16_t *t = reinterpret_cast<const char16_t *>(text.data());
  const char16_t *s = reinterpret_cast<const char16_t *>(search.data());
  const qsizetype last = text.size() - search.size();
  for (qsizetype i = from; i <= last; ++i) {
    qsizetype j = 0;
    while (j < search.size() && AsciiUpper(t[i + j]) == AsciiUpper(s[j])) ++j;
    if (j == search.size()) return i;
  }
  return -1;
}

bool IsBlank(QStringView text) { return TrimView(text).isEmpty(); }

void AppendTextKey(QString &keys, QStringView text) {
  const QStringView trimmed = TrimView(text);
  const qsizetype from = keys.size();
  keys.resize(from + trimmed.size());
  // Taken after the resize, which may move the buffer; for the same reason text must not be a view
  // into keys.
  char16_t *out = reinterpret_cast<char16_t *>(keys.data()) + from;
  for (const QChar unit : trimmed) *out++ = AsciiUpper(unit.unicode());
}

QString TextKey(QStringView text) {
  QString key;
  AppendTextKey(key, text);
  return key;
}
