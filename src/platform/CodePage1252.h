#pragma once
// The 8-bit code page: Windows-1252. Every byte decodes to exactly one UTF-16 code unit and
// encodes back to the same byte; the five bytes the code page leaves undefined map to the
// C1 controls of the same number. Characters outside the code page encode as "?".
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <cstdint>

// The code unit of each byte.
extern const std::array<char16_t, 256> Windows1252Units;

QString DecodeWindows1252(QByteArrayView bytes);
// Four ASCII bytes (the first one lowest) as the four code units they decode to, in the order
// they stand in memory: each byte spread to 16 bits.
inline uint64_t WidenAscii(uint32_t bytes) {
  uint64_t units = bytes;
  units = (units | units << 16) & 0x0000FFFF0000FFFFu;
  return (units | units << 8) & 0x00FF00FF00FF00FFu;
}

// Decodes `length` bytes into as many code units at `out`.
void DecodeWindows1252(const char *bytes, size_t length, char16_t *out);
// Appends the decoded bytes to `out` (saves an allocation per line when reading files).
void AppendDecodedWindows1252(QByteArrayView bytes, QString &out);
QByteArray EncodeWindows1252(QStringView text);
// Encodes the text into as many bytes at `out`; false, with `out` partly written, when a
// character has no byte in the code page.
bool EncodeWindows1252(QStringView text, char *out);
// Whether every character of the text has a byte in the code page.
bool FitsWindows1252(QStringView text);
