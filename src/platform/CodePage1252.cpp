/*
 * Converts between bytes and UTF-16 through one 32-entry table for the range where the two differ.
 * Decoding looks each byte up in a full table built from it, with a shortcut for runs of ASCII;
 * encoding searches the small table backwards, and the callers differ only in how they treat a
 * unit without a byte.
 */
#include "CodePage1252.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

// Bytes 0x80 to 0x9F; the rest of the code page is the identity on Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr std::array<char16_t, 256> MakeDecodeTable() {
  std::array<char16_t, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = char16_t(b);
  for (int b = 0x80; b < 0xA0; ++b) table[b] = kHighControls[b - 0x80];
  return table;
}

// 0x20AC stands at index 0 and gives 0x80. 0x0081 is found at index 1, but 0x0080 is not in the
// table and gives -1, as does 0x0100.
int EncodeUnit(char16_t unit) {
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return unit;
  for (int i = 0; i < 32; ++i)
    if (kHighControls[i] == unit) return 0x80 + i;
  return -1;
}

}  // namespace

const std::array<char16_t, 256> Windows1252Units = MakeDecodeTable();

void DecodeWindows1252(const char *bytes, size_t length, char16_t *out) {
  static_assert(std::endian::native == std::endian::little, "the first byte of a word is its low one");
  const auto *in = reinterpret_cast<const unsigned char *>(bytes);
  size_t i = 0;
  // Eight bytes at a time where all are ASCII, which decodes to the same numbers: each byte
  // spread to 16 bits.
  for (; i + 8 <= length; i += 8) {
    uint64_t word;
    // Copied rather than read through a cast pointer, since the input may start at any address.
    std::memcpy(&word, in + i, sizeof word);
    // The mask tests the top bit of each byte; one byte of 0x80 or above sends just this block of
    // eight through the table.
    if (word & 0x8080808080808080u) {
      for (size_t k = i; k < i + 8; ++k) out[k] = Windows1252Units[in[k]];
      continue;
    }
    for (size_t half = 0; half < 2; ++half) {
      // The low half holds the first four bytes: "ABCD" is 0x44434241 and widens to
      // 0x0044004300420041, which lies in memory as A, B, C, D.
      const uint64_t units = WidenAscii(uint32_t(word >> (32 * half)));
      std::memcpy(out + i + 4 * half, &units, sizeof units);
    }
  }
  for (; i < length; ++i) out[i] = Windows1252Units[in[i]];
}

void AppendDecodedWindows1252(QByteArrayView bytes, QString &out) {
  // Taken before the resize, as it marks where the new units begin.
  const qsizetype start = out.size();
  out.resize(start + bytes.size());
  DecodeWindows1252(bytes.data(), size_t(bytes.size()), reinterpret_cast<char16_t *>(out.data()) + start);
}

QString DecodeWindows1252(QByteArrayView bytes) {
  QString text;
  AppendDecodedWindows1252(bytes, text);
  return text;
}

QByteArray EncodeWindows1252(QStringView text) {
  QByteArray bytes(text.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const int b = EncodeUnit(text[i].unicode());
    // Each unit gives one byte, so a character stored as a surrogate pair becomes two question
    // marks.
    bytes[i] = char(b < 0 ? '?' : b);
  }
  return bytes;
}

bool EncodeWindows1252(QStringView text, char *out) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const int b = EncodeUnit(text[i].unicode());
    if (b < 0) return false;
    out[i] = char(b);
  }
  return true;
}

bool FitsWindows1252(QStringView text) {
  for (QChar c : text)
    if (EncodeUnit(c.unicode()) < 0) return false;
  return true;
}
