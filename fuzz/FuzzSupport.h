#pragma once
// Small helpers shared by the fuzz targets: turning bytes into texts, a Windows-1252 table of
// our own (so the references do not lean on the code under test), and a check that stops the
// run with a readable message.
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// A failed property: print what broke and abort, so libFuzzer saves the input.
#define FUZZ_CHECK(condition, ...)                                                              \
  do {                                                                                          \
    if (!(condition)) {                                                                         \
      std::fprintf(stderr, "FUZZ_CHECK failed at %s:%d: %s\n", __FILE__, __LINE__, #condition); \
      std::fprintf(stderr, "  " __VA_ARGS__);                                                   \
      std::fprintf(stderr, "\n");                                                               \
      std::abort();                                                                             \
    }                                                                                           \
  } while (0)

namespace fuzz {

// A text shown in a failure message: code units in hex, so control characters are visible.
inline std::string Dump(QStringView text) {
  std::string out = "[" + std::to_string(text.size()) + "]";
  for (qsizetype i = 0; i < text.size() && i < 200; ++i) {
    const char16_t c = text[i].unicode();
    char buffer[8];
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += char(c);
    } else {
      std::snprintf(buffer, sizeof buffer, "\\x%X;", unsigned(c));
      out += buffer;
    }
  }
  if (text.size() > 200) out += "...";
  return out;
}

inline std::string Dump(const QStringList &values) {
  std::string out = "{";
  for (qsizetype i = 0; i < values.size(); ++i) out += (i ? " | " : "") + Dump(values[i]);
  return out + "}";
}

// Windows-1252 for bytes 0x80..0x9F; the five undefined bytes stay C1 controls.
inline char16_t Windows1252(uint8_t byte) {
  static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  return byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : char16_t(byte);
}

inline QString FromWindows1252(const uint8_t *data, size_t size) {
  QString text(qsizetype(size), Qt::Uninitialized);
  for (size_t i = 0; i < size; ++i) text[qsizetype(i)] = QChar(Windows1252(data[i]));
  return text;
}

inline QString FromUtf16Pairs(const uint8_t *data, size_t size) {
  QString text;
  text.reserve(qsizetype(size / 2));
  for (size_t i = 0; i + 1 < size; i += 2) text.append(QChar(char16_t(data[i] | data[i + 1] << 8)));
  return text;
}

// Each byte picks one character of a small alphabet: dense in the characters the code
// under test treats specially, so short inputs reach the interesting cases quickly.
inline QString FromAlphabet(const uint8_t *data, size_t size, QStringView alphabet) {
  QString text(qsizetype(size), Qt::Uninitialized);
  for (size_t i = 0; i < size; ++i) text[qsizetype(i)] = alphabet[data[i] % alphabet.size()];
  return text;
}

// The first byte chooses how the rest becomes a text: Windows-1252, UTF-16LE pairs or the
// alphabet.
inline QString TextFromInput(const uint8_t *data, size_t size, QStringView alphabet) {
  if (size == 0) return QString();
  switch (data[0] % 3) {
  case 0:
    return FromWindows1252(data + 1, size - 1);
  case 1:
    return FromUtf16Pairs(data + 1, size - 1);
  default:
    return FromAlphabet(data + 1, size - 1, alphabet);
  }
}

// The trimming rule of the program: every code unit of 32 or less goes at both ends.
inline QStringView TrimmedView(QStringView text) {
  qsizetype begin = 0, end = text.size();
  while (begin < end && text[begin].unicode() <= 32) ++begin;
  while (end > begin && text[end - 1].unicode() <= 32) --end;
  return text.mid(begin, end - begin);
}

// Where the file targets write their inputs: in memory where the system offers it, since a
// disk-backed temporary folder makes those targets several times slower.
inline QString ScratchFolder() {
  const QFileInfo shm(QStringLiteral("/dev/shm"));
  const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
  return base + QStringLiteral("/partscope-fuzz-XXXXXX");
}

// Upper-casing of "a" to "z" only.
inline QString AsciiUpper(QStringView text) {
  QString out = text.toString();
  for (QChar &c : out)
    if (c.unicode() >= 'a' && c.unicode() <= 'z') c = QChar(char16_t(c.unicode() - 32));
  return out;
}

}  // namespace fuzz
