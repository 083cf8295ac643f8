// A large file is read in parts at once: the table must be the one reading it in one go
// gives, however many parts, whatever stands around the middle (blank lines, lone carriage returns, end-of-file
// marks, quoted values, records of other lengths), for values, the cursor and the longest
// values' places.
#include "QelCSV.h"
#include "QtPrinters.h"
#include "TableRead.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace {

// Reads files of `bytes` or more after the title line in parts, as on `cores` cores, while it
// lives.
class TSplitFrom {
public:
  TSplitFrom(qint64 bytes, int cores)
      : FOldBytes(TCommaSeparatedValues::SplitReadBytes), FOldParts(TCommaSeparatedValues::SplitReadParts) {
    TCommaSeparatedValues::SplitReadBytes = bytes;
    TCommaSeparatedValues::SplitReadParts = cores;
  }
  ~TSplitFrom() {
    TCommaSeparatedValues::SplitReadBytes = FOldBytes;
    TCommaSeparatedValues::SplitReadParts = FOldParts;
  }

private:
  qint64 FOldBytes;
  int FOldParts;
};

TTableRead Read(const QString &path, qint64 splitFrom, int cores = 2) {
  TSplitFrom split(splitFrom, cores);
  TCommaSeparatedValues table;
  table.LoadFromFile(path);
  return ReadTable(table);
}

QByteArray RandomLine(std::mt19937 &random) {
  static const QByteArray pieces[] = {"a",    "PIC16F877A",     "28",   "3.3", "\"x, y\"", "\"q\"\"q\"", " ",
                                      "",     "\xe9",           "\x80", "\r",  ",",        ",",          ",",
                                      "\x1a", "long value here"};
  QByteArray line;
  for (int n = int(random() % 9); n > 0; --n) line += pieces[random() % std::size(pieces)];
  if (random() % 40 == 0) line = "\x1a" + line;  // the end-of-file mark at a line start
  if (random() % 10 == 0) line.clear();          // a blank line
  return line;
}

TEST(CsvTableHalves, GiveTheTableOfOneReadingOverRandomFiles) {
  TTempDir dir;
  std::mt19937 random(2012);
  int split = 0;
  for (int n = 0; n < 400; ++n) {
    QByteArray bytes;
    for (int k = int(random() % 3); k > 0; --k) bytes += "  \r\n";  // blank lines before the titles
    bytes += "Device,RAM,Pins\r\n";
    for (int k = int(random() % 60); k > 0; --k) bytes += RandomLine(random) + (random() % 5 == 0 ? "\n" : "\r\n");
    if (random() % 2 == 0) bytes += RandomLine(random);  // a last line without its end
    const QString path = dir.Write(QStringLiteral("f%1.csv").arg(n), bytes);
    const TTableRead whole = Read(path, std::numeric_limits<qint64>::max());
    for (const int cores : {2, 3, 7})
      ASSERT_EQ(Read(path, 0, cores), whole) << cores << " parts, file " << n << ":\n" << bytes.toStdString();
    if (!whole.Records.isEmpty()) ++split;
  }
  EXPECT_GT(split, 300);
}

// The end-of-file mark at a line start in the first half ends the file there, so nothing of
// the second half is taken; in the second half it ends the second half.
TEST(CsvTableHalves, AnEndMarkInEitherHalfEndsTheFileWhereItStands) {
  TTempDir dir;
  const auto lines = [](const char *name, int from, int to) {
    QByteArray bytes;
    for (int i = from; i < to; ++i) bytes += name + QByteArray::number(i) + ",1\r\n";
    return bytes;
  };
  struct TCase {
    const char *Name;
    QByteArray Bytes;
    int Records;
  };
  const TCase cases[] = {
      {"no mark", "T,V\r\n" + lines("A", 0, 50) + lines("B", 0, 50), 100},
      {"in the first half",
       "T,V\r\n" + lines("A", 0, 5) +
           "\x1a"
           "end\r\n" +
           lines("A", 5, 50) + lines("B", 0, 50),
       5},
      {"in the second half", "T,V\r\n" + lines("A", 0, 50) + lines("B", 0, 5) + "\x1a\r\n" + lines("B", 5, 50), 55},
      {"inside a line of the second half", "T,V\r\n" + lines("A", 0, 50) + "B,x\x1ay\r\n" + lines("B", 0, 50), 101},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    const QString path = dir.Write("marked.csv", c.Bytes);
    const TTableRead halves = Read(path, 0);
    EXPECT_EQ(halves.Records.size(), c.Records);
    EXPECT_EQ(halves, Read(path, std::numeric_limits<qint64>::max()));
  }
}

// In four parts, a mark in the second part ends the file there: neither the third nor the
// fourth part is taken.
TEST(CsvTableHalves, AnEndMarkInAMiddlePartLeavesOutTheRest) {
  TTempDir dir;
  QByteArray bytes = "T,V\r\n";
  for (int i = 0; i < 400; ++i)
    bytes += (i == 130 ? "\x1a" : "") + QByteArray("R") + QByteArray::number(1000 + i) + ",1\r\n";
  const QString path = dir.Write("marked.csv", bytes);
  const TTableRead parts = Read(path, 0, 4);
  EXPECT_EQ(parts.Records.size(), 130);
  EXPECT_EQ(parts, Read(path, std::numeric_limits<qint64>::max()));
}

}  // namespace
