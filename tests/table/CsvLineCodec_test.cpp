// The CSV line codec: splitting a line into values and joining values into a line.
#include "CsvSplit.h"
#include "QelLists.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

QStringList Split(const QString &line) {
  TStringList values;
  values.Add("left over from before");
  SplitCsvLine(line, values);
  return values.Items();
}

QString Join(const QStringList &values) { return JoinCsvLine(TStringList(values)); }

std::string Show(const QString &text) {
  std::string out;
  for (QChar c : text) {
    if (c.unicode() < 32 || c.unicode() > 126) {
      char buffer[12];
      std::snprintf(buffer, sizeof buffer, "\\u%04X", c.unicode());
      out += buffer;
    } else {
      out += char(c.unicode());
    }
  }
  return "[" + out + "]";
}

std::string Show(const QStringList &values) {
  std::string out = "{";
  for (const QString &v : values) out += Show(v) + " ";
  return out + "}";
}

struct TSplitCase {
  QString Line;
  QStringList Values;
};

void CheckSplits(const std::vector<TSplitCase> &cases) {
  for (const TSplitCase &c : cases)
    EXPECT_EQ(Split(c.Line), c.Values) << "line " << Show(c.Line) << " gave " << Show(Split(c.Line));
}

TEST(CsvLineCodec, SplitWorkedExamples) {
  CheckSplits({
      {"a,b,c", {"a", "b", "c"}},
      {"  a , b ,c  ", {"a", "b", "c"}},
      {"a b , c d ", {"a b", "c d"}},
      {"\"a,b\",c", {"a,b", "c"}},
      {"\"a \"\"b\"\" c\",d", {"a \"b\" c", "d"}},
      {"x\"\"y", {"x\"y"}},
      {"\"\"", {"\""}},
      {"a,\"\",b", {"a", "\"", "b"}},
      {"\"\"\"\"", {"\"\""}},
      {"\"\"\"x\"", {"\"x"}},
      {"ab\"c,d\"e", {"abc,de"}},
      {"\"a\"b\"c\"", {"abc"}},
      {"\"ab\" x", {"ab x"}},
      {"\"ab\" ,c", {"ab", "c"}},
      {" \"  a  \" ,b", {"  a  ", "b"}},
      {"a,", {"a", ""}},
      {"a, ", {"a", ""}},
      {",", {"", ""}},
      {",,", {"", "", ""}},
      {"a,,b", {"a", "", "b"}},
      {"  ,a", {"", "a"}},
      {"a,\"x,y", {"a", "x,y"}},
      {"a,\"", {"a"}},
      {"\"", {}},
      {"", {}},
      {"   ", {}},
      {" \t \t", {}},
  });
}

TEST(CsvLineCodec, SplitBlanksAndTabs) {
  CheckSplits({
      {"\ta\t,\tb\t", {"a", "b"}},
      {"a\tb , c", {"a\tb", "c"}},
      {"a \t b,c", {"a \t b", "c"}},  // a run of blanks inside a field is kept whole
      {"a  \t ,b", {"a", "b"}},       // and dropped whole at the field's end
      {"a\t\t", {"a"}},
      {"\t,\t", {"", ""}},
      {"a,\t", {"a", ""}},
      {"\" a \",b", {" a ", "b"}},
      {"\"\ta\t\"", {"\ta\t"}},
      {"a\" \"b", {"a b"}},        // a quoted blank in the middle of a field
      {"\"a\"  \"b\"", {"a  b"}},  // blanks between two quoted stretches stay
      {"\"a\"  ", {"a"}},
      {"a , \"b\" , c", {"a", "b", "c"}},
      {"x \"\" y", {"x \" y"}},
      {"\"a, b \" , c ", {"a, b ", "c"}},
  });
}

TEST(CsvLineCodec, SplitQuotes) {
  CheckSplits({
      {"\"\"\"\"\"\"", {"\"\"\""}},
      {"\"a\"\"", {"a\""}},  // the doubled quote keeps the stretch open
      {"\" \"\"", {" \""}},
      {"\"\",", {"\"", ""}},
      {"\",", {","}},
      {"a,\"b, c ", {"a", "b, c "}},  // unclosed: the rest of the line, blanks too
      {"a,\"b,\"", {"a", "b,"}},
      {"a,b\"", {"a", "b"}},  // a quote at the very end opens nothing visible
      {"a,\"\"\"", {"a", "\""}},
      {"\"a\",\"", {"a"}},
      {",\"", {""}},
  });
}

TEST(CsvLineCodec, SplitKeepsOtherCharactersAsContent) {
  const QString nul(QChar(0));
  CheckSplits({
      {"\x01"
       "a,b\x01",
       {"\x01"
        "a",
        "b\x01"}},  // control characters at the ends are not trimmed
      {"\x01,\x02", {"\x01", "\x02"}},
      {"a,\x01", {"a", "\x01"}},
      {"a, \x01 ", {"a", "\x01"}},
      {"\x01", {}},  // but a line of them is blank
      {"\x1f\x01 \t", {}},
      {"a" + nul + "b," + nul, {"a" + nul + "b", nul}},
      {"a\rb,c\nd", {"a\rb", "c\nd"}},
      {"\"a\r\nb\",c", {"a\r\nb", "c"}},
      {QString::fromUtf16(u"\u00E9t\u00E9,\U0001F600 x,\u4E2D"),
       {QString::fromUtf16(u"\u00E9t\u00E9"), QString::fromUtf16(u"\U0001F600 x"), QString::fromUtf16(u"\u4E2D")}},
      {QString::fromUtf16(u"\u00A0a\u00A0,b"),
       {QString::fromUtf16(u"\u00A0a\u00A0"), "b"}},  // no-break space is no blank
      {"a;b,c|d", {"a;b", "c|d"}},
  });
}

TEST(CsvLineCodec, JoinWorkedExamplesAndQuoting) {
  struct TCase {
    QStringList Values;
    QString Line;
  };
  const TCase cases[] = {
      {{"a", "b"}, "a,b"},
      {{"a b", "c"}, "\"a b\",c"},
      {{"x,y"}, "\"x,y\""},
      {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
      {{"  x  ", "y"}, "\"  x  \",y"},
      {{"", "a", ""}, ",a,"},
      {{"", ""}, ","},
      {{""}, ""},
      {{}, ""},
      {{"\""}, "\"\"\"\""},
      {{"a\tb"}, "\"a\tb\""},
      {{"a\rb"}, "\"a\rb\""},
      {{"a\nb"}, "\"a\nb\""},
      {{"\x01"
        "a\x1f"},
       "\x01"
       "a\x1f"},
      {{"a;b", QString::fromUtf16(u"\u00E9\u00A0")}, QString::fromUtf16(u"a;b,\u00E9\u00A0")},
      {{"", "", ""}, ",,"},
  };
  for (const TCase &c : cases) EXPECT_EQ(Join(c.Values), c.Line) << Show(c.Values);
}

// What a joined and split list comes back as.
QStringList AfterRoundTrip(const QStringList &values) {
  auto onlyLoneControls = [](const QString &v) {
    for (QChar c : v)
      if (c.unicode() >= 32 || c == u'\t' || c == u'\r' || c == u'\n') return false;
    return true;  // the empty text too
  };
  if (values.size() == 1 && onlyLoneControls(values[0])) return {};
  QStringList expected;
  for (const QString &v : values) {
    const bool onlyQuotes = !v.isEmpty() && v.count(u'"') == v.size();
    expected.append(onlyQuotes ? v + u'"' : v);
  }
  return expected;
}

TEST(CsvLineCodec, JoinThenSplitGivesTheValuesBack) {
  const QString alphabet = QString::fromUtf16(
      u"\"\",,  \t\r\n\x01\x1f\x7f"
      u"abcXYZ09.-\u00E9\u20AC\u4E2D\u00A0");
  const QString emoji = QString::fromUtf16(u"\U0001F600");
  std::mt19937 random(1252);
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  int exceptions = 0;
  for (int round = 0; round < 20000; ++round) {
    QStringList values;
    const int count = pick(4) == 0 ? 1 : pick(7);
    for (int k = 0; k < count; ++k) {
      QString v;
      const int kind = pick(10);
      const int length = pick(9);
      for (int i = 0; i < length; ++i) {
        if (kind == 0)
          v += u'"';  // quotes only
        else if (kind == 1)
          v += QChar(char16_t(pick(4) == 0 ? 0 : 1 + pick(8)));  // bare controls
        else if (kind == 2)
          v += alphabet.mid(0, 9)[pick(9)];  // syntax characters only
        else if (pick(30) == 0)
          v += emoji;
        else
          v += alphabet[pick(alphabet.size())];
      }
      values.append(v);
    }
    const QString line = Join(values);
    const QStringList expected = AfterRoundTrip(values);
    if (expected != values) ++exceptions;
    ASSERT_EQ(Split(line), expected) << "values " << Show(values) << " line " << Show(line);
  }
  EXPECT_GT(exceptions, 100);  // both exceptions were exercised
}

// The field syntax walked unit by unit over the whole line, in one state machine, as the
// splitter did before it read fields without quotes straight from the line: the splitter
// must give the same values for UTF-16 lines and for 8-bit lines alike.
template <class Unit>
std::vector<std::basic_string<Unit>> WalkedValues(const std::basic_string<Unit> &line) {
  const auto blank = [](Unit c) { return c == Unit(' ') || c == Unit('\t'); };
  size_t first = 0, last = line.size();
  while (first < last && static_cast<unsigned>(line[first]) <= 32u) ++first;
  while (last > first && static_cast<unsigned>(line[last - 1]) <= 32u) --last;
  std::vector<std::basic_string<Unit>> values;
  if (first == last) return values;
  std::basic_string<Unit> field;
  bool inQuotes = false, fieldStarted = false;
  for (size_t i = 0; i < line.size();) {
    const Unit c = line[i];
    if (c == Unit(',') && !inQuotes) {
      values.push_back(field);
      field.clear();
      fieldStarted = false;
      ++i;
    } else if (c == Unit('"')) {
      if (i + 1 < line.size() && line[i + 1] == Unit('"')) {
        field += c;
        i += 2;
      } else {
        inQuotes = !inQuotes;
        ++i;
      }
      fieldStarted = true;
    } else if (inQuotes || !blank(c)) {
      field += c;
      fieldStarted = true;
      ++i;
    } else {
      size_t runEnd = i;
      while (runEnd < line.size() && blank(line[runEnd])) ++runEnd;
      if (fieldStarted && runEnd < line.size() && line[runEnd] != Unit(',')) field += line.substr(i, runEnd - i);
      i = runEnd;
    }
  }
  if (!field.empty() || line[last - 1] == Unit(',')) values.push_back(field);
  return values;
}

template <class Unit>
std::vector<std::basic_string<Unit>> SplitValues(const std::basic_string<Unit> &line) {
  std::vector<Unit> scratch(line.size() + 1);
  std::vector<std::basic_string<Unit>> values;
  CsvSplit::Split(line.data(), line.size(), scratch.data(),
                  [&](const Unit *value, size_t length) { values.emplace_back(value, length); });
  return values;
}

// Lines of up to 60 units from an alphabet heavy in commas, quotes and blanks, with bytes that
// differ from a comma or a quote in one bit, so that fields start and end anywhere in the
// eight-byte words the byte splitter reads.
TEST(CsvLineCodec, SplitGivesTheValuesOfTheUnitByUnitWalk) {
  const unsigned char alphabet[] = {',', ',',  ',',  '"',  '"',  ' ',  ' ',         '\t',       'a',  'b',  'x',  '-',
                                    '.', 0x01, 0x00, 0x0D, 0x2D, 0x2B, 0x22 ^ 0x80, ',' ^ 0x80, 0x23, 0xE9, 0x80, 0xFF};
  std::mt19937 random(44);
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  for (int round = 0; round < 20000; ++round) {
    std::string bytes;
    const bool fewQuotes = pick(2) == 0;
    for (int n = pick(61); n > 0; --n) {
      unsigned char c = alphabet[pick(int(sizeof alphabet))];
      if (fewQuotes && c == '"' && pick(4) != 0) c = 'q';
      bytes += char(c);
    }
    const auto walked = WalkedValues(bytes);
    ASSERT_EQ(SplitValues(bytes), walked) << "bytes " << Show(QString::fromLatin1(bytes));
    std::u16string units;
    for (char c : bytes)
      units += char16_t(static_cast<unsigned char>(c) == 0xFF ? 0x4E2D : static_cast<unsigned char>(c));
    ASSERT_EQ(SplitValues(units), WalkedValues(units)) << "units " << Show(QString::fromStdU16String(units));
  }
}

}  // namespace
