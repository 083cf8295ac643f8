// Hostile and oversized files: the table must load them without crashing or hanging, with
// the counts that the reading rules give.
#include "Exceptions.h"
#include "QelCSV.h"
#include "QtPrinters.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Every record has one value per field, and the cursor can visit each.
void ExpectConsistent(TCommaSeparatedValues &table) {
  // Checked before the cursor moves, so that the record a load leaves current is covered as well.
  // A table without records skips the loop, but its current record must still hold one value per
  // field.
  EXPECT_EQ(table.CurrentRecord().Count(), table.FieldCount());
  for (int i = 0; i < table.RecordCount(); ++i) {
    table.GoToRecord(i);
    ASSERT_EQ(table.CurrentRecord().Count(), table.FieldCount()) << "record " << i;
  }
}

TEST(CsvTableBadInput, RandomBinaryFiles) {
  std::mt19937 random(26);
  for (int round = 0; round < 20; ++round) {
    // The buffer starts with undefined bytes, so the loop below has to fill every one before the
    // file is written. The fixed seed gives the same files on each run.
    QByteArray bytes(64 * 1024 + int(random() % 4096), Qt::Uninitialized);
    for (char &b : bytes) b = char(random());
    if (round % 2) bytes[0] = 'h';  // a header more often than not
    TTempDir dir;
    TCommaSeparatedValues table;
    table.LoadFromFile(dir.Write("bin.csv", bytes));
    // A record takes at least one line, and only LF ends a line. The 1 added is for a last line
    // without its end.
    EXPECT_LE(table.RecordCount(), bytes.count('\n') + 1);
    ExpectConsistent(table);
    table.SaveToFile(dir.File("out.csv"));
    TCommaSeparatedValues again;
    // The two tables are not compared, since random values need not survive saving: control
    // characters at line ends, for example, are trimmed on reading.
    again.LoadFromFile(dir.File("out.csv"));
    ExpectConsistent(again);
  }
}

TEST(CsvTableBadInput, NulBytesAndAUtf16File) {
  TTempDir dir;
  const QString nul(QChar(0));
  TCommaSeparatedValues table;
  // The length of 18 is passed because the text holds NUL bytes, at which a plain C string would
  // stop. The line of three NULs counts as blank and gives no record.
  table.LoadFromFile(dir.Write("nul.csv", QByteArray("a,b\n\0\0\0\n1,\0,2\n\0x\0\n", 18)));
  EXPECT_EQ(table.FieldCount(), 2);
  ASSERT_EQ(table.RecordCount(), 2);
  table.GoToRecord(0);
  // A NUL between commas is kept as a value, and the third value, 2, is cut because there are two
  // titles.
  EXPECT_EQ(table.CurrentRecord().Items(), (QStringList{"1", nul}));
  table.GoToRecord(1);
  // NULs at both ends of a line are trimmed like blanks, which leaves x and one padded value.
  EXPECT_EQ(table.CurrentRecord().Items(), (QStringList{"x", ""}));

  // "a,b\n1,2" in UTF-16 little-endian with its mark, read as 8-bit text.
  const QByteArray utf16(
      "\xFF\xFE"
      "a\0,\0b\0\n\0"
      "1\0,\0"
      "2\0",
      16);
  table.LoadFromFile(dir.Write("utf16.csv", utf16));
  // The two mark bytes become ordinary characters of the first title. The NUL after a stays
  // outside the check's title because titles are trimmed.
  EXPECT_EQ(table.FieldNames().Items(), (QStringList{QString::fromUtf16(u"\u00FF\u00FEa"), "b"}));
  ASSERT_EQ(table.RecordCount(), 1);
  // The NULs beside the comma survive, while those at the two ends of the line are trimmed.
  EXPECT_EQ(table.CurrentRecord().Items(), (QStringList{"1" + nul, nul + "2"}));
}

TEST(CsvTableBadInput, FiftyMegabyteLine) {
  TTempDir dir;
  const qsizetype half = 25 * 1024 * 1024;
  QByteArray bytes = "a,b\n";
  bytes.append(QByteArray(half, 'x'));
  bytes.append(',');
  bytes.append(QByteArray(half, 'y'));
  // no line end after the last line
  TCommaSeparatedValues table;
  table.LoadFromFile(dir.Write("long.csv", bytes));
  ASSERT_EQ(table.RecordCount(), 1);
  ASSERT_EQ(table.CurrentRecord().Count(), 2);
  // Size and count together prove the whole value: with both equal to half, no other character can
  // be in it.
  EXPECT_EQ(table.CurrentRecord()[0].size(), half);
  EXPECT_EQ(table.CurrentRecord()[1].size(), half);
  EXPECT_EQ(table.CurrentRecord()[0].count(u'x'), half);
  EXPECT_EQ(table.CurrentRecord()[1].count(u'y'), half);

  // The same line as the header.
  TCommaSeparatedValues header;
  // Dropping the first 4 bytes, the line "a,b" with its LF, makes the long line the first one and
  // so the header.
  header.LoadFromFile(dir.Write("longheader.csv", bytes.mid(4)));
  ASSERT_EQ(header.FieldCount(), 2);
  EXPECT_EQ(header.FieldNames()[1].size(), half);
  EXPECT_EQ(header.RecordCount(), 0);
}

TEST(CsvTableBadInput, LinesOfLoneCarriageReturns) {
  TTempDir dir;
  TCommaSeparatedValues table;
  QByteArray bytes = "a,b\n";
  bytes.append(QByteArray(1000000, '\r'));
  // The million CRs before this LF form a line with nothing left in it, which is skipped. The CRs
  // after 2 vanish too.
  bytes.append("\n1,2\r\r\r\r\n");
  bytes.append(QByteArray(1000, '\r'));
  bytes.append("3\r\r,\r4\r\n");
  table.LoadFromFile(dir.Write("cr.csv", bytes));
  EXPECT_EQ(table.FieldNames().Items(), (QStringList{"a", "b"}));
  ASSERT_EQ(table.RecordCount(), 2);
  EXPECT_EQ(table.CurrentRecord().Items(), (QStringList{"1", "2"}));
  table.GoToRecord(1);
  EXPECT_EQ(table.CurrentRecord().Items(), (QStringList{"3", "4"}));

  // Without any LF the file is one line of CRs, which is blank, so there is no header either.
  table.LoadFromFile(dir.Write("onlycr.csv", QByteArray(2000000, '\r')));
  EXPECT_EQ(table.FieldCount(), 0);
  EXPECT_EQ(table.RecordCount(), 0);
}

TEST(CsvTableBadInput, FileOfEndMarks) {
  TTempDir dir;
  TCommaSeparatedValues table;
  table.LoadFromFile(dir.Write("eof.csv", QByteArray(1000000, '\x1a')));
  EXPECT_EQ(table.FieldCount(), 0);
  EXPECT_EQ(table.RecordCount(), 0);
  // Here the mark stands at a line start and ends the file, so the 1 after it is never read.
  table.LoadFromFile(dir.Write("eof2.csv", "a\n" + QByteArray(100000, '\x1a') + "\n1\n"));
  EXPECT_EQ(table.FieldCount(), 1);
  EXPECT_EQ(table.RecordCount(), 0);
  // Here the marks follow a value, so they cut only the rest of their line, and the 2 on the next
  // line still becomes a record.
  table.LoadFromFile(dir.Write("eof3.csv", "a\n1" + QByteArray(100000, '\x1a') + "\n2\n"));
  EXPECT_EQ(table.RecordCount(), 2);
}

TEST(CsvTableBadInput, HeaderOfThousandsOfFields) {
  TTempDir dir;
  const int fields = 20000;
  QByteArray bytes;
  for (int f = 0; f < fields; ++f) bytes += (f ? ",f" : "f") + QByteArray::number(f);
  // The first record is padded from 1 value to 20000, the second from 2. The blank line at the end
  // adds none.
  bytes += "\n1\n2,3\n\n";
  TCommaSeparatedValues table;
  table.LoadFromFile(dir.Write("wide.csv", bytes));
  EXPECT_EQ(table.FieldCount(), fields);
  EXPECT_EQ(table.RecordCount(), 2);
  EXPECT_EQ(table.IndexOfField("F19999"), 19999);
  EXPECT_EQ(table.IndexOfField("f10000"), 10000);
  ASSERT_EQ(table.CurrentRecord().Count(), fields);
  EXPECT_EQ(table.CurrentRecord()[0], "1");
  EXPECT_EQ(table.CurrentRecord()[fields - 1], "");
  table.GoToRecord(1);
  EXPECT_EQ(table.CurrentRecord()[1], "3");
  // Every deletion moves the remaining fields down by one, so deleting number 0 a hundred times
  // removes f0 to f99 and takes f19999 to 19999 - 100 = 19899.
  for (int f = 0; f < 100; ++f) table.DeleteField(0);
  EXPECT_EQ(table.FieldCount(), fields - 100);
  EXPECT_EQ(table.FieldNames()[0], "f100");
  EXPECT_EQ(table.IndexOfField("f19999"), 19899);
  ExpectConsistent(table);
}

TEST(CsvTableBadInput, RecordsWithThousandsOfSurplusValues) {
  TTempDir dir;
  QByteArray bytes = "a,b\n";
  QByteArray surplus;
  for (int v = 0; v < 10000; ++v) surplus += (v ? ",v" : "v") + QByteArray::number(v);
  for (int r = 0; r < 100; ++r) bytes += surplus + "\r\n";
  TCommaSeparatedValues table;
  table.LoadFromFile(dir.Write("surplus.csv", bytes));
  EXPECT_EQ(table.FieldCount(), 2);
  EXPECT_EQ(table.RecordCount(), 100);
  ExpectConsistent(table);
  // The consistency check has left the cursor on the last record, so this also shows that the cut
  // still holds there.
  EXPECT_EQ(table.CurrentRecord().Items(), (QStringList{"v0", "v1"}));
}

TEST(CsvTableBadInput, ManyRecords) {
  TTempDir dir;
  QByteArray bytes = "n,v\n";
  const int records = 200000;
  for (int r = 0; r < records; ++r) bytes += QByteArray::number(r) + ",x\n";
  TCommaSeparatedValues table;
  table.LoadFromFile(dir.Write("many.csv", bytes));
  ASSERT_EQ(table.RecordCount(), records);
  table.GoToRecord(records - 1);
  EXPECT_EQ(table.CurrentRecord()[0], QString::number(records - 1));
  // Removes the record with the value 100000. The next one, 100001, moves into its place, which is
  // why the index stays the same below while the value is one higher.
  table.DeleteRecord(records / 2);
  table.GoToRecord(records / 2);
  EXPECT_EQ(table.CurrentRecord()[0], QString::number(records / 2 + 1));
}

}  // namespace
