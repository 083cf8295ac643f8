// The CSV table's file reader under arbitrary bytes: loading never fails on a readable file,
// the table's counts agree with each other, and header and records equal what a plain
// reference reader of the line rules makes of the same bytes.
#include "CsvReference.h"
#include "FuzzSupport.h"
#include "QelCSV.h"

#include <QTemporaryDir>

namespace {

struct TFiles {
  QTemporaryDir Dir{fuzz::ScratchFolder()};
  QString Before = Dir.filePath(QStringLiteral("before.csv"));
  QString Family = Dir.filePath(QStringLiteral("family.csv"));
  TFiles() { fuzz::WriteFile(Before, "Name,Pins\n\"A1\",8\nB2,14\n"); }
};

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
