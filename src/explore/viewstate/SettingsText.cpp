/*
 * Turns texts into printable ASCII and back, one UTF-16 code unit at a time, and builds lists on
 * top of that. Joining escapes the commas and quotes inside items, which is what lets splitting
 * cut at every comma and take a pair of quotes as an empty item.
 */
#include "SettingsText.h"

#include "TextRules.h"

namespace {

const QString kHexDigits = QStringLiteral("0123456789ABCDEF");
const QString kEmptyItem = QStringLiteral("\"\"");

void AppendHex(QString &out, unsigned value, int digits) {
  // Goes from the highest digit down: 0x2C with 2 digits gives "2" at shift 4, then "C" at shift
  // 0.
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHexDigits[(value >> shift) & 0xF];
}

int HexValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  return -1;
}

// The value of `digits` hexadecimal digits at `at`, or -1.
int HexAt(QStringView text, qsizetype at, int digits) {
  if (at + digits > text.size()) return -1;
  int value = 0;
  for (int i = 0; i < digits; ++i) {
    const int digit = HexValue(text[at + i]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace

QString EscapeSettingsText(QStringView text, QStringView reserved) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    const bool atEnd = i == 0 || i == text.size() - 1;
    const bool plain = c > u' ' && c < 0x7F && c != u'%' && !reserved.contains(QChar(c));
    if (plain || (c == u' ' && !atEnd)) {
      out += QChar(c);
    } else if (c <= 0xFF) {
      out += u'%';
      AppendHex(out, c, 2);
    } else {
      // A character past U+FFFF is two code units here and becomes two such escapes.
      out += QStringLiteral("%u");
      AppendHex(out, c, 4);
    }
  }
  return out;
}

std::optional<QString> UnescapeSettingsText(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'%') {
      out += text[i];
      continue;
    }
    // No hexadecimal digit is a "u", so the two forms cannot be confused.
    const bool wide = i + 1 < text.size() && text[i + 1] == u'u';
    const int value = wide ? HexAt(text, i + 2, 4) : HexAt(text, i + 1, 2);
    if (value < 0) return std::nullopt;
    out += QChar(char16_t(value));
    // The loop adds one more: "%u20AC" moves on by 6 in all, "%2C" by 3.
    i += wide ? 5 : 2;
  }
  return out;
}

QString JoinSettingsList(const QStringList &items) {
  QStringList written;
  written.reserve(items.size());
  // The items "a,b" and an empty one are written as a%2Cb,"" on one line.
  for (const QString &item : items) written.append(item.isEmpty() ? kEmptyItem : EscapeSettingsText(item, u",\""));
  return written.join(u',');
}

std::vector<std::optional<QString>> SplitSettingsList(QStringView value) {
  std::vector<std::optional<QString>> items;
  // Without this, splitting an empty value would give one empty item instead of none.
  if (TrimView(value).isEmpty()) return items;
  for (const QStringView part : value.split(u',')) {
    const QStringView item = TrimView(part);
    // An item that does not unescape keeps its place as nothing, and the others are still read.
    items.push_back(item == kEmptyItem ? std::optional<QString>(QString()) : UnescapeSettingsText(item));
  }
  return items;
}
