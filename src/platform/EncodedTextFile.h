#pragma once
// Whole text files with byte-order-mark detection: EF BB BF is UTF-8, FF FE UTF-16
// little-endian, FE FF UTF-16 big-endian, and a file without a mark is Windows-1252.
// Saving writes the same mark back, so a file keeps the encoding it was read in.
#include <QByteArray>
#include <QString>

enum class TTextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

struct TEncodedText {
  QString Text;  // line ends as they stand in the file
  TTextEncoding Encoding = TTextEncoding::Ansi;
};

TEncodedText DecodeText(const QByteArray &bytes);
// The mark (none for Ansi) followed by the text in the encoding.
QByteArray EncodeText(const QString &text, TTextEncoding encoding);

// Raises EFOpenError, naming the file, when it cannot be opened or read.
TEncodedText LoadTextFile(const QString &fileName);
// Replaces the file safely (see SafeFileWrite.h).
void SaveTextFile(const QString &fileName, const QString &text, TTextEncoding encoding);

// Every line end (CR LF, a lone CR or a lone LF) made CR LF.
QString NormalizeLineEnds(const QString &text);
