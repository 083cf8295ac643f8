#pragma once
// The 8-bit code page: Windows-1252. Every byte decodes to exactly one UTF-16 code unit and
// encodes back to the same byte; the five bytes the code page leaves undefined map to the
// C1 controls of the same number. Characters outside the code page encode as "?".
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>

// The code unit of each byte.
extern const std::array<char16_t, 256> Windows1252Units;

QString DecodeWindows1252(QByteArrayView bytes);
// Appends the decoded bytes to `out` (saves an allocation per line when reading files).
void AppendDecodedWindows1252(QByteArrayView bytes, QString &out);
QByteArray EncodeWindows1252(QStringView text);
// Whether every character of the text has a byte in the code page.
bool FitsWindows1252(QStringView text);
