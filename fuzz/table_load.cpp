// The CSV table's file reader under arbitrary bytes: loading never fails on a readable file,
// the table's counts agree with each other, header and records equal what a plain reference
// reader of the line rules makes of the same bytes, and reading the file in two halves at once,
// as a large file is read, gives the same table.
#include "CsvReference.h"
#include "FuzzSupport.h"
#include "QelCSV.h"
#include "TableRead.h"

#include <QTemporaryDir>

#include <vector>

namespace {

struct TFiles {
  QTemporaryDir Dir{fuzz::ScratchFolder()};
  QString Before = Dir.filePath(QStringLiteral("before.csv"));
  QString Family = Dir.filePath(QStringLiteral("family.csv"));
  TFiles() { fuzz::WriteFile(Before, "Name,Pins\n\"A1\",8\nB2,14\n"); }
};

// The same file read as a large one is, in two halves at once on two threads, the second from
// the first line after the middle: the table must be the one the reading in one go gave.
void CheckHalves(const QString &fileName) {
  TCommaSeparatedValues whole;
  whole.LoadFromFile(fileName);
  const TTableRead expected = ReadTable(whole);
  const qint64 old = TCommaSeparatedValues::SplitReadBytes;
  TCommaSeparatedValues::SplitReadBytes = 1;
  TCommaSeparatedValues halves;
  halves.LoadFromFile(fileName);
  TCommaSeparatedValues::SplitReadBytes = old;
  const TTableRead read = ReadTable(halves);
  FUZZ_CHECK(read.Titles == expected.Titles, "halves: titles %s, expected %s", fuzz::Dump(read.Titles).c_str(),
             fuzz::Dump(expected.Titles).c_str());
  FUZZ_CHECK(read.Records.size() == expected.Records.size(), "halves: %lld records, expected %lld",
             (long long)read.Records.size(), (long long)expected.Records.size());
  for (qsizetype i = 0; i < read.Records.size(); ++i)
    FUZZ_CHECK(read.Records[i] == expected.Records[i], "halves: record %lld %s, expected %s", (long long)i,
               fuzz::Dump(read.Records[i]).c_str(), fuzz::Dump(expected.Records[i]).c_str());
  FUZZ_CHECK(read == expected, "halves: current %d of %d, %zu texts of %zu, or the longest values differ",
             read.Current, expected.Current, read.Texts, expected.Texts);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static TFiles files;
  fuzz::WriteFile(files.Family, QByteArrayView(data, qsizetype(size)));

  // A table that held another file first: loading must replace everything.
  TCommaSeparatedValues table;
  table.LoadFromFile(files.Before);
  table.LoadFromFile(files.Family);

  FUZZ_CHECK(table.FieldNames().Count() == table.FieldCount(), "%lld names, %d fields",
             (long long)table.FieldNames().Count(), table.FieldCount());
  FUZZ_CHECK(table.CurrentRecord().Count() == table.FieldCount(), "record of %lld, %d fields",
             (long long)table.CurrentRecord().Count(), table.FieldCount());
  FUZZ_CHECK(table.Current() == (table.RecordCount() > 0 ? 0 : -1), "current %d of %d", table.Current(),
             table.RecordCount());
  FUZZ_CHECK(!table.Modified(), "a loaded table counts as modified");
  for (int32_t i = 0; i < table.RecordCount(); ++i) {
    table.GoToRecord(i);
    FUZZ_CHECK(table.CurrentRecord().Count() == table.FieldCount(), "record %d has %lld of %d", i,
               (long long)table.CurrentRecord().Count(), table.FieldCount());
    for (int32_t f = 0; f < table.FieldCount(); ++f)
      FUZZ_CHECK(table.Value(f, i) == table.CurrentRecord()[f], "Value(%d, %d) %s, record %s", f, i,
                 fuzz::Dump(table.Value(f, i)).c_str(), fuzz::Dump(table.CurrentRecord()[f]).c_str());
  }

  CheckHalves(files.Family);

  const fuzz::TReference ref = fuzz::Reference(data, size);
  if (ref.Ambiguous) return 0;
  FUZZ_CHECK(table.FieldNames().Items() == ref.Header, "header %s, expected %s",
             fuzz::Dump(table.FieldNames().Items()).c_str(), fuzz::Dump(ref.Header).c_str());
  FUZZ_CHECK(table.RecordCount() == ref.Records.size(), "%d records, expected %lld", table.RecordCount(),
             (long long)ref.Records.size());
  for (int32_t i = 0; i < table.RecordCount(); ++i) {
    table.GoToRecord(i);
    FUZZ_CHECK(table.CurrentRecord().Items() == ref.Records[i], "record %d %s, expected %s", i,
               fuzz::Dump(table.CurrentRecord().Items()).c_str(), fuzz::Dump(ref.Records[i]).c_str());
  }
  return 0;
}
