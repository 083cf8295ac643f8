// The CSV table's file reader under arbitrary bytes: loading never fails on a readable file,
// the table's counts agree with each other, and header and records equal what a plain
// reference reader of the line rules makes of the same bytes.
#include "FuzzSupport.h"
#include "QelCSV.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

struct TReference {
  QStringList Header;
  QList<QStringList> Records;
  // A DOS end-of-file mark after carriage returns at the start of a line: whether that mark
  // stands "at the start" is a matter of reading, so the counts are not compared.
  bool Ambiguous = false;
};

QStringList Split(QStringView line) {
  TStringList values;
  SplitCsvLine(line.toString(), values);
  return values.Items();
}

// Lines end at LF; every CR is dropped (CR LF ends a line, a lone CR disappears); byte 26
// ends the reading at the start of a line and ends the line elsewhere.
TReference Reference(const uint8_t *data, size_t size) {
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

    const QString text = fuzz::FromWindows1252(reinterpret_cast<const uint8_t *>(bytes.data()),
                                               size_t(bytes.size()));
    const QStringView line = fuzz::TrimmedView(text);
    if (line.isEmpty()) continue;
    if (ref.Header.isEmpty()) {
      for (const QString &title : Split(line)) ref.Header.append(fuzz::TrimmedView(title).toString());
      continue;
    }
    QStringList values = Split(line);
    while (values.size() < ref.Header.size()) values.append(QString());
    ref.Records.append(values.mid(0, ref.Header.size()));
  }
  return ref;
}

struct TFiles {
  QTemporaryDir Dir{fuzz::ScratchFolder()};
  QString Before = Dir.filePath(QStringLiteral("before.csv"));
  QString Family = Dir.filePath(QStringLiteral("family.csv"));
  TFiles() { Write(Before, "Name,Pins\n\"A1\",8\nB2,14\n"); }

  static void Write(const QString &name, QByteArrayView bytes) {
    std::FILE *file = std::fopen(QFile::encodeName(name).constData(), "wb");
    FUZZ_CHECK(file != nullptr, "cannot create %s", qPrintable(name));
    FUZZ_CHECK(std::fwrite(bytes.data(), 1, size_t(bytes.size()), file) == size_t(bytes.size()),
               "cannot write %s", qPrintable(name));
    std::fclose(file);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static TFiles files;
  TFiles::Write(files.Family, QByteArrayView(data, qsizetype(size)));

  // A table that held another file first: loading must replace everything.
  TCommaSeparatedValues table;
  table.LoadFromFile(files.Before);
  table.LoadFromFile(files.Family);

  FUZZ_CHECK(table.FieldNames().Count() == table.FieldCount(), "%lld names, %d fields",
             (long long)table.FieldNames().Count(), table.FieldCount());
  FUZZ_CHECK(table.CurrentRecord().Count() == table.FieldCount(), "record of %lld, %d fields",
             (long long)table.CurrentRecord().Count(), table.FieldCount());
  FUZZ_CHECK(table.Current() == (table.RecordCount() > 0 ? 0 : -1), "current %d of %d",
             table.Current(), table.RecordCount());
  FUZZ_CHECK(!table.Modified(), "a loaded table counts as modified");
  for (int32_t i = 0; i < table.RecordCount(); ++i) {
    table.GoToRecord(i);
    FUZZ_CHECK(table.CurrentRecord().Count() == table.FieldCount(), "record %d has %lld of %d",
               i, (long long)table.CurrentRecord().Count(), table.FieldCount());
    for (int32_t f = 0; f < table.FieldCount(); ++f)
      FUZZ_CHECK(table.Value(f, i) == table.CurrentRecord()[f], "Value(%d, %d) %s, record %s", f,
                 i, fuzz::Dump(table.Value(f, i)).c_str(),
                 fuzz::Dump(table.CurrentRecord()[f]).c_str());
  }

  const TReference ref = Reference(data, size);
  if (ref.Ambiguous) return 0;
  FUZZ_CHECK(table.FieldNames().Items() == ref.Header, "header %s, expected %s",
             fuzz::Dump(table.FieldNames().Items()).c_str(), fuzz::Dump(ref.Header).c_str());
  FUZZ_CHECK(table.RecordCount() == ref.Records.size(), "%d records, expected %lld",
             table.RecordCount(), (long long)ref.Records.size());
  for (int32_t i = 0; i < table.RecordCount(); ++i) {
    table.GoToRecord(i);
    FUZZ_CHECK(table.CurrentRecord().Items() == ref.Records[i], "record %d %s, expected %s", i,
               fuzz::Dump(table.CurrentRecord().Items()).c_str(), fuzz::Dump(ref.Records[i]).c_str());
  }
  return 0;
}
