// One column's filter: how an input is read for a numeric and for a text column, which cells
// it passes, and the inputs it refuses with a reason.
#include "CellFilter.h"
#include "ColumnSort.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

constexpr bool kNumeric = true, kText = false;

struct TMatchCase {
  const char *Name;
  const char *Input;
  bool Numeric;
  const char *Cell;
  bool Expected;
};

TEST(CellFilter, MatchesCells) {
  const TMatchCase cases[] = {
      // Plain text: contained, a-z without case, both sides trimmed.
      {"contains", "usb", kText, "Full Speed USB", true},
      {"contains, absent", "usb", kText, "CAN", false},
      {"input trimmed", "  usb \t", kText, "USB", true},
      {"only a-z fold", "\xc3\xa9", kText, "\xc3\x89", false},
      {"plain text in a numeric column contains", "64", kNumeric, "64K", true},
      {"plain text in a numeric column, absent", "64", kNumeric, "128", false},
      // Numeric comparisons go by the value the sort gives a cell; no number counts as 0.
      {">= by value", ">=32", kNumeric, "128", true},
      {">= by value, not by text", ">=32", kNumeric, "4", false},
      {"a cell with a unit counts as 0", ">=32", kNumeric, "64K", false},
      {"no number counts as 0", "=0", kNumeric, "N/A", true},
      {"empty cell counts as 0", "<1", kNumeric, "", true},
      {"operand with exponent", "=1e3", kNumeric, "1000", true},
      {"cell trimmed before conversion", "=28", kNumeric, "  28 ", true},
      {"blank after the operator", ">= 28", kNumeric, "28", true},
      {"> excludes equal", ">28", kNumeric, "28", false},
      {"<", "<28", kNumeric, "20", true},
      {"<=", "<=28", kNumeric, "28", true},
      {"<> by value", "<>28", kNumeric, "28.0", false},
      {"!= by value", "!=28", kNumeric, "40", true},
      {"negative", "<0", kNumeric, "-5", true},
      // Text comparisons: trimmed, upper-cased, code unit by code unit.
      {"text =", "=no", kText, " No ", true},
      {"text = is whole", "=no", kText, "None", false},
      {"text > is by code units", ">9", kText, "10", false},
      {"text < is by code units", "<9", kText, "10", true},
      {"text prefix is smaller", "<abc", kText, "ab", true},
      {"text = with nothing: empty cells", "=", kText, "  ", true},
      {"text = with nothing: other cells", "=", kText, "x", false},
      {"text <> with nothing: non-empty cells", "<>", kText, "x", true},
      // Ranges, both ends included.
      {"numeric range inside", "18~40", kNumeric, "28", true},
      {"numeric range lower end", "18~40", kNumeric, "18", true},
      {"numeric range upper end", "18~40", kNumeric, "40", true},
      {"numeric range outside", "18~40", kNumeric, "64", false},
      {"range with ..", "18..40", kNumeric, "20", true},
      {"range with blanks", " 18 ~ 40 ", kNumeric, "40", true},
      {"decimal range with ..", "1.5..2.5", kNumeric, "2", true},
      {"reversed range shows nothing", "40~18", kNumeric, "28", false},
      {"text range", "b~d", kText, "Cat", true},
      {"text range upper end is whole text", "b~d", kText, "Dog", false},
      // Regular expressions, ignoring case, on the trimmed cell.
      {"pattern", "/^pic18f\\d+k/", kText, "PIC18F46K22", true},
      {"pattern, no match", "/^pic16/", kText, "PIC18F46K22", false},
      {"pattern anchors on the trimmed cell", "/^28$/", kNumeric, " 28 ", true},
      {"empty pattern matches all", "//", kText, "x", true},
      {"a lone slash is text", "/", kText, "UART/SPI", true},
      // Empty input passes everything.
      {"empty", "", kNumeric, "x", true},
      {"blanks only", " \t ", kText, "x", true},
  };
  for (const TMatchCase &c : cases) {
    TCellFilter filter(QString::fromUtf8(c.Input), c.Numeric);
    EXPECT_TRUE(filter.IsValid()) << c.Name << ": " << filter.Error().toStdString();
    EXPECT_EQ(filter.Matches(QString::fromUtf8(c.Cell)), c.Expected) << c.Name;
  }
}

struct TInvalidCase {
  const char *Name;
  QString Input;
  bool Numeric;
  const char *Reason;  // a part of the reason given
};

TEST(CellFilter, RefusesInputsThatAreNoFilterForTheColumnAndPassesEverything) {
  const TInvalidCase cases[] = {
      {"letters under a numeric column", ">=abc", kNumeric, "\"abc\" is not a number"},
      {"unit under a numeric column", "=64K", kNumeric, "\"64K\" is not a number"},
      {"operator alone under a numeric column", ">=", kNumeric, "A number is missing"},
      {"range without an upper end", "18~", kNumeric, "A number is missing"},
      {"range of words under a numeric column", "a..b", kNumeric, "\"a\" is not a number"},
      {"broken pattern", "/(ab/", kText, "Not a valid regular expression"},
      {"broken pattern names where", "/ab)/", kText, "(at character 3)"},
      {"long operand is shortened", QString(">") + QString(10000, u'x'), kNumeric, "is not a number"},
  };
  for (const TInvalidCase &c : cases) {
    TCellFilter filter(c.Input, c.Numeric);
    EXPECT_FALSE(filter.IsValid()) << c.Name;
    EXPECT_FALSE(filter.IsEmpty()) << c.Name;
    EXPECT_TRUE(filter.Error().contains(QString::fromUtf8(c.Reason))) << c.Name << ": " << filter.Error().toStdString();
    EXPECT_LT(filter.Error().size(), 200) << c.Name;
    EXPECT_TRUE(filter.Matches(QStringLiteral("anything"))) << c.Name;
  }
  // The same inputs are fine where the column compares texts.
  EXPECT_TRUE(TCellFilter(QStringLiteral(">=abc"), kText).IsValid());
  EXPECT_TRUE(TCellFilter(QStringLiteral("=64K"), kText).IsValid());
}

// A range keeps exactly what ">=" its first value and "<=" its second keep together, and "<>"
// exactly what "=" does not.
TEST(CellFilter, RangeAndNegationAgreeWithTheirParts) {
  const QStringList cells = {"", "0", "5", "5.0", "17.9999", "18", "28", "40", "40.5", "64K", "-3", "abc", " B ", "c"};
  const QStringList bounds = {"0", "5", "18", "40", "-3", "b", "abc"};
  for (bool numeric : {kNumeric, kText})
    for (const QString &a : bounds)
      for (const QString &b : bounds) {
        TCellFilter range(a + "~" + b, numeric), dots(a + ".." + b, numeric);
        TCellFilter from(">=" + a, numeric), to("<=" + b, numeric);
        TCellFilter equal("=" + a, numeric), unequal("<>" + a, numeric);
        if (!from.IsValid() || !to.IsValid()) {
          EXPECT_FALSE(range.IsValid()) << a.toStdString() << "~" << b.toStdString();
          continue;
        }
        for (const QString &cell : cells) {
          const bool expected = from.Matches(cell) && to.Matches(cell);
          EXPECT_EQ(range.Matches(cell), expected) << a.toStdString() << "~" << b.toStdString() << " on " << cell.toStdString();
          EXPECT_EQ(dots.Matches(cell), expected) << a.toStdString() << ".." << b.toStdString();
          EXPECT_NE(unequal.Matches(cell), equal.Matches(cell)) << a.toStdString() << " on " << cell.toStdString();
        }
      }
}

// An expression that would backtrack for ever gives up on the first such cell and stops
// filtering, with the reason; nothing hangs.
TEST(CellFilter, PatternThatBacktracksForEverGivesUp) {
  TCellFilter filter(QStringLiteral("/(a+)+$/"), kText);
  ASSERT_TRUE(filter.IsValid());
  EXPECT_TRUE(filter.Matches(QStringLiteral("xaaa")));
  const QString hostile = QString(40, u'a') + u'!';
  EXPECT_TRUE(filter.Matches(hostile));  // gave up: passes
  EXPECT_FALSE(filter.IsValid());
  EXPECT_TRUE(filter.Error().contains(QStringLiteral("too long")));
  EXPECT_TRUE(filter.Matches(QStringLiteral("b")));  // filters nothing from now on
}

TEST(CellFilter, CellNumberIsTheSortsConversion) {
  EXPECT_EQ(CellNumber(u" 3.3 "), 3.3);
  EXPECT_EQ(CellNumber(u"1e3"), 1000.0);
  EXPECT_EQ(CellNumber(u"-5"), -5.0);
  for (const char16_t *zero : {u"1,5", u"64K", u"N/A", u"2.0-5.5", u"", u"+", u"1.2.3"})
    EXPECT_EQ(CellNumber(zero), 0.0) << QString::fromUtf16(zero).toStdString();
}

}  // namespace
