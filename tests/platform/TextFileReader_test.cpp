// The line reader of 8-bit text files.
#include "TextFileReader.h"
#include "ErrorMatchers.h"
#include "OtherUser.h"
#include "QtPrinters.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <QDir>
#include <functional>
#include <thread>
#include <random>

#include <sys/stat.h>

namespace {

using testing::HasSubstr;

QStringList ReadAll(const QString &path) {
  TTextFileReader reader(path);
  QStringList lines;
  QString line;
  while (reader.ReadLine(line)) lines.append(line);
  EXPECT_FALSE(reader.ReadLine(line)) << "reading goes on after the end";
  reader.Close();
  return lines;
}

TEST(TextFileReader, LineRules) {
  struct TCase {
    const char *Name;
    QByteArray Bytes;
    QStringList Lines;
  };
  const QString nul(QChar(0));
  const TCase cases[] = {
      {"empty file", "", {}},
      {"LF", "a\nb\n", {"a", "b"}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"last line without terminator", "a\r\nb", {"a", "b"}},
      {"one LF is one empty line", "\n", {""}},
      {"empty lines kept", "a\n\n\r\nb\n", {"a", "", "", "b"}},
      {"lone CR dropped, line goes on", "a\rb\r\nc", {"ab", "c"}},
      {"several lone CRs", "\ra\r\rb\r", {"ab"}},
      {"CR CR LF", "a\r\r\nb\n", {"a", "b"}},
      {"LF CR is a line end and a dropped CR", "a\n\rb\n", {"a", "b"}},
      {"byte 26 at the start of the file",
       "\x1a"
       "a\nb\n",
       {}},
      {"byte 26 at the start of a later line",
       "a\n\x1a"
       "b\nc\n",
       {"a"}},
      {"byte 26 after CR LF", "a\r\n\x1a\r\nb\r\n", {"a"}},
      {"byte 26 inside a line skips the rest of it",
       "ab\x1a"
       "cd\nef\n",
       {"ab", "ef"}},
      {"byte 26 inside the last line",
       "ab\x1a"
       "cd",
       {"ab"}},
      {"byte 26 inside, rest with CR LF",
       "ab\x1a"
       "c\rd\r\nef",
       {"ab", "ef"}},
      {"two 26s inside a line", "ab\x1a\x1a\ncd\n", {"ab", "cd"}},
      {"no byte-order mark: UTF-8 mark is text",
       "\xEF\xBB\xBF"
       "a\n",
       {QString::fromUtf16(u"\u00EF\u00BB\u00BFa")}},
      {"no byte-order mark: UTF-16 mark is text",
       QByteArray("\xFF\xFE"
                  "a\0",
                  4),
       {QString::fromUtf16(u"\u00FF\u00FEa") + nul}},
      {"NUL bytes are characters", QByteArray("a\0b\n\0\n", 6), {"a" + nul + "b", nul}},
      {"Windows-1252 decoding", "\x80\x9F\xE9\xFF\n", {QString::fromUtf16(u"\u20AC\u0178\u00E9\u00FF")}},
  };
  for (const TCase &c : cases) {
    TTempDir dir;
    EXPECT_EQ(ReadAll(dir.Write("f.txt", c.Bytes)), c.Lines) << c.Name;
  }
}

// Random files with both line ends, lone CRs, byte 26 inside lines and lines long enough to
// cross any read buffer; the expected lines follow from how each line was made.
TEST(TextFileReader, GeneratedFilesAcrossBufferBoundaries) {
  std::mt19937 random(20120315);
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  auto contentByte = [&]() -> char {
    switch (pick(6)) {
    case 0:
      return char(0xA0 + pick(0x60));
    case 1:
      return char(pick(3) == 0 ? 0 : '\t');
    case 2:
      return ',';
    default:
      return char('a' + pick(26));
    }
  };
  for (int file = 0; file < 6; ++file) {
    QByteArray bytes;
    QStringList expected;
    const int lineCount = 400 + pick(400);
    for (int k = 0; k < lineCount; ++k) {
      const int r = pick(100);
      const int length = r < 3 ? 20000 + pick(150000) : r < 10 ? 0 : pick(600);
      QByteArray kept;  // what the line holds once lone CRs are gone
      QByteArray physical;
      for (int i = 0; i < length; ++i) {
        if (i > 0 && pick(40) == 0) physical.append('\r');
        const char b = contentByte();
        kept.append(b);
        physical.append(b);
      }
      if (length > 0 && pick(20) == 0) {  // a DOS end mark inside the line, then junk
        physical.append('\x1a');
        for (int i = pick(50); i > 0; --i) physical.append(pick(5) == 0 ? '\r' : pick(5) == 0 ? '\x1a' : contentByte());
      }
      physical.append(pick(2) ? "\r\n" : "\n");
      bytes.append(physical);
      expected.append(QString::fromLatin1(kept));
    }
    if (file % 2 == 1)
      bytes.append(
          "\x1a"
          "never read\r\nnor this\n");
    TTempDir dir;
    const QStringList lines = ReadAll(dir.Write("g.txt", bytes));
    ASSERT_EQ(lines.size(), expected.size()) << "file " << file;
    for (qsizetype i = 0; i < lines.size(); ++i) ASSERT_EQ(lines[i], expected[i]) << "file " << file << " line " << i;
  }
}

// Line ends, lone CRs and end marks placed on and around every power-of-two offset, where a
// read buffer may end.
TEST(TextFileReader, RulesHoldAcrossEveryLikelyBufferEnd) {
  for (int power = 6; power <= 20; ++power) {
    for (int delta = -2; delta <= 1; ++delta) {
      const qsizetype k = (qsizetype(1) << power) + delta;
      const QByteArray x(k, 'x');
      struct TCase {
        const char *Name;
        QByteArray Bytes;
        QStringList Lines;
      };
      const TCase cases[] = {
          {"CR LF", x + "\r\ny\n", {QString(x), "y"}},
          {"lone CR", x + "\rz\n", {QString(x) + "z"}},
          {"lone CR at the end", x + "\r", {QString(x)}},
          {"26 at a line start",
           x + "\n\x1a"
               "y\n",
           {QString(x)}},
          {"26 inside", x + "\x1a" + QByteArray(3000, 'j') + "\r\nq\n", {QString(x), "q"}},
      };
      for (const TCase &c : cases) {
        TTempDir dir;
        const QStringList lines = ReadAll(dir.Write("b.txt", c.Bytes));
        EXPECT_EQ(lines, c.Lines) << c.Name << " at offset " << k;
      }
    }
  }
}

TEST(TextFileReader, LongLineWithoutTerminator) {
  TTempDir dir;
  QByteArray bytes(3 * 1024 * 1024 + 7, 'x');
  bytes[1000000] = '\r';
  const QStringList lines = ReadAll(dir.Write("long.txt", bytes));
  ASSERT_EQ(lines.size(), 1);
  EXPECT_EQ(lines[0].size(), bytes.size() - 1);
  EXPECT_EQ(lines[0].count(QLatin1Char('x')), bytes.size() - 1);
}

// Opens the file and reads its first line: where a fault must raise EInOutError naming the
// file, with a code.
std::function<void()> ReadFirstLine(const QString &name) {
  return [name] {
    TTextFileReader reader(name);
    QString line;
    reader.ReadLine(line);
  };
}

TEST(TextFileReader, MissingFileRaisesInOutErrorNamingIt) {
  TTempDir dir;
  const QString name = dir.File("missing.txt");
  EXPECT_THAT(ReadFirstLine(name), ThrowsInOutError(HasSubstr(name.toStdString())));
}

TEST(TextFileReader, DirectoryRaisesInOutError) {
  TTempDir dir;
  EXPECT_THROW(
      {
        TTextFileReader reader(dir.Path());
        QString line;
        while (reader.ReadLine(line)) {
        }
      },
      EInOutError);
}

TEST(TextFileReader, UnreadableFileRaisesInOutErrorNamingIt) {
  TTempDir dir;
  SetMode(dir.Path(), 0755);
  const QString name = dir.Write("secret.txt", "a\nb\n");
  SetMode(name, 0);
  TAsOtherUser other;
  if (!other.Ok()) GTEST_SKIP() << "cannot change the effective user";
  EXPECT_THAT(ReadFirstLine(name), ThrowsInOutError(HasSubstr(name.toStdString())));
}

// A pipe has no offsets: it is read in its order, as a file of its bytes.
TEST(TextFileReader, APipeReadsAsAFileOfItsBytes) {
  TTempDir dir;
  const QString pipe = dir.File(QStringLiteral("pipe.csv"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  std::thread writer([&pipe] {
    QFile out(pipe);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray("Name,Pins\r\n") + QByteArray(100000, 'x') + "\r\nlast");
  });
  const QStringList lines = ReadAll(pipe);
  writer.join();
  EXPECT_EQ(lines, QStringList({"Name,Pins", QString(100000, u'x'), "last"}));
}

TEST(TextFileReader, FailingReadRaisesInOutError) {
  // The process's own memory file opens but cannot be read at offset 0.
  const QString name = QStringLiteral("/proc/self/mem");
  EXPECT_THAT(ReadFirstLine(name), ThrowsInOutError(HasSubstr(name.toStdString())));
}

}  // namespace

namespace {

// A range of a file reads as a file of those bytes alone; the reader tells where it stands and
// whether the end-of-file mark ended it, and finds where the next line starts.
TEST(TextFileReader, ARangeReadsAsAFileOfItsBytes) {
  TTempDir dir;
  // Lines start at 0, 7, 11, 14, 18, 24 and 31.
  const QByteArray bytes =
      "title\r\nab\r\n\x1a"
      "c\nd\x1a"
      "e\n\x1ftail\n\x1a"
      "after\nlast";
  const QString path = dir.Write("range.txt", bytes);
  struct TCase {
    qint64 From, To;
    QStringList Lines;
    bool Mark;
  };
  const TCase cases[] = {
      {0, -1, {"title", "ab"}, true},  // the mark at a line start ends it all
      {11, -1, {}, true},
      {14, -1, {"d", "\x1ftail"}, true},  // a mark inside a line ends that line only
      {14, 18, {"d"}, false},
      {18, 24, {"\x1ftail"}, false},
      {31, -1, {"last"}, false},
      {30, -1, {"", "last"}, false},
      {31, 31, {}, false},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(testing::Message() << c.From << " to " << c.To);
    TTextFileReader reader(path, c.From, c.To);
    QStringList lines;
    QString line;
    while (reader.ReadLine(line)) lines.append(line);
    EXPECT_EQ(lines, c.Lines);
    EXPECT_EQ(reader.EndedAtMark(), c.Mark);
    EXPECT_EQ(reader.FileSize(), bytes.size());
  }

  TTextFileReader reader(path);
  QString line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(reader.Position(), 7);
  EXPECT_EQ(reader.NextLineStart(7), 11);
  EXPECT_EQ(reader.NextLineStart(10), 11);  // the line feed itself
  EXPECT_EQ(reader.NextLineStart(31), -1);
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "ab");
  EXPECT_EQ(reader.Position(), 11);
  // Ended where the bytes already read go past the end: they are not read.
  TTextFileReader ended(path);
  ASSERT_TRUE(ended.ReadLine(line));
  ended.EndAt(9);
  EXPECT_TRUE(ended.ReadLine(line));
  EXPECT_EQ(line, "ab");  // up to the end, without the line feed
  EXPECT_FALSE(ended.ReadLine(line));
}

}  // namespace
