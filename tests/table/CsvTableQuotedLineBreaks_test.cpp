// A line break inside quotes: in a family file it ends the record as every line break does; in
// a file read as CSV is usually written it belongs to the field, read as one blank, also in a
// file large enough to be read in halves otherwise.
#include "QelCSV.h"
#include "QtPrinters.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

struct TTable {
  QStringList Titles;
  QList<QStringList> Records;
  bool operator==(const TTable &) const = default;
};

void PrintTo(const TTable &table, std::ostream *out) {
  *out << table.Titles.join(u'|').toStdString();
  for (const QStringList &record : table.Records) *out << " / " << record.join(u'|').toStdString();
}

TTable Read(const QString &path, TQuotedLineBreak rule) {
  TCommaSeparatedValues table;
  table.LoadFromFile(path, rule);
  TTable read{table.FieldNames().Items(), {}};
  for (int32_t r = 0; r < table.RecordCount(); ++r) {
    QStringList record;
    for (int32_t f = 0; f < table.FieldCount(); ++f) record << table.Value(f, r);
    read.Records << record;
  }
  return read;
}

TEST(CsvTableQuotedLineBreaks, ABreakInsideQuotesEndsAFamilyRecordAndIsABlankOfACsvField) {
  const TTempDir dir;
  struct TCase {
    const char *what;
    QByteArray bytes;
    TTable oneLine, joined;
  } cases[] = {
      {"in a value",
       "A,B\r\n\"x\r\ny\",2\r\n3,4\r\n",
       {{"A", "B"}, {{"x", ""}, {"y,2", ""}, {"3", "4"}}},
       {{"A", "B"}, {{"x y", "2"}, {"3", "4"}}}},
      {"in a title, after LF only", "\"A\nB\",C\n1,2\n", {{"A"}, {{"B,C"}, {"1"}}}, {{"A B", "C"}, {{"1", "2"}}}},
      {"two breaks, a blank line between", "A\r\n\"x\r\n\r\ny\"\r\n", {{"A"}, {{"x"}, {"y"}}}, {{"A"}, {{"x  y"}}}},
      {"blanks at the lines' ends stay inside the quotes",
       "A\r\n\"x \r\n y\"\r\n",
       {{"A"}, {{"x"}, {"y"}}},
       {{"A"}, {{"x   y"}}}},
      {"doubled quotes open nothing",
       "A,B\r\n\"\"\"x\"\"\",1\r\n\"\"\r\n",
       {{"A", "B"}, {{"\"x\"", "1"}, {"\"", ""}}},
       {{"A", "B"}, {{"\"x\"", "1"}, {"\"", ""}}}},
      {"a quote still open at the end takes the rest",
       "A\r\nx\r\n\"y\r\nz\r\n",
       {{"A"}, {{"x"}, {"y"}, {"z"}}},
       {{"A"}, {{"x"}, {"y z"}}}},
  };
  for (const TCase &c : cases) {
    const QString path = dir.Write(QStringLiteral("t.csv"), c.bytes);
    EXPECT_EQ(Read(path, TQuotedLineBreak::EndsTheRecord), c.oneLine) << c.what;
    EXPECT_EQ(Read(path, TQuotedLineBreak::IsABlank), c.joined) << c.what;
  }
}

// Read in halves, the second half would start in the middle of the quoted field.
TEST(CsvTableQuotedLineBreaks, ALargeFileIsReadInOneGoWhenBreaksInsideQuotesAreBlanks) {
  const TTempDir dir;
  const qint64 old = TCommaSeparatedValues::SplitReadBytes;
  TCommaSeparatedValues::SplitReadBytes = 16;
  QByteArray bytes = "A,B\r\n1,\"";
  for (int i = 0; i < 20; ++i) bytes += "line " + QByteArray::number(i) + "\r\n";
  bytes += "\"\r\n2,x\r\n";
  const TTable read = Read(dir.Write(QStringLiteral("t.csv"), bytes), TQuotedLineBreak::IsABlank);
  TCommaSeparatedValues::SplitReadBytes = old;
  ASSERT_EQ(read.Records.size(), 2);
  EXPECT_TRUE(read.Records[0][1].startsWith(QStringLiteral("line 0 line 1 line 2 ")))
      << read.Records[0][1].toStdString();
  EXPECT_TRUE(read.Records[0][1].endsWith(QStringLiteral("line 19 "))) << read.Records[0][1].toStdString();
  EXPECT_EQ(read.Records[1], QStringList({"2", "x"}));
}

}  // namespace
