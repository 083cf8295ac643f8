#pragma once
// What a table file's bytes hold, by a plain reference reader of the line rules and of the
// field syntax (neither calls the program's reading), and writing an input to a file for the
// targets that load one.
#include "CsvFields.h"
#include "FuzzSupport.h"

#include <QByteArrayView>
#include <QFile>
#include <QList>

#include <cstdio>

namespace fuzz {

struct TReference {
  QStringList Header;
  QList<QStringList> Records;
  // A DOS end-of-file mark after carriage returns at the start of a line: whether that mark
  // stands "at the start" is a matter of reading, so the counts are not compared.
  bool Ambiguous = false;
};

// Lines end at LF; every CR is dropped (CR LF ends a line, a lone CR disappears); byte 26
// ends the reading at the start of a line and ends the line elsewhere.
inline TReference Reference(const uint8_t *data, size_t size) {
  TReference ref;
  size_t start = 0;
  while (start < size) {
    size_t end = start;
    while (end < size && data[end] != '\n') ++end;
    QByteArray bytes;
    bool stop = false;
    for (size_t i = start; i < end; ++i) {
      if (data[i] == '\r') continue;
      if (data[i] == 26) {
        if (bytes.isEmpty()) {
          if (i != start) ref.Ambiguous = true;
          stop = true;
        }
        break;
      }
      bytes.append(char(data[i]));
    }
    if (stop) break;
    start = end + 1;

    const QString text = FromWindows1252(reinterpret_cast<const uint8_t *>(bytes.data()), size_t(bytes.size()));
    const QStringView line = TrimmedView(text);
    if (line.isEmpty()) continue;
    if (ref.Header.isEmpty()) {
      for (const QString &title : ReferenceSplit(line)) ref.Header.append(TrimmedView(title).toString());
      continue;
    }
    QStringList values = ReferenceSplit(line);
    while (values.size() < ref.Header.size()) values.append(QString());
    ref.Records.append(values.mid(0, ref.Header.size()));
  }
  return ref;
}

inline void WriteFile(const QString &name, QByteArrayView bytes) {
  std::FILE *file = std::fopen(QFile::encodeName(name).constData(), "wb");
  FUZZ_CHECK(file != nullptr, "cannot create %s", qPrintable(name));
  FUZZ_CHECK(std::fwrite(bytes.data(), 1, size_t(bytes.size()), file) == size_t(bytes.size()), "cannot write %s",
             qPrintable(name));
  std::fclose(file);
}

}  // namespace fuzz
