// Trimming, ASCII upper-casing, the blank test and the caseless search.
#include "QtPrinters.h"
#include "TextRules.h"

#include <gtest/gtest.h>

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
      {"\x7f" "a", "\x7f" "a"},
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

// The caseless search must answer exactly as upper-casing both texts and searching would.
TEST(TextRules, IndexOfIgnoringAsciiCaseAgreesWithSearchingUpperCasedCopies) {
  struct TCase {
    const char *Name;
    QString Text, Search;
    qsizetype From;
    qsizetype Expected;
  };
  const TCase cases[] = {
      {"found at start", "Vdd 3.3V", "vdd", 0, 0},
      {"found later", "pic18f46k22", "K22", 0, 8},
      {"from skips an earlier match", "can can", "CAN", 1, 4},
      {"absent", "USB", "usb2", 0, -1},
      {"letters beyond a-z keep their case", QString::fromUtf16(u"\u00e9T\u00e9"), QString::fromUtf16(u"\u00c9"), 0, -1},
      {"same letter beyond a-z", QString::fromUtf16(u"x\u00e9"), QString::fromUtf16(u"\u00e9"), 0, 1},
      {"empty search at from", "abc", "", 2, 2},
      {"empty search at the end", "abc", "", 3, 3},
      {"from past the end", "abc", "", 4, -1},
      {"negative from counts from the end", "abab", "AB", -2, 2},
      {"from before the start", "abab", "AB", -9, -1},
      {"search longer than text", "ab", "abc", 0, -1},
      {"empty text", "", "a", 0, -1},
      {"symbols next to letters", "[a]{b}", "A]{", 0, 1},
  };
  for (const TCase &c : cases) {
    EXPECT_EQ(IndexOfIgnoringAsciiCase(c.Text, c.Search, c.From), c.Expected) << c.Name;
    EXPECT_EQ(UpperCase(c.Text).indexOf(UpperCase(c.Search), c.From), c.Expected) << c.Name << " (reference)";
  }
}

}  // namespace
