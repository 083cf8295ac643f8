/*
 * Moves whole texts between files and strings, with one table of marks serving both directions.
 * Loading reads all bytes, then lets the mark choose the decoder; saving encodes the complete text
 * before the file is touched.
 */
#include "EncodedTextFile.h"

#include "CodePage1252.h"
#include "Exceptions.h"
#include "SafeFileWrite.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// The bytes are a view of a string literal, which lives as long as the program.
struct TMark {
  TTextEncoding Encoding;
  QByteArrayView Bytes;
  QStringConverter::Encoding Converter;
};

const TMark kMarks[] = {
    {TTextEncoding::Utf8, "\xEF\xBB\xBF", QStringConverter::Utf8},
    {TTextEncoding::Utf16LE, "\xFF\xFE", QStringConverter::Utf16LE},
    {TTextEncoding::Utf16BE, "\xFE\xFF", QStringConverter::Utf16BE},
};

}  // namespace

TEncodedText DecodeText(const QByteArray &bytes) {
  // No mark is the beginning of another, so the order of the table does not matter.
  for (const TMark &mark : kMarks) {
    if (bytes.startsWith(mark.Bytes)) {
      // The mark is already cut off: a second one is text and must stay.
      QStringDecoder decoder(mark.Converter,
                             QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
      return {decoder.decode(QByteArrayView(bytes).sliced(mark.Bytes.size())), mark.Encoding};
    }
  }
  return {DecodeWindows1252(bytes), TTextEncoding::Ansi};
}

QByteArray EncodeText(const QString &text, TTextEncoding encoding) {
  // Ansi has no entry in the table; characters outside the code page turn into "?" here without an
  // error.
  if (encoding == TTextEncoding::Ansi) return EncodeWindows1252(text);
  for (const TMark &mark : kMarks) {
    if (mark.Encoding == encoding) {
      // The encoder is not asked for a mark, so the one put in front below is the only one added.
      QStringEncoder encoder(mark.Converter, QStringConverter::Flag::Stateless);
      return mark.Bytes.toByteArray() + QByteArray(encoder.encode(text));
    }
  }
  return {};
}

TEncodedText LoadTextFile(const QString &fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
  const QByteArray bytes = file.readAll();
  // Checked after reading, because readAll returns what it got even when it fails partway; without
  // this a cut-off text would pass for the whole file.
  if (file.error() != QFileDevice::NoError)
    throw EFOpenError(QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, file.errorString()));
  return DecodeText(bytes);
}

void SaveTextFile(const QString &fileName, const QString &text, TTextEncoding encoding) {
  WriteFileSafely(fileName, EncodeText(text, encoding));
}

QString NormalizeLineEnds(const QString &text) {
  QString result;
  result.reserve(text.size() + text.size() / 16);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\r') {
      // Steps over the LF of a pair so that it counts once: CR LF LF gives two line ends, not
      // three.
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      result += u"\r\n";
    } else if (c == u'\n') {
      result += u"\r\n";
    } else {
      result += c;
    }
  }
  return result;
}
