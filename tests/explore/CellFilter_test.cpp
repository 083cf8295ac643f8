// One column's filter: how an input is read for a numeric and for a text column, which cells
// it passes, and the inputs it refuses with a reason.
#include "CellFilter.h"
#include "ColumnSort.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <vector>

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
      // Numeric comparisons go by the value the sort gives a cell; a cell that is no number
      // passes none of them.
      {">= by value", ">=32", kNumeric, "128", true},
      {">= by value, not by text", ">=32", kNumeric, "4", false},
      {"a cell with a unit is no number", ">=32", kNumeric, "64K", false},
      {"a cell with a unit is not below either", "<100", kNumeric, "64K", false},
      {"no number is not 0", "=0", kNumeric, "N/A", false},
      {"an empty cell is not below 1", "<1", kNumeric, "", false},
      {"no number is not unequal either", "<>28", kNumeric, "N/A", false},
      {"a number cell is unequal", "<>28", kNumeric, "0", true},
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
      {"numeric range keeps no empty cell", "-1~1", kNumeric, "", false},
      {"numeric range keeps no text", "-1~1", kNumeric, "N/A", false},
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
      {"a range with two units", "8MHz~5V", kText, "The two ends are in different units"},
      {"unit under a numeric column", "=64K", kNumeric, "\"64K\" is not a number"},
      {"operator alone under a numeric column", ">=", kNumeric, "A number is missing"},
      {"range without an upper end", "18~", kNumeric, "A number is missing"},
      {"range of words under a numeric column", "a..b", kNumeric, "\"a\" is not a number"},
      {"broken pattern", "/(ab/", kText, "Not a valid regular expression"},
      {"broken pattern names where", "/ab)/", kText, "(at character 3)"},
      {"long operand is shortened", QString(">") + QString(10000, u'x'), kNumeric, "is not a number"},
      {"a quote left open", "\"full", kText, "A double quote is not closed"},
      {"a quote left open after an operator", "=\"N/A", kNumeric, "A double quote is not closed"},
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
// exactly what "=" does not, among the cells the comparison looks at: in a numeric column the
// cells that are numbers (the others pass neither).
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
          EXPECT_EQ(range.Matches(cell), expected)
              << a.toStdString() << "~" << b.toStdString() << " on " << cell.toStdString();
          EXPECT_EQ(dots.Matches(cell), expected) << a.toStdString() << ".." << b.toStdString();
          double value = 0;
          if (numeric && !IsNumberCell(cell, value))
            EXPECT_FALSE(unequal.Matches(cell) || equal.Matches(cell))
                << a.toStdString() << " on " << cell.toStdString();
          else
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

// The forms people type: alternatives, quotes, wildcards and the operator signs.
TEST(CellFilter, MatchesTheFormsPeopleType) {
  const TMatchCase cases[] = {
      // "|" separates alternatives; blanks around it do not count.
      {"either number", "=28|=40", kNumeric, "40", true},
      {"neither number", "=28|=40", kNumeric, "20", false},
      {"blanks around the bar", " =28 | =40 ", kNumeric, "28", true},
      {"either word", "USB|CAN", kText, "ECAN", true},
      {"either bound", "<8|>=64", kNumeric, "100", true},
      {"between the bounds", "<8|>=64", kNumeric, "10", false},
      {"a range or a value", "20~40|=100", kNumeric, "100", true},
      {"a bar inside an expression", "/^(usb|can)$/", kText, "can", true},
      {"an expression and a text", "/^x$/|usb", kText, "USB 2.0", true},
      {"an expression with an escaped slash", "/a\\/b|c/", kText, "A/B", true},
      // Quotes: a literal text, and a text operand in any column.
      {"a bar in quotes", "\"a|b\"", kText, "xa|bx", true},
      {"a bar in quotes is no alternative", "\"a|b\"", kText, "a", false},
      {"a doubled quote is one quote", "\"5\"\"\"", kText, "5\" disk", true},
      {"wildcards in quotes are literal", "\"k*2\"", kText, "K22", false},
      {"a quoted text compares texts in a numeric column", "=\"N/A\"", kNumeric, "n/a", true},
      {"a quoted text is whole", "=\"N/A\"", kNumeric, "N/A2", false},
      {"quoted nothing: the empty cells", "=\"\"", kNumeric, "  ", true},
      {"quoted nothing: not a number", "=\"\"", kNumeric, "0", false},
      {"not quoted nothing: every non-empty cell", "<>\"\"", kNumeric, "64K", true},
      {"not quoted nothing: no empty cell", "<>\"\"", kNumeric, "", false},
      {"a quoted number compares texts", "=\"8.0\"", kNumeric, "8", false},
      {"quoted operands make a text range", "\"a\"~\"c\"", kNumeric, "B", true},
      {"an operator in quotes is text", "\"=28\"", kText, "x=28", true},
      // Wildcards in a plain text.
      {"any run", "PIC18F*K22", kText, "PIC18F46K22", true},
      {"any run of nothing", "PIC18F*K22", kText, "PIC18FK22", true},
      {"any run in order", "PIC18F*K22", kText, "K22 PIC18F", false},
      {"any one", "QF?", kText, "QFN", true},
      {"any one needs one", "QFN?", kText, "QFN", false},
      {"any one in the middle", "f?k", kText, "F4K", true},
      {"a lone star", "*", kText, "", true},
      {"wildcards without regard to case", "pic*k?2", kNumeric, "PIC18F46K22", true},
      // The operator signs.
      {"at least sign",
       "\u2265"
       "32",
       kNumeric, "32", true},
      {"at most sign",
       "\u2264"
       "32",
       kNumeric, "33", false},
      {"not equal sign",
       "\u2260"
       "32",
       kNumeric, "33", true},
      {"not equal sign in a text column",
       "\u2260"
       "no",
       kText, "No", false},
  };
  for (const TMatchCase &c : cases) {
    TCellFilter filter(QString::fromUtf8(c.Input), c.Numeric);
    EXPECT_TRUE(filter.IsValid()) << c.Name << ": " << filter.Error().toStdString();
    EXPECT_EQ(filter.Matches(QString::fromUtf8(c.Cell)), c.Expected) << c.Name;
  }
}

// An input with alternatives passes exactly the cells that some alternative alone passes, and
// is valid exactly when each one is; with negations, ranges, quotes and expressions inside.
TEST(CellFilter, AlternativesAgreeWithTheUnionOfTheirParts) {
  const QStringList parts = {"=28",
                             "<>28",
                             "20~40",
                             "40~20",
                             "<8",
                             ">=64",
                             "=\"N/A\"",
                             "<>\"\"",
                             "\"a|b\"",
                             "usb",
                             "k*2",
                             "Q?N",
                             "/^(1|2)/",
                             "=b",
                             "b..d",
                             ">=abc",
                             "\u2265"
                             "40"};
  const QStringList cells = {"",    "0",   "5",   "8",   "20",  "28",  "28.0", "40",  "64", "100", "N/A",
                             "n/a", "64K", "USB", "QFN", "K22", "a|b", "B",    " c ", "d",  "1x",  "2.5"};
  for (bool numeric : {kNumeric, kText})
    for (const QString &a : parts)
      for (const QString &b : parts)
        for (const QString &joined : {a + "|" + b, a + " | " + b + "|" + a}) {
          TCellFilter either(joined, numeric), first(a, numeric), second(b, numeric);
          const std::string name = joined.toStdString() + (numeric ? " (numeric)" : " (text)");
          ASSERT_EQ(either.IsValid(), first.IsValid() && second.IsValid()) << name;
          if (!either.IsValid()) continue;
          for (const QString &cell : cells)
            EXPECT_EQ(either.Matches(cell), first.Matches(cell) || second.Matches(cell))
                << name << " on " << cell.toStdString();
        }
}

// Many "=" alternatives are looked up, not tried one by one; the lookup keeps exactly what the
// plain comparison keeps, which "<>" negates (among the cells it looks at).
TEST(CellFilter, ManyEqualitiesKeepWhatThePlainComparisonKeeps) {
  QStringList values = {"1e3", "-0", "\"x y\"", "\"N/A\"", "\"\""};
  for (int i = 0; i < 300; i += 3) values << QString::number(i * 0.5);
  QStringList cells = {"1000", "0", "X Y", "n/a", "", "x  y", "N/A ", "-0.0", "1E3", "abc", "1.5", "1.50"};
  for (int i = 0; i < 450; ++i) cells << QString::number(i / 3.0 - 1, 'g', 4);
  for (bool numeric : {kNumeric, kText}) {
    TCellFilter all("=" + values.join("|="), numeric);
    ASSERT_TRUE(all.IsValid()) << all.Error().toStdString();
    for (const QString &cell : cells) {
      bool expected = false;
      for (const QString &value : values) {
        double number = 0;
        const bool looked = !numeric || value.startsWith('"') || IsNumberCell(cell, number);
        expected = expected || (looked && !TCellFilter("<>" + value, numeric).Matches(cell));
      }
      EXPECT_EQ(all.Matches(cell), expected) << cell.toStdString() << (numeric ? " numeric" : " text");
    }
  }
}

struct TInvalidAlternativeCase {
  const char *Name;
  QString Input;
  bool Numeric;
  const char *Reason;
};

// An input with an invalid alternative is invalid, and its reason says which alternative.
TEST(CellFilter, AnInvalidAlternativeIsNamed) {
  const TInvalidAlternativeCase cases[] = {
      {"the second is no number", "=28|>=abc", kNumeric, "Alternative 2: \"abc\" is not a number"},
      {"each is invalid", ">=x|<y", kNumeric, "Alternative 1: \"x\" is not a number"},
      {"a bar at the start", "|=28", kNumeric, "Alternative 1: Nothing is written here"},
      {"a bar at the end", "usb|", kText, "Alternative 2: Nothing is written here"},
      {"two bars", "usb||can", kText, "Alternative 2: Nothing is written here"},
      {"only bars", "||", kText, "Alternative 1: Nothing is written here"},
      {"10,000 bars", QString(10000, u'|'), kText, "Alternative 1: Nothing is written here"},
      {"a quote left open in the third", "a|b|\"c|d", kText, "Alternative 3: A double quote is not closed"},
      {"a broken expression in the second", "a|/(b/", kText, "Alternative 2: Not a valid regular expression"},
  };
  for (const TInvalidAlternativeCase &c : cases) {
    TCellFilter filter(c.Input, c.Numeric);
    EXPECT_FALSE(filter.IsValid()) << c.Name;
    EXPECT_TRUE(filter.Error().startsWith(QString::fromUtf8(c.Reason)))
        << c.Name << ": " << filter.Error().toStdString();
    EXPECT_LT(filter.Error().size(), 200) << c.Name;
    EXPECT_TRUE(filter.Matches(QStringLiteral("anything"))) << c.Name;
  }
}

// A range whose ends are reversed is valid and keeps nothing, with a warning that suggests the
// range the right way round; one the right way round warns of nothing.
TEST(CellFilter, ARangeThatRunsBackwardsWarns) {
  struct TCase {
    QString Input;
    bool Numeric;
    QString Warning;
  };
  const TCase cases[] = {
      {"64~40", kNumeric, "the range runs backwards: did you mean 40~64?"},
      {" 64 .. 40 ", kNumeric, "the range runs backwards: did you mean 40..64?"},
      {"d~b", kText, "the range runs backwards: did you mean b~d?"},
      {"\"z\"~\"a\"", kNumeric, "the range runs backwards: did you mean \"a\"~\"z\"?"},
      {"=1|9~2", kNumeric, "Alternative 2: the range runs backwards: did you mean 2~9?"},
      {"16MHz~8MHz", kText, "the range runs backwards: did you mean 8MHz~16MHz?"},
      {"40~64", kNumeric, ""},
      {"40~40", kNumeric, ""},
      {"b~B", kText, ""},
      {"64~40x", kNumeric, ""},  // invalid: the reason, not a warning
  };
  for (const TCase &c : cases) {
    TCellFilter filter(c.Input, c.Numeric);
    EXPECT_EQ(filter.Warning(), c.Warning) << c.Input.toStdString();
    if (c.Warning.isEmpty()) continue;
    EXPECT_TRUE(filter.IsValid()) << c.Input.toStdString();
    for (const char *cell : {"2", "5", "9", "40", "50", "64", "a", "b", "c", "z"})
      EXPECT_FALSE(filter.Matches(QString(cell))) << c.Input.toStdString() << " on " << cell;
  }
}

// Plain text with wildcards finds what a regular expression made of it finds: "*" as ".*",
// "?" as ".", every other character literal, without regard to the case of "a" to "z".
TEST(CellFilter, WildcardsFindWhatTheMatchingExpressionFinds) {
  const char16_t alphabet[] = {u'a', u'B', u'*', u'?'};
  const char16_t cellAlphabet[] = {u'a', u'A', u'b', u'B', u'*', u'?', u'x'};
  const auto all = [](const char16_t *units, size_t count, int longest) {
    std::vector<QString> texts{QString()};
    for (size_t begin = 0, length = 1; int(length) <= longest; ++length) {
      const size_t end = texts.size();
      for (size_t i = begin; i < end; ++i)
        for (size_t k = 0; k < count; ++k) texts.push_back(texts[i] + QChar(units[k]));
      begin = end;
    }
    return texts;
  };
  const std::vector<QString> inputs = all(alphabet, 4, 4), cells = all(cellAlphabet, 7, 3);
  for (const QString &input : inputs) {
    if (input.isEmpty()) continue;
    QString pattern;
    for (QChar c : input)
      pattern += c == u'*' ? QString(".*") : c == u'?' ? QString(".") : QRegularExpression::escape(c);
    const QRegularExpression reference(pattern, QRegularExpression::CaseInsensitiveOption);
    TCellFilter filter(input, kText);
    for (const QString &cell : cells)
      ASSERT_EQ(filter.Matches(cell), reference.match(cell).hasMatch())
          << input.toStdString() << " on " << cell.toStdString();
  }
}

// The forms that read what a cell states (its ranges, quantities with units, counted items and
// items), in any column.
TEST(CellFilter, MatchesWhatCellsState) {
  const TMatchCase cases[] = {
      // @x: a range holds x, ends included, or a quantity equals it.
      {"@ in a range", "@3.3", kText, "2.0-5.5", true},
      {"@ in another range", "@3.3", kText, "2.3-3.6", true},
      {"@ outside the range", "@3.3", kText, "4.2-5.5", false},
      {"@ at a range's end", "@5.5", kText, "4.2-5.5", true},
      {"@ a quantity", "@32", kNumeric, "32", true},
      {"@ another quantity", "@32", kNumeric, "40", false},
      {"@ with a unit", "@3.3V", kText, "1.8V~3.6V", true},
      {"@ with a unit and a blank", "@3.3 V", kText, "2.0-5.5", true},
      {"@ with a prefix", "@16MHz", kText, "31 kHz-16 MHz", true},
      {"@ with a prefix, outside", "@16MHz", kText, "31 kHz-8 MHz", false},
      {"@ without a unit compares values after prefixes", "@8000000", kText, "8 MHz", true},
      {"@ with another unit", "@3.3V", kText, "1-5 A", false},
      {"@ any of several ranges", "@125", kText,
       "-40 to 85\xc2\xb0"
       "C, -40 to 125\xc2\xb0"
       "C",
       true},
      {"@ a range written backwards", "@3", kText, "5-1", true},
      {"@ nothing stated", "@3.3", kText, "N/A", false},
      // @a~b: a range holds all of it.
      {"@a~b inside", "@1.8~3.6", kText, "1.8-5.5", true},
      {"@a~b partly outside", "@1.8~3.6", kText, "2.0-5.5", false},
      {"@a~b with one unit for both", "@1.8~3.6V", kText, "1.8V~3.6V", true},
      {"@a~b, the second end in the first's unit and prefix", "@10kHz~20", kText, "5 kHz-32 kHz", true},
      {"@a~b, the first end in the second's unit and prefix", "@10~20kHz", kText, "5 kHz-16 kHz", false},
      {"@a~b in a quantity of one value", "@3~3", kText, "3", true},
      // A comparison with a unit: some quantity or a range's end satisfies it.
      {">= a range's upper end", ">=16MHz", kText, "31 kHz-16 MHz", true},
      {">= a quantity", ">=16MHz", kText, "32 MHz", true},
      {">= neither of two", ">=16MHz", kText, "4/8 MHz", false},
      {">= one of two", ">=16MHz", kText, "16/48 MHz", true},
      {">= words after", ">=8MHz", kText, "8 MHz FRC", true},
      {">= a kilo quantity is smaller", ">=16MHz", kText, "31 kHz", false},
      {"> another unit", ">=16MHz", kText, "3.3V", false},
      {"a number without a unit in the operand's", ">=16MHz", kNumeric, "40", true},
      {"a number without a unit, too small", ">=16MHz", kNumeric, "8", false},
      {"< dollars", "<$1", kText, "$0.39", true},
      {"< dollars, more", "<$1", kText, "$1.35", false},
      {"<= volts", "<=1.8V", kText, "1.8-5.5", true},
      {">= degrees",
       ">=125\xc2\xb0"
       "C",
       kText,
       "-40 to 125\xc2\xb0"
       "C",
       true},
      {">= degrees, below",
       ">=125\xc2\xb0"
       "C",
       kText,
       "-40 to 85\xc2\xb0"
       "C",
       false},
      {"= with a unit compares texts, as a picked value does", "=2.5W", kText, "2.5", false},
      {"= with a unit, the same text", "=2.5W", kText, "2.5w", true},
      {"<> with a unit compares texts", "<>16MHz", kText, "16 MHz", true},
      // a~b with a unit: the one value the cell states lies in it.
      {"a~b with units, a quantity inside", "8MHz~16MHz", kText, "16 MHz", true},
      {"a~b with units, a quantity above", "8MHz~16MHz", kText, "32 MHz", false},
      {"a~b with units, a kilo quantity below", "8MHz~16MHz", kText, "31 kHz", false},
      {"a~b with units, a range at its middle", "8MHz~16MHz", kText, "31 kHz-16 MHz", true},
      {"a~b with units, a range whose end alone is inside", "8MHz~16MHz", kText, "31 kHz-8 MHz", false},
      {"a~b with units, the largest of several", "8MHz~16MHz", kText, "4/8 MHz", true},
      {"a~b with units, the largest of several outside", "4MHz~5MHz", kText, "4/8 MHz", false},
      {"a~b, an end without a unit takes the other's", "8~16MHz", kText, "10 MHz", true},
      {"a~b, the second end without a unit takes the first's", "8MHz~16", kText, "10 MHz", true},
      {"a~b with units, another unit", "1V~5V", kText, "3 MHz", false},
      {"a~b with units, a bare number in the unit", "1V~5V", kText, "3.3", true},
      {"a~b with units, nothing stated", "8MHz~16MHz", kText, "N/A", false},
      {"a~b with units in a numeric column", "8MHz~16MHz", kNumeric, "10 MHz", true},
      {"a~b with units, dollars", "$0.3~$0.5", kText, "$0.39", true},
      {"a..b with units", "8MHz..16MHz", kText, "12 MHz", true},
      {"a~b quoted stays a range of texts", "\"8MHz\"~\"9MHz\"", kText, "8ZHz", true},
      // name op n: the counts of the items whose name holds the name, added up.
      {"counted", "UART>=2", kText, "2-UART, 2-SPI, 2-I2C", true},
      {"counted, fewer", "UART>=2", kText, "1-UART, 1-SPI, 1-I2C", false},
      {"counted with a wildcard", "*ART>=2", kText, "1-EUSART, 1-AUSART", true},
      {"counted names contain", "ART>=2", kText, "2-EUSART", true},
      {"counted, any case", "uart>=2", kText, "2-UART", true},
      {"counted, two names add up", "CCP>=2", kText, "1 CCP, 1 ECCP", true},
      {"counted, with a blank", "CCP>=2", kText, "2 CCP", true},
      {"no such item counts 0", "SPI=0", kText, "1-UART", true},
      {"an empty cell counts 0", "SPI=0", kText, "", true},
      {"a name alone counts 1", "USB=1", kText, "USB, 1-EUSART", true},
      {"counted with blanks", "UART >= 2", kText, "2-UART", true},
      {"counted x", "16-bit>=3", kText, "1 x 8-bit, 3 x 16-bit", true},
      {"counted in a numeric column", "UART<2", kNumeric, "1-UART", true},
      // =x and <>x in a text column: the items too.
      {"= an item", "=QFN", kText, "SPDIP, SOIC, QFN", true},
      {"= is a whole item", "=QFN", kText, "SSOP, UQFN", false},
      {"= an item, any case, trimmed", "=qfn", kText, "TQFP ;  QFN ", true},
      {"= the whole cell still", "=PDIP, SOIC", kText, "pdip, soic", true},
      {"= one of many", "=TQFP|=QFN", kText, "PDIP, QFN", true},
      {"<> no item equals", "<>QFN", kText, "PDIP, UQFN", true},
      {"<> an item equals", "<>QFN", kText, "PDIP, QFN", false},
      {"= an item: only in text columns", "=\"QFN\"", kNumeric, "PDIP, QFN", false},
  };
  for (const TMatchCase &c : cases) {
    TCellFilter filter(QString::fromUtf8(c.Input), c.Numeric);
    EXPECT_TRUE(filter.IsValid()) << c.Name << ": " << filter.Error().toStdString();
    EXPECT_EQ(filter.Matches(QString::fromUtf8(c.Cell)), c.Expected) << c.Name;
  }
}

TEST(CellFilter, RefusesFormsThatAreNotWhatTheyStartAs) {
  const TInvalidCase cases[] = {
      {"@ alone", "@", kText, "A value is missing after \"@\""},
      {"@ a word", "@abc", kText, "\"abc\" is not a quantity"},
      {"@ a word, numeric", "@abc", kNumeric, "\"abc\" is not a quantity"},
      {"@ words after", "@3.3 V max", kText, "\"3.3 V max\" is not a quantity"},
      {"@ a span without an end", "@1.8~", kText, "\"\" is not a quantity"},
      {"@ a span in two units", "@1.8V~3A", kText, "different units"},
      {"a count that is no number", "UART>=x", kText, "\"x\" is not a count"},
      {"a count missing", "UART>=", kText, "A count is missing after \">=\""},
      {"a count missing in a numeric column", "UART>=", kNumeric, "A count is missing"},
  };
  for (const TInvalidCase &c : cases) {
    TCellFilter filter(c.Input, c.Numeric);
    EXPECT_FALSE(filter.IsValid()) << c.Name;
    EXPECT_TRUE(filter.Error().contains(QString::fromUtf8(c.Reason))) << c.Name << ": " << filter.Error().toStdString();
    EXPECT_LT(filter.Error().size(), 200) << c.Name;
    EXPECT_TRUE(filter.Matches(QStringLiteral("anything"))) << c.Name;
  }
  EXPECT_EQ(TCellFilter(QStringLiteral("@5~1"), kText).Warning(), "the span runs backwards: did you mean @1~5?");
  // Quoted, the same texts are plain texts.
  EXPECT_TRUE(TCellFilter(QStringLiteral("\"UART>=x\""), kText).Matches(u"UART>=x"));
  EXPECT_TRUE(TCellFilter(QStringLiteral("\"@\""), kText).Matches(u"a@b"));
}

TEST(CellFilter, CellNumberIsTheSortsConversion) {
  EXPECT_EQ(CellNumber(u" 3.3 "), 3.3);
  EXPECT_EQ(CellNumber(u"1e3"), 1000.0);
  EXPECT_EQ(CellNumber(u"-5"), -5.0);
  for (const char16_t *zero : {u"1,5", u"64K", u"N/A", u"2.0-5.5", u"", u"+", u"1.2.3"})
    EXPECT_EQ(CellNumber(zero), 0.0) << QString::fromUtf16(zero).toStdString();
}

}  // namespace
