/*
 * Lets googletest show Qt strings and byte arrays in failed assertions, as it picks PrintTo
 * overloads by argument type.
 */
#pragma once
// Readable failure output for Qt texts: control and non-ASCII characters as \uXXXX escapes.
#include <QByteArray>
#include <QString>
#include <cstdio>
#include <ostream>

[[maybe_unused]] static void PrintTo(const QString &text, std::ostream *out) {
  *out << '"';
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 32 || u > 126 || u == '\\' || u == '"') {
      char buffer[12];
      std::snprintf(buffer, sizeof buffer, "\\u%04X", unsigned(u));
      *out << buffer;
    } else {
      *out << char(u);
    }
  }
  *out << '"';
}

[[maybe_unused]] static void PrintTo(const QByteArray &bytes, std::ostream *out) {
  *out << '"';
  for (char b : bytes) {
    // Where char is signed, byte 0xE9 would widen to FFFFFFE9 without this cast.
    const unsigned char u = static_cast<unsigned char>(b);
    if (u < 32 || u > 126 || u == '\\' || u == '"') {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", unsigned(u));
      *out << buffer;
    } else {
      *out << char(u);
    }
  }
  *out << "\" (" << bytes.size() << " bytes)";
}
