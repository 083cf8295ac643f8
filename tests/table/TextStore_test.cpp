// The store of cell texts: the text pool, and the table's columns of ids over it.
#include "CodePage1252.h"
#include "Exceptions.h"
#include "QelCSV.h"
#include "QtPrinters.h"
#include "TempDir.h"
#include "TextPool.h"
#include "TextRules.h"

#include <gtest/gtest.h>
#include <QRandomGenerator>

#include <map>
#include <memory>
#include <random>
#include <set>

namespace {

// ---- The pool

TEST(TextPool, EqualTextsShareOneIdAndTheEmptyTextIsIdZero) {
  TTextPool pool;
  EXPECT_EQ(pool.Count(), 1u);
  EXPECT_EQ(pool.Intern(u""), TTextPool::EmptyId);
  EXPECT_EQ(pool.Text(TTextPool::EmptyId), QString());
  const auto yes = pool.Intern(u"Yes");
  EXPECT_NE(yes, TTextPool::EmptyId);
  EXPECT_EQ(pool.Intern(QString("Y") + "es"), yes);
  // Texts that differ only in case, in a trailing blank, or as a prefix are distinct.
  std::set<TTextPool::TId> ids{yes};
  for (const char16_t *other : {u"yes", u"Yes ", u"Ye", u"\u00A0Yes"})
    EXPECT_TRUE(ids.insert(pool.Intern(QStringView(other))).second) << QString::fromUtf16(other).toStdString();
  const auto withNul = pool.Intern(QStringView(u"Yes\0x", 5));
  EXPECT_NE(withNul, yes);
  EXPECT_EQ(pool.Text(withNul), QStringView(u"Yes\0x", 5));
  EXPECT_EQ(pool.Count(), 7u);
  EXPECT_EQ(pool.Length(withNul), 5u);
  EXPECT_EQ(pool.String(yes), QStringLiteral("Yes"));
}

// A whole pool taken over at once, into pools that hold some of its texts already and grow on
// the way: each text keeps its characters and meets the same text added before.
TEST(TextPool, AWholePoolTakenOverMeetsTheTextsAlreadyThere) {
  std::mt19937 random(33);
  for (int round = 0; round < 30; ++round) {
    TTextPool source, target;
    std::map<QString, TTextPool::TId> before;  // the target's texts before
    for (int k = int(random() % 3000); k > 0; --k) {
      const QString text = QString::number(random() % 4000) + QString(int(random() % 20), u'x');
      source.Intern(text);
      if (random() % 3 == 0) before[text] = target.Intern(text);
    }
    for (int k = int(random() % 50); k > 0; --k) {
      const QString text = QStringLiteral("only here %1").arg(k);
      before[text] = target.Intern(text);
    }
    const size_t targetTexts = target.Count();
    const std::vector<TTextPool::TId> renamed = target.InternAllFrom(source);
    ASSERT_EQ(renamed.size(), source.Count());
    EXPECT_EQ(renamed[TTextPool::EmptyId], TTextPool::EmptyId);
    std::set<TTextPool::TId> distinct;
    size_t added = 0;
    for (TTextPool::TId id = 1; id < source.Count(); ++id) {
      ASSERT_EQ(target.Text(renamed[id]), source.Text(id));
      const auto found = before.find(source.String(id));
      if (found != before.end())
        ASSERT_EQ(renamed[id], found->second);
      else
        ++added;
      distinct.insert(renamed[id]);
    }
    EXPECT_EQ(distinct.size(), source.Count() - 1);
    EXPECT_EQ(target.Count(), targetTexts + added);
  }
}

TEST(TextPool, BytesMeetTheTextsTheyDecodeTo) {
  TTextPool pool;
  // Every byte alone, and pairs around the bytes that decode beyond Latin-1.
  for (int b = 0; b < 256; ++b) {
    const char byte = char(b);
    const QString text = DecodeWindows1252(QByteArrayView(&byte, 1));
    const auto fromText = pool.Intern(text);
    EXPECT_EQ(pool.InternWindows1252(&byte, 1), fromText) << b;
    EXPECT_EQ(pool.Text(fromText), text) << b;
  }
  const QByteArray bytes = "\x80 5\xB5s \x93q\x94 \x81\x8D\x8F\x90\x9D \xFF";
  const auto fromBytes = pool.InternWindows1252(bytes.data(), size_t(bytes.size()));
  EXPECT_EQ(pool.Text(fromBytes), DecodeWindows1252(bytes));
  EXPECT_EQ(pool.Intern(DecodeWindows1252(bytes)), fromBytes);
  // A text outside the code page never meets any bytes.
  const auto foreign = pool.Intern(u"\u20AC\u4E2D");
  EXPECT_NE(foreign, pool.InternWindows1252("\x80?", 2));
}

// Texts of every length up to 24 from a few bytes, ASCII and beyond, so that many are equal
// and many differ in one byte anywhere in the words the pool hashes and compares: from bytes
// and from their decoded text alike, equal texts meet and different ones do not.
TEST(TextPool, BytesAndTextsMeetAtEveryLengthAndPlace) {
  TTextPool pool;
  std::mt19937 random(1252);
  const char alphabet[] = {'a', 'b', ' ', '\x80', '\xE9', '\x9F', '\0'};
  std::map<QByteArray, TTextPool::TId> seen;
  for (int n = 0; n < 20000; ++n) {
    QByteArray bytes;
    for (int k = int(random() % 25u); k > 0; --k) bytes += alphabet[random() % (n % 2 ? 2u : sizeof alphabet)];
    const QString text = DecodeWindows1252(bytes);
    const auto id = n % 3 ? pool.InternWindows1252(bytes.data(), size_t(bytes.size())) : pool.Intern(text);
    ASSERT_EQ(pool.Text(id), text);
    const auto [place, fresh] = seen.emplace(bytes, id);
    ASSERT_EQ(place->second, id) << "a text met a different id";
    ASSERT_EQ(pool.InternWindows1252(bytes.data(), size_t(bytes.size())), id);
    ASSERT_EQ(pool.Intern(text), id);
  }
  EXPECT_EQ(pool.Count(), seen.size() + (seen.count(QByteArray()) ? 0 : 1));
  EXPECT_GT(seen.size(), 10000u);
}

// Many texts, long and short: each keeps its id and its characters while the pool grows.
TEST(TextPool, TextsStayPutWhileThePoolGrows) {
  TTextPool pool;
  QRandomGenerator random(11);
  std::vector<QString> texts;
  std::vector<TTextPool::TId> ids;
  std::vector<const QChar *> places;
  for (int i = 0; i < 60000; ++i) {
    QString text = QString::number(i, 36);
    if (i % 5000 == 0) text += QString(int(random.bounded(300000)), QChar(u'a' + i % 26));  // beyond a block
    texts.push_back(text);
    ids.push_back(pool.Intern(text));
    places.push_back(pool.Text(ids.back()).data());
  }
  EXPECT_EQ(pool.Count(), texts.size() + 1);
  for (size_t i = 0; i < texts.size(); ++i) {
    ASSERT_EQ(pool.Intern(texts[i]), ids[i]) << i;
    ASSERT_EQ(pool.Text(ids[i]), texts[i]) << i;
    ASSERT_EQ(pool.Text(ids[i]).data(), places[i]) << i;
  }
  const TTextPool small;
  EXPECT_EQ(small.BlockBytes(), 0u);
  EXPECT_GT(pool.BlockBytes(), 60000u * 2);
}

// ---- The table over the pool

class TableStoreTest : public ::testing::Test {
protected:
  QString Write(const QByteArray &csv) { return Dir.Write(QStringLiteral("t.csv"), csv); }
  TTempDir Dir;
};

TEST_F(TableStoreTest, EqualValuesAnywhereInTheTableShareOneText) {
  TCommaSeparatedValues table;
  table.LoadFromFile(Write("A,B,C\r\nYes,No,8\r\nNo,\"Yes\",8\r\n\"8\",Yes,\r\n"));
  const auto id = [&](int f, int r) { return table.ValueId(f, r); };
  EXPECT_EQ(id(0, 0), id(1, 1));
  EXPECT_EQ(id(0, 0), id(1, 2));
  EXPECT_EQ(id(1, 0), id(0, 1));
  EXPECT_EQ(id(2, 0), id(0, 2));
  EXPECT_EQ(id(2, 2), TTextPool::EmptyId);
  EXPECT_EQ(table.Pool()->Count(), 4u);  // "", "Yes", "No", "8"
  EXPECT_EQ(table.Value(1, 1), QStringLiteral("Yes"));
  EXPECT_EQ(table.FieldValueIds(2), (std::vector<TTextPool::TId>{id(2, 0), id(2, 1), id(2, 2)}));
}

// A new load starts a new pool: the old one, with every text of the old file, goes as soon as
// nobody holds it, while a holder keeps it whole.
TEST_F(TableStoreTest, ATableLoadedAgainLetsItsOldTextsGo) {
  QByteArray big = "Name,Value\r\n";
  for (int i = 0; i < 20000; ++i) big += "device-" + QByteArray::number(i) + "," + QByteArray::number(i % 7) + "\r\n";
  const QString bigFile = Dir.Write(QStringLiteral("big.csv"), big);
  const QString smallFile = Dir.Write(QStringLiteral("small.csv"), "Name,Value\r\nx,1\r\n");

  TCommaSeparatedValues table;
  table.LoadFromFile(bigFile);
  std::weak_ptr<TTextPool> first = table.Pool();
  std::shared_ptr<TTextPool> held = table.Pool();
  const auto id = table.ValueId(0, 19999);
  table.LoadFromFile(smallFile);
  ASSERT_FALSE(first.expired());
  EXPECT_EQ(held->Text(id), QStringLiteral("device-19999"));  // still whole for its holder
  held.reset();
  EXPECT_TRUE(first.expired());
  EXPECT_EQ(table.Pool()->Count(), 3u);
  EXPECT_EQ(table.Value(0, 0), QStringLiteral("x"));

  table.LoadFromFile(bigFile);
  first = table.Pool();
  table.LoadFromFile(bigFile);
  EXPECT_TRUE(first.expired());
  EXPECT_EQ(table.Value(0, 19999), QStringLiteral("device-19999"));
  EXPECT_EQ(table.Value(1, 19998), QStringLiteral("6"));
  // A missing file empties the table and lets the old texts go too.
  first = table.Pool();
  EXPECT_THROW(table.LoadFromFile(Dir.File(QStringLiteral("none.csv"))), ERangeError);
  EXPECT_TRUE(first.expired());
}

// The simple rule: the first record from `from` on whose value is longest; -1 if all empty.
int32_t FirstLongestByScan(const TCommaSeparatedValues &table, int32_t field, int32_t from) {
  int32_t best = -1;
  qsizetype length = 0;
  for (int32_t r = std::max(from, 0); r < table.RecordCount(); ++r)
    if (table.Value(field, r).size() > length) {
      length = table.Value(field, r).size();
      best = r;
    }
  return best;
}

// Where each field's longest value stands is kept through loads, record and field deletions;
// it must always be what a scan finds. Values of few lengths, so that many records share the
// longest one and the listed ones run out.
TEST_F(TableStoreTest, TheFirstLongestValueIsWhatAScanFinds) {
  QRandomGenerator random(2012);
  for (int round = 0; round < 300; ++round) {
    const int fields = 1 + int(random.bounded(4));
    const int records = int(random.bounded(60));
    const int longPercent = int(random.bounded(101));
    QByteArray csv;
    for (int f = 0; f < fields; ++f) csv += (f ? "," : "") + QByteArray("F") + QByteArray::number(f);
    csv += "\r\n";
    for (int r = 0; r < records; ++r) {
      csv += "k" + QByteArray::number(r);  // the first field is never blank, so no line is
      for (int f = 1; f < fields; ++f) {
        const int kind = int(random.bounded(100));
        csv += "," + (kind < longPercent ? QByteArray("long") : kind % 3 ? QByteArray("ab") : QByteArray());
      }
      csv += "\r\n";
    }
    TCommaSeparatedValues table;
    table.LoadFromFile(Write(csv));
    ASSERT_EQ(table.RecordCount(), records);
    for (int step = 0; step < 8; ++step) {
      for (int32_t f = 0; f < table.FieldCount(); ++f)
        for (int32_t from : {0, 1, 2, int32_t(random.bounded(64))})
          ASSERT_EQ(table.FirstLongestRecord(f, from), FirstLongestByScan(table, f, from))
              << "round " << round << ", step " << step << ", field " << f << ", from " << from << "\n"
              << csv.toStdString();
      if (table.RecordCount() == 0) break;
      switch (random.bounded(3)) {
      case 0:
        table.DeleteRecord(int32_t(random.bounded(table.RecordCount())));
        break;
      case 1: {
        std::vector<int32_t> doomed;
        for (int32_t r = 0; r < table.RecordCount(); ++r)
          if (random.bounded(100) < 40) doomed.push_back(r);
        table.DeleteRecords(doomed);
        break;
      }
      default:
        if (table.FieldCount() > 1) table.DeleteField(int32_t(random.bounded(table.FieldCount())));
      }
    }
  }
}

// Splitting the file's bytes gives what decoding each line and splitting the text gives.
TEST_F(TableStoreTest, ValuesSplitFromBytesEqualTheLineCodecOnDecodedText) {
  const char alphabet[] = {',', ',',    '"',    '"',    ' ',    ' ',    '\t',   'a',
                           'b', '\x01', '\x80', '\x93', '\xE9', '\xFF', '\x9D', '\r'};
  QRandomGenerator random(1252);
  for (int round = 0; round < 400; ++round) {
    QByteArray csv = "A,B,C,D\n";
    QList<QStringList> expected;
    for (int lines = int(random.bounded(6)); lines > 0; --lines) {
      QByteArray bytes;
      for (int n = int(random.bounded(24)); n > 0; --n) bytes += alphabet[random.bounded(int(sizeof alphabet))];
      csv += bytes + "\n";
      const QString line = Trim(DecodeWindows1252(bytes).remove(u'\r'));
      if (line.isEmpty()) continue;
      TStringList values;
      SplitCsvLine(line, values);
      QStringList record = values.Items().mid(0, 4);
      while (record.size() < 4) record.append(QString());
      expected.append(record);
    }
    TCommaSeparatedValues table;
    table.LoadFromFile(Write(csv));
    ASSERT_EQ(table.RecordCount(), expected.size()) << csv.toStdString();
    for (int32_t r = 0; r < table.RecordCount(); ++r)
      for (int32_t f = 0; f < 4; ++f)
        ASSERT_EQ(table.Value(f, r), expected[r][f]) << "record " << r << ", field " << f << "\n" << csv.toStdString();
  }
}

}  // namespace
