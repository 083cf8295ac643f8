#pragma once
// The text rules that the table, the sort and the filters share, each written once.
#include "LittleEndianLoad.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <bit>
#include <cstdint>

// Trimming takes away every code of 32 or less (the blank and the control codes) at both ends,
// of a text and of an undecoded 8-bit line alike.
constexpr bool IsTrimmedCode(char16_t unit) { return unit <= 32; }
constexpr bool IsTrimmedCode(char byte) { return static_cast<unsigned char>(byte) <= 32; }
// The blanks that a CSV field may have around its value: the space and the tab.
template <class Unit>
constexpr bool IsSpaceOrTab(Unit unit) {
  return unit == Unit(' ') || unit == Unit('\t');
}
// Upper-casing changes only "a" to "z"; every other code stays as it is.
constexpr char16_t AsciiUpper(char16_t unit) { return unit >= u'a' && unit <= u'z' ? char16_t(unit - 32) : unit; }

QString Trim(const QString &text);
QStringView TrimView(QStringView text);
QString UpperCase(QString text);
// The first position at or after `from` where `search` occurs in `text` once both are
// upper-cased as above, or -1; the same answer as UpperCase(text).indexOf(UpperCase(search),
// from) without building either upper-cased copy.
qsizetype IndexOfIgnoringAsciiCase(QStringView text, QStringView search, qsizetype from = 0);
// Whether the text is empty once trimmed.
bool IsBlank(QStringView text);

// The text order, in which the text sort ranks cells and the filters compare them: each text is
// trimmed and upper-cased into its key, and keys compare code unit by code unit as unsigned
// numbers, a key that begins the other one first (so the empty key is the smallest).
QString TextKey(QStringView text);
// Appends the text's key to `keys`, for many keys held in one string.
void AppendTextKey(QString &keys, QStringView text);
// Below zero, zero or above zero as key `a` comes before, with or after key `b`. Inline: the
// sort calls it n log n times. Four units at a time while they are equal, since device names
// share long beginnings.
inline int CompareTextKeys(QStringView a, QStringView b) {
  const char16_t *x = reinterpret_cast<const char16_t *>(a.data()), *y = reinterpret_cast<const char16_t *>(b.data());
  const qsizetype common = std::min(a.size(), b.size());
  qsizetype i = 0;
  for (; i + 4 <= common; i += 4) {
    const uint64_t wordA = LoadLittleEndian(x + i), wordB = LoadLittleEndian(y + i);
    if (wordA != wordB) {
      i += qsizetype(std::countr_zero(wordA ^ wordB)) / 16;
      return x[i] < y[i] ? -1 : 1;
    }
  }
  for (; i < common; ++i)
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}
