// Trimming, ASCII upper-casing, the caseless search, the blank test and the text order.
#include "TextRules.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TextRules, TrimRemovesExactlyTheCodesUpTo32AtBothEnds) {
  for (int code = 0; code <= 0xFFFF; ++code) {
    const QChar ch = QChar(char16_t(code));
    const QString text = QString(ch) + QStringLiteral("x y") + QString(ch);
    const QString expected = code <= 32 ? QStringLiteral("x y") : text;
    ASSERT_EQ(Trim(text), expected) << "code " << code;
    ASSERT_EQ(TrimView(text).toString(), expected) << "code " << code;
  }
}

TEST(TextRules, TrimCases) {
  struct TCase {
    QString Text, Expected;
  };
  const TCase cases[] = {
      {"", ""},
      {"   ", ""},
      {QString(QChar(0)) + "\x01\t\r\n\x1f ", ""},
      {"  a  b  ", "a  b"},
      {QString(QChar(0)) + "a" + QChar(0), "a"},
      {"!a!", "!a!"},
      {"\x7f"
       "a",
       "\x7f"
       "a"},
      {QString::fromUtf16(u"\u00A0a\u00A0"), QString::fromUtf16(u"\u00A0a\u00A0")},
      {QString::fromUtf16(u"\u3000a"), QString::fromUtf16(u"\u3000a")},
      {"\ta\tb\t", "a\tb"},
  };
  for (const TCase &c : cases) {
    EXPECT_EQ(Trim(c.Text), c.Expected) << c.Text.toStdString();
    EXPECT_EQ(TrimView(c.Text), c.Expected) << c.Text.toStdString();
    EXPECT_EQ(IsBlank(c.Text), c.Expected.isEmpty()) << c.Text.toStdString();
  }
}

TEST(TextRules, UpperCaseMapsOnlyAsciiLetters) {
  for (int code = 0; code <= 0xFFFF; ++code) {
    const QString text = QString(QChar(char16_t(code)));
    const char16_t expected = code >= 'a' && code <= 'z' ? char16_t(code - 32) : char16_t(code);
    const QString upper = UpperCase(text);
    ASSERT_EQ(upper.size(), 1) << "code " << code;
    ASSERT_EQ(upper[0].unicode(), expected) << "code " << code;
  }
  EXPECT_EQ(UpperCase(QString::fromUtf16(u"vdd \u00e9t\u00e9 stra\u00dfe 3.3v")),
            QString::fromUtf16(u"VDD \u00e9T\u00e9 STRA\u00dfE 3.3V"));
  EXPECT_EQ(UpperCase(QString()), QString());
}

TEST(TextRules, IndexOfIgnoringAsciiCaseCases) {
  struct TCase {
    const char *Name;
    QString Text, Search;
    qsizetype From, Expected;
  };
  const TCase cases[] = {
      {"exact", "abc", "abc", 0, 0},
      {"lower search in upper text", "xABCx", "abc", 0, 1},
      {"mixed cases on both sides", "aBcAbC", "AbC", 1, 3},
      {"the first of several", "ab ab ab", "AB", 0, 0},
      {"at or after from", "ab ab ab", "ab", 1, 3},
      {"starting exactly at from", "ab ab ab", "ab", 3, 3},
      {"not found", "abc", "zz", 0, -1},
      {"longer than the text", "ab", "abc", 0, -1},
      {"longer than the rest after from", "abcab", "abc", 3, -1},
      {"only a to z fold: a-umlaut", QString::fromUtf16(u"\u00C4xa\u00E4"), QString::fromUtf16(u"\u00E4"), 0, 3},
      {"only a to z fold: dotless i", QString::fromUtf16(u"I\u0131i"), QString::fromUtf16(u"\u0131"), 0, 1},
      {"only a to z fold: long s", QString::fromUtf16(u"\u017Fs"), "S", 0, 1},
      {"signs are compared exactly", "[a}{A}", "{a}", 0, 3},
      {"line ends count as two", "ab\r\ncd\r\nCD", "cD", 0, 4},
      {"surrogate pairs match whole", QString::fromUtf16(u"a\U0001F600b"), QString::fromUtf16(u"\U0001F600B"), 0, 1},
      {"empty search at from", "abc", "", 2, 2},
      {"empty search at the end", "abc", "", 3, 3},
      {"empty search in an empty text", "", "", 0, 0},
      {"from at the end", "abc", "c", 3, -1},
      {"from past the end", "abc", "c", 4, -1},
      {"negative from counts from the end", "abab", "AB", -2, 2},
      {"negative from before the start", "abab", "ab", -5, -1},
      {"empty text", "", "a", 0, -1},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(IndexOfIgnoringAsciiCase(c.Text, c.Search, c.From), c.Expected);
    // QString::indexOf answers a start before the text's beginning unevenly (at times as if
    // from 0); the caseless search finds nothing there, and no caller starts there.
    if (c.From >= -c.Text.size()) {
      EXPECT_EQ(UpperCase(c.Text).indexOf(UpperCase(c.Search), c.From), c.Expected) << "the simple rule";
    }
  }
}

// Every text of up to three and search of up to two code units from a small alphabet, from
// every start in the text or past its end: the same answer as the simple rule.
TEST(TextRules, IndexOfIgnoringAsciiCaseAgreesWithUpperCasingBoth) {
  const char16_t alphabet[] = {u'a', u'A', u'z', u'Z', u'@', u'[', u'`', u'{', 0xE4, 0xC4};
  std::vector<QString> texts{QString()};
  for (size_t begin = 0, length = 1; length <= 3; ++length) {
    const size_t end = texts.size();
    for (size_t i = begin; i < end; ++i)
      for (char16_t c : alphabet) texts.push_back(texts[i] + QChar(c));
    begin = end;
  }
  const std::vector<QString> searches(texts.begin(), texts.begin() + 1 + 10 + 100);  // up to two
  for (const QString &text : texts) {
    const QString upperText = UpperCase(text);
    for (const QString &search : searches)
      for (qsizetype from = -text.size(); from <= text.size() + 1; ++from)
        ASSERT_EQ(IndexOfIgnoringAsciiCase(text, search, from), upperText.indexOf(UpperCase(search), from))
            << text.toStdString() << " / " << search.toStdString() << " from " << from;
  }
}

// The codes trimming takes away, for 16-bit units and for the bytes of an 8-bit line alike; the
// blanks around a CSV field are the space and the tab only.
TEST(TextRules, TrimmedCodesAndCsvBlanks) {
  for (int code = 0; code <= 0xFFFF; ++code) ASSERT_EQ(IsTrimmedCode(char16_t(code)), code <= 32) << code;
  for (int byte = -128; byte <= 127; ++byte)
    ASSERT_EQ(IsTrimmedCode(char(byte)), byte >= 0 && byte <= 32) << byte;  // 0x80 and up are characters
  for (int code = 0; code <= 0xFFFF; ++code)
    ASSERT_EQ(IsSpaceOrTab(char16_t(code)), code == ' ' || code == '\t') << code;
  EXPECT_TRUE(IsSpaceOrTab('\t'));
  EXPECT_FALSE(IsSpaceOrTab('\r'));
}

// A text's key is the text trimmed and upper-cased; keys compare code unit by code unit as
// unsigned numbers, the shorter first where one begins the other. Every pair of keys of up to
// nine units from a small alphabet (past the four units compared at a time, with units whose
// order as signed numbers would differ) against the plain comparison of the code units.
TEST(TextRules, TextKeysCompareAsTheirCodeUnits) {
  struct TCase {
    QString Text, Key;
  };
  const TCase cases[] = {{"  Full speed\t", "FULL SPEED"}, {"", ""}, {" \r\n ", ""}, {"a\u00e9z", "A\u00e9Z"}};
  for (const TCase &c : cases) {
    EXPECT_EQ(TextKey(c.Text), c.Key);
    QString keys = "x";
    AppendTextKey(keys, c.Text);
    EXPECT_EQ(keys, "x" + c.Key);
  }
  const char16_t alphabet[] = {u'A', u'B', 0x7FFF, 0x8000, 0xFFFF};
  std::vector<QString> keys{QString()};
  for (int length = 1; length <= 9; ++length)
    for (int variant = 0; variant < 12; ++variant) {
      QString key;
      for (int i = 0; i < length; ++i) key += QChar(alphabet[(variant * 7 + i * (variant % 3 + 1)) % 5]);
      keys.push_back(key);
      keys.push_back(key.left(length - 1) + QChar(alphabet[(variant + 1) % 5]));
    }
  for (const QString &a : keys)
    for (const QString &b : keys) {
      const std::u16string x(reinterpret_cast<const char16_t *>(a.utf16()), size_t(a.size()));
      const std::u16string y(reinterpret_cast<const char16_t *>(b.utf16()), size_t(b.size()));
      const int expected = x < y ? -1 : x > y ? 1 : 0;
      ASSERT_EQ(CompareTextKeys(a, b), expected) << a.size() << " / " << b.size();
    }
}

}  // namespace
