// The column sort: the list of numeric titles, the tolerance, the worked orders, the range
// errors, and sameness with a literal bubble sort over many generated grids.
#include "ColumnSort.h"
#include "FixedPitchMeasurer.h"
#include "LiteralColumnSort.h"

#include "DecimalConversion.h"
#include "Exceptions.h"
#include "RangeCheck.h"
#include "TStringGrid.h"
#include "TextRules.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

TStringGrid MakeGrid(int cols, int rows) { return TStringGrid(cols, rows, FixedPitchMeasurer(7)); }

// ---- Helpers

// The message of the range error a call raises, or nothing.
std::optional<QString> RangeErrorOf(const std::function<void()> &call) {
  try {
    call();
  } catch (const ERangeError &e) {
    return e.Message();
  }
  return std::nullopt;
}

std::string Describe(const TStringGrid &grid, int extraCols = 3, int extraRows = 3) {
  std::string text = std::to_string(grid.ColCount()) + " x " + std::to_string(grid.RowCount()) + "\n";
  for (int r = 0; r < grid.RowCount() + extraRows; ++r) {
    for (int c = 0; c < grid.ColCount() + extraCols; ++c)
      text += (c == grid.ColCount() ? " || [" : " [") + grid.Cells(c, r).toStdString() + "]";
    text += "\n";
  }
  return text;
}

// Every stored cell, also outside ColCount and RowCount, must match.
bool SameCells(const TStringGrid &a, const TStringGrid &b, int extraCols = 3, int extraRows = 3) {
  if (a.ColCount() != b.ColCount() || a.RowCount() != b.RowCount()) return false;
  for (int r = 0; r < a.RowCount() + extraRows; ++r)
    for (int c = 0; c < a.ColCount() + extraCols; ++c)
      if (a.Cells(c, r) != b.Cells(c, r)) return false;
  return true;
}

// Column 0 labels the rows by their first index; column 1 holds the texts to sort by.
TStringGrid LabelledGrid(const QString &title, const QStringList &cells) {
  TStringGrid grid = MakeGrid(2, int(cells.size()) + 1);
  grid.SetCells(0, 0, QStringLiteral("Device"));
  grid.SetCells(1, 0, title);
  for (int k = 0; k < cells.size(); ++k) {
    grid.SetCells(0, k + 1, QString::number(k));
    grid.SetCells(1, k + 1, cells[k]);
  }
  return grid;
}

std::vector<int> LabelOrder(const TStringGrid &grid) {
  std::vector<int> order;
  for (int r = 1; r < grid.RowCount(); ++r) order.push_back(grid.Cells(0, r).toInt());
  return order;
}

// ---- The list of numeric titles and the tolerance

TEST(ColumnSortTitles, NumericColumnsAreTheSeventeenTitlesInOrder) {
  const QStringList expected = {"MIPS",     "Progr (Kb)", "Progr (WWord)", "RAM (B)",  "EEPROM", "I/O Pins",
                                "Pins",     "DMA",        "Compars",       "C Touch",  "Mhz",    "A/D Chan.",
                                "A/D Bits", "CAN",        "Mot PWM",       "SMPS PWM", "QEI"};
  QStringList actual;
  for (QStringView title : NumericColumns) actual << title.toString();
  EXPECT_EQ(actual, expected);
}

TEST(ColumnSortTitles, TitleMatchIgnoresEndBlanksAndCaseOfAToZOnly) {
  const struct {
    const char16_t *title;
    bool numeric;
  } cases[] = {
      {u"MIPS", true},           {u"Mhz", true},           {u"MHZ", true},           {u"mhz", true},
      {u"A/D bits", true},       {u" \tA/D Bits  ", true}, {u"progr (wword)", true}, {u"qei\r\n", true},
      {u"Progr (KWord)", false}, {u"M hz", false},         {u"MHZ.", false},         {u"", false},
      {u"   ", false},           {u"Device", false},       {u"ＭＩＰＳ", false},     {u"A/D\u00A0Bits", false},
      {u"Pins2", false},         {u"I/O", false},
  };
  for (const auto &c : cases) {
    const QString title = QString::fromUtf16(c.title);
    EXPECT_EQ(IsNumericColumn(title), c.numeric) << title.toStdString();
  }
}

TEST(ColumnSortTitles, ToleranceIsTheExtendedValueNearestToOneThousandth) {
  // C = s * 2^-73 with a 64-bit significand s whose top bit is set; nearest to 0.001 means
  // |1000 s - 2^73| <= 500, checked in exact integer arithmetic.
  const long double scaled = std::ldexp(NumericSortTolerance, 73);
  ASSERT_EQ(scaled, std::floor(scaled));
  const auto significand = static_cast<unsigned long long>(scaled);
  EXPECT_EQ(significand, 0x83126E978D4FDF3BULL);
  EXPECT_NE(significand >> 63, 0u);
  const __int128 error = __int128(significand) * 1000 - (__int128(1) << 73);
  EXPECT_LE(error < 0 ? -error : error, 500);
  EXPECT_EQ(NumericSortTolerance, 0.001L);
  EXPECT_NE(NumericSortTolerance, static_cast<long double>(0.001));  // not the double constant
}

// ---- Worked orders

struct TOrderCase {
  const char *name;
  QString title;
  QStringList cells;
  std::vector<int> expected;  // indices into cells, top to bottom after the sort
};

TEST(ColumnSortOrder, WorkedExamples) {
  const TOrderCase cases[] = {
      {"nine before ten in a numeric column", "Pins", {"10", "9"}, {1, 0}},
      {"ten before nine in a text column", "Device", {"9", "10"}, {1, 0}},
      {"Progr (KWord) sorts as text", "Progr (KWord)", {"9", "10"}, {1, 0}},
      {"MHZ matches Mhz", "MHZ", {"10", "9"}, {1, 0}},
      {"A/D bits matches A/D Bits", " A/D bits", {"10", "9"}, {1, 0}},
      {"exponent and sign", "RAM (B)", {"1e3", "3.3", "-5", "999", "4"}, {2, 1, 4, 3, 0}},
      {"non-numbers count 0 and keep their order",
       "EEPROM",
       {"1,5", "2", "64K", "-1", "N/A", "2.0-5.5", "", "  ", "0"},
       {3, 0, 2, 4, 5, 6, 7, 8, 1}},
      {"values closer than the tolerance stay put", "MIPS", {"0.0015", "0.0008", "0.0001"}, {0, 1, 2}},
      // -1 passes each of them in turn, one per pass; they never pass each other.
      {"close values let a far one through", "MIPS", {"0.0015", "0.0008", "0.0001", "-1"}, {3, 0, 1, 2}},
      {"1 and 0.5 change places", "Mhz", {"1", "0.5"}, {1, 0}},
      {"equal numbers keep their order", "Pins", {"7", "3", "07", " 7 ", "7.0", "+7", "7e0"}, {1, 0, 2, 3, 4, 5, 6}},
      {"texts equal but for a-z case and end blanks keep their order",
       "Device",
       {"abc", "AAA", " ABC", "aBc\t", "Abc  "},
       {1, 0, 2, 3, 4}},
      // Upper-cased: "" < "A" < "AB" < "ABC" < "Z" < U+00C9 < U+00E9 < U+D83D (a surrogate) < U+FF21.
      {"text compares unsigned code units, shorter prefix first",
       "Device",
       {"é", "É", "z", "Z", "a", "😀", "Ａ", "AB", "abc", "", "A"},
       {9, 4, 10, 7, 8, 2, 3, 1, 0, 5, 6}},
      // Long shared beginnings: the first differing unit decides, wherever it stands.
      {"long texts compare at their first differing unit",
       "Device",
       {"PIC18F46K22", "PIC18F46K20", "PIC18F4520", "pic18f46k2", "PIC18F46K22-I/SP", "PIC18FＡ46", "PIC18F4",
        "PIC18Fé46"},
       {6, 2, 3, 1, 0, 4, 7, 5}},
      // Beyond a double: infinities of their sign, equal to each other.
      {"numbers beyond a double",
       "RAM (B)",
       {"1e400", "5", "-1e400", "1e5000", "1.7976931348623157e308", "N/A", "-1e5000"},
       {2, 6, 5, 1, 4, 0, 3}},
      {"a single data row stays", "Pins", {"5"}, {0}},
  };
  for (const TOrderCase &c : cases) {
    TStringGrid grid = LabelledGrid(c.title, c.cells);
    SortByColumn(grid, 1);
    EXPECT_EQ(LabelOrder(grid), c.expected) << c.name;
  }
}

TEST(ColumnSortOrder, ColumnZeroSortsByColumnZero) {
  TStringGrid grid = MakeGrid(2, 4);
  const QStringList names = {"PIC18F452", "pic10F200", " PIC12F675"};
  for (int k = 0; k < names.size(); ++k) {
    grid.SetCells(0, k + 1, names[k]);
    grid.SetCells(1, k + 1, QString::number(k));
  }
  SortByColumn(grid, 0);
  EXPECT_EQ(grid.Cells(1, 1), "1");
  EXPECT_EQ(grid.Cells(1, 2), "2");
  EXPECT_EQ(grid.Cells(1, 3), "0");
  EXPECT_EQ(grid.Cells(0, 3), "PIC18F452");
}

// Cells past ColCount stay with their row index, so sorting by them could never settle; the
// sort leaves the grid as it is.
TEST(ColumnSortOrder, ColumnPastColCountChangesNothing) {
  TStringGrid grid = MakeGrid(2, 4);
  for (int r = 0; r < 4; ++r) {
    grid.SetCells(0, r, QString::number(r));
    grid.SetCells(1, r, QString::number(10 - r));
    grid.SetCells(3, r, r == 0 ? QStringLiteral("Pins") : QString::number(10 - r));
  }
  const TStringGrid before = grid;
  SortByColumn(grid, 3);
  EXPECT_TRUE(SameCells(grid, before)) << Describe(grid);
}

// ---- Row-count limits: 16-bit row indices

struct TLimitCase {
  int rowCount;
  uint8_t column;  // 1: numeric "Pins", 2: text "Device"
  bool raises;
};

// Ascending data, but row 1 holds the largest value of both columns, so a first pass carries
// it down; and row 65,536, which has no 16-bit next row, holds a small value that a full sort
// would move.
TStringGrid LimitGrid(int rowCount) {
  TStringGrid grid = MakeGrid(3, rowCount);
  grid.SetCells(0, 0, "#");
  grid.SetCells(1, 0, "Pins");
  grid.SetCells(2, 0, "Device");
  for (int r = 1; r < rowCount; ++r) {
    const int value = r == 1 ? 1'000'000 : (r == 65536 ? 3 : r * 2);
    grid.SetCells(0, r, QString::number(r));
    grid.SetCells(1, r, QString::number(value));
    grid.SetCells(2, r, r == 1 ? QStringLiteral("ZZZ") : QStringLiteral("pic%1").arg(value, 8, 10, QChar('0')));
  }
  return grid;
}

TEST(ColumnSortLimits, RangeErrorsLeaveTheGridAsTheProcedureDoes) {
  const TLimitCase cases[] = {
      {1, 1, true},      {1, 2, true},     {2, 1, false},    {3, 2, false},
      {65536, 1, false}, {65537, 1, true}, {65537, 2, true}, {65538, 2, true},
  };
  for (const TLimitCase &c : cases) {
    SCOPED_TRACE(testing::Message() << c.rowCount << " rows, column " << int(c.column));
    const TStringGrid original = LimitGrid(c.rowCount);
    TStringGrid expected = original, actual = original;
    const auto literalError = RangeErrorOf([&] { LiteralSortByColumn(expected, c.column); });
    const auto error = RangeErrorOf([&] { SortByColumn(actual, c.column); });
    ASSERT_EQ(literalError.has_value(), c.raises);
    ASSERT_EQ(error.has_value(), c.raises);
    if (error) {
      EXPECT_EQ(*error, "Range check error");
    }
    EXPECT_TRUE(SameCells(actual, expected));
    // Where the procedure runs at all, it moves row 1; on 65,537 rows the last row stays.
    const bool runs = c.rowCount >= 3 && c.rowCount <= 65537;
    EXPECT_EQ(actual.Cells(0, 1) != original.Cells(0, 1), runs);
    if (c.rowCount == 65537) {
      EXPECT_EQ(actual.Cells(0, 65535), "1");
      EXPECT_EQ(actual.Cells(0, 65536), "65536");
    }
  }
}

// Beyond a family's limits the added views sort every row by the same rule. The values of
// LimitGrid lie far apart, so the procedure's order is the stable order by key.
TEST(ColumnSortLimits, TheUnlimitedSortSortsEveryRowWithoutRangeErrors) {
  for (const int rowCount : {65537, 65538, 70001}) {
    for (const int column : {1, 2}) {
      SCOPED_TRACE(testing::Message() << rowCount << " rows, column " << column);
      TStringGrid grid = LimitGrid(rowCount);
      std::vector<int> expected(size_t(rowCount - 1));
      std::vector<double> numbers(static_cast<size_t>(rowCount));
      std::vector<QString> texts(static_cast<size_t>(rowCount));
      for (int r = 1; r < rowCount; ++r) {
        expected[size_t(r - 1)] = r;
        numbers[size_t(r)] = CellNumber(grid.Cells(1, r));
        texts[size_t(r)] = UpperCase(Trim(grid.Cells(2, r)));
      }
      std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
        return column == 1 ? numbers[size_t(a)] < numbers[size_t(b)] : texts[size_t(a)] < texts[size_t(b)];
      });
      EXPECT_FALSE(RangeErrorOf([&] { SortRowsByColumn(grid, column); }).has_value());
      std::vector<int> actual;
      for (int r = 1; r < rowCount; ++r) actual.push_back(grid.Cells(0, r).toInt());
      EXPECT_EQ(actual, expected);
      EXPECT_EQ(grid.Cells(0, rowCount - 1), "1");  // the largest, carried to the end
    }
  }
}

TEST(ColumnSortLimits, TheUnlimitedSortIgnoresColumnsOutsideTheGrid) {
  const TStringGrid original = LimitGrid(20);
  for (const int column : {-1, 3, 300}) {
    TStringGrid grid = original;
    grid.SetCells(column < 0 ? 5 : column, 0, "Pins");  // stored, but outside ColCount
    const TStringGrid before = grid;
    EXPECT_FALSE(RangeErrorOf([&] { SortRowsByColumn(grid, column); }).has_value());
    EXPECT_TRUE(SameCells(grid, before)) << column;
  }
}

// ---- Sameness with the literal procedure over generated grids

using TRandom = std::mt19937;

int Pick(TRandom &random, int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
bool Chance(TRandom &random, int percent) { return Pick(random, 100) < percent; }

QString Padded(TRandom &random, QString text) {
  static const QStringList blanks = {"", "", "", " ", "  ", "\t"};
  return blanks[Pick(random, int(blanks.size()))] + text + blanks[Pick(random, int(blanks.size()))];
}

// n / 10^decimals as a decimal text.
QString FixedText(long long n, int decimals) {
  const long long scale = decimals == 3 ? 1000 : 10000;
  const long long whole = std::llabs(n) / scale, fraction = std::llabs(n) % scale;
  return QStringLiteral("%1%2.%3").arg(n < 0 ? "-" : "").arg(whole).arg(fraction, decimals, 10, QChar('0'));
}

QString TextCell(TRandom &random) {
  static const QStringList special = {"PIC16F877A", "pic16f877a", "PIC10F200", "dsPIC30F", "",   "Ä",
                                      "ä",          "😀",          "Ａ",        "ſ",        "10", "9"};
  if (Chance(random, 30)) return Padded(random, special[Pick(random, int(special.size()))]);
  static const QStringList pieces = {"a", "A", "b", "B", "é", "É", "1", "0", " ", "_"};
  QString text;
  for (int n = Pick(random, 4); n > 0; --n) text += pieces[Pick(random, int(pieces.size()))];
  return Padded(random, text);
}

QString SeparatedCell(TRandom &random) {
  static const QStringList values = {"0",     "-0",     "6",      "8",     "+8",    "08",  "8.0",  "8e0",
                                     "14",    "18",     "20",     "28",    "40",    "64",  "100",  "128",
                                     "256",   "1024",   "0.5",    "3.3",   "1e3",   "-5",  "12.5", "1.5E2",
                                     "1e400", "-1e400", "1e5000", "1e300", "-2.25", ".75", "3."};
  return Padded(random, values[Pick(random, int(values.size()))]);
}

// Values a few ten-thousandths apart, and exact thousandths, around a few bases.
QString ClusteredCell(TRandom &random) {
  static const long long bases[] = {0, 1, 25, -1, 1000};
  const long long base = bases[Pick(random, 5)];
  if (Chance(random, 30)) return Padded(random, FixedText(base * 1000 + Pick(random, 6), 3));
  static const int steps[] = {3, 4, 7, 10, 11};
  return Padded(random, FixedText(base * 10000 + steps[Pick(random, 5)] * Pick(random, 7), 4));
}

// Values a thousandth apart give or take a few units in the last place, so that the 80-bit test
// "a - 0.001 > b" falls either way.
QString BoundaryCell(TRandom &random) {
  static const double bases[] = {0.0, 0.0007, 1.0, 3.3, 123.456, 1e6, -2.5};
  double value = bases[Pick(random, 7)] + 0.001 * Pick(random, 3);
  for (int steps = Pick(random, 5) - 2; steps != 0; steps += steps < 0 ? 1 : -1)
    value = std::nextafter(value, steps < 0 ? -INFINITY : INFINITY);
  return QString::number(value, 'g', 17);
}

QString NonNumberCell(TRandom &random) {
  static const QStringList texts = {"1,5", "64K",  "N/A", "2.0-5.5", "",    "  ",   "-",   "+",   ".",   "1e",
                                    "e5",  "1..2", "0",   "-0",      "0.0", "0x10", "1 2", "--1", "1e+", "5 V"};
  if (Chance(random, 50)) return SeparatedCell(random);
  return Padded(random, texts[Pick(random, int(texts.size()))]);
}

QString MixedCell(TRandom &random) {
  switch (Pick(random, 5)) {
  case 0:
    return TextCell(random);
  case 1:
    return SeparatedCell(random);
  case 2:
    return ClusteredCell(random);
  case 3:
    return BoundaryCell(random);
  default:
    return NonNumberCell(random);
  }
}

QString NumericTitle(TRandom &random) {
  QString title = NumericColumns[size_t(Pick(random, int(NumericColumns.size())))].toString();
  for (QChar &ch : title)
    if (ch.isLetter() && Chance(random, 30)) ch = ch.isUpper() ? ch.toLower() : ch.toUpper();
  return Padded(random, title);
}

QString TextTitle(TRandom &random) {
  static const QStringList titles = {"Device", "Progr (KWord)", "Package", "", "Mhz2", "RAM"};
  return Padded(random, titles[Pick(random, int(titles.size()))]);
}

struct TGeneratorCase {
  const char *name;
  QString (*cell)(TRandom &);
  int numericTitlePercent;
  // Close values must produce enough grids whose sorted order is not ascending, where only the
  // procedure itself gives the result.
  int minProcedureOnlyOrders;
  unsigned seed;
};

// A grid of 1 to 40 rows and 1 to 4 columns; the sort column from the case's generator, the
// others mixed; some cells never written, some stale ones past ColCount and RowCount.
TStringGrid GeneratedGrid(TRandom &random, const TGeneratorCase &kind, int column) {
  const int cols = column + 1 + Pick(random, 4 - column);
  const int rows = 1 + Pick(random, 40);
  TStringGrid grid = MakeGrid(cols, rows);
  for (int c = 0; c < cols; ++c) {
    const bool numericTitle = c == column && Chance(random, kind.numericTitlePercent);
    grid.SetCells(c, 0, numericTitle ? NumericTitle(random) : TextTitle(random));
  }
  for (int r = 1; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      if (!Chance(random, 5)) grid.SetCells(c, r, c == column ? kind.cell(random) : MixedCell(random));
  if (Chance(random, 40)) {
    for (int r = 0; r < rows + 2; ++r)
      if (Chance(random, 60)) grid.SetCells(cols + Pick(random, 3), r, QStringLiteral("stale %1").arg(r));
    grid.SetCells(Pick(random, cols), rows + Pick(random, 2), QStringLiteral("stale row"));
  }
  return grid;
}

bool NumericKeysAscending(const TStringGrid &grid, int column) {
  double previous = -INFINITY;
  for (int r = 1; r < grid.RowCount(); ++r) {
    long double v = 0;
    TextToExtended(Trim(grid.Cells(column, r)), v);
    if (static_cast<double>(v) < previous) return false;
    previous = static_cast<double>(v);
  }
  return true;
}

void PrintTo(const TGeneratorCase &kind, std::ostream *out) { *out << kind.name; }

class ColumnSortSameness : public testing::TestWithParam<TGeneratorCase> {};

constexpr int GridsPerGenerator = 1500;

TEST_P(ColumnSortSameness, GivesTheProcedureResultCellForCell) {
  const TGeneratorCase &kind = GetParam();
  TRandom random(kind.seed);
  int procedureOnly = 0;
  for (int n = 0; n < GridsPerGenerator; ++n) {
    const auto column = uint8_t(Pick(random, 4));
    const TStringGrid original = GeneratedGrid(random, kind, column);
    TStringGrid expected = original, actual = original;
    const auto literalError = RangeErrorOf([&] { LiteralSortByColumn(expected, column); });
    const auto error = RangeErrorOf([&] { SortByColumn(actual, column); });
    ASSERT_EQ(error, literalError) << "grid " << n << ", column " << int(column) << "\n" << Describe(original);
    ASSERT_TRUE(SameCells(actual, expected)) << "grid " << n << ", column " << int(column) << "\nbefore:\n"
                                             << Describe(original) << "expected:\n"
                                             << Describe(expected) << "actual:\n"
                                             << Describe(actual);
    if (IsNumericColumn(original.Cells(column, 0)) && !NumericKeysAscending(expected, column)) ++procedureOnly;
  }
  EXPECT_GE(procedureOnly, kind.minProcedureOnlyOrders);
}

// Where the family view's sort runs through, the unlimited one leaves every cell as it does.
TEST_P(ColumnSortSameness, TheUnlimitedSortGivesTheSameOrder) {
  const TGeneratorCase &kind = GetParam();
  TRandom random(kind.seed + 100);
  int compared = 0;
  for (int n = 0; n < GridsPerGenerator; ++n) {
    const auto column = uint8_t(Pick(random, 4));
    const TStringGrid original = GeneratedGrid(random, kind, column);
    TStringGrid limited = original, unlimited = original;
    if (RangeErrorOf([&] { SortByColumn(limited, column); })) continue;
    SortRowsByColumn(unlimited, column);
    ASSERT_TRUE(SameCells(unlimited, limited)) << "grid " << n << ", column " << int(column) << "\nbefore:\n"
                                               << Describe(original) << "limited:\n"
                                               << Describe(limited) << "unlimited:\n"
                                               << Describe(unlimited);
    ++compared;
  }
  EXPECT_GE(compared, GridsPerGenerator * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(ColumnSortGenerated, ColumnSortSameness,
                         testing::Values(TGeneratorCase{"Text", TextCell, 20, 0, 1u},
                                         TGeneratorCase{"SeparatedNumbers", SeparatedCell, 80, 0, 2u},
                                         TGeneratorCase{"ClusteredNumbers", ClusteredCell, 80, 500, 3u},
                                         TGeneratorCase{"ThousandthApart", BoundaryCell, 80, 100, 6u},
                                         TGeneratorCase{"NonNumbers", NonNumberCell, 80, 0, 4u},
                                         TGeneratorCase{"Mixed", MixedCell, 60, 100, 5u}),
                         [](const testing::TestParamInfo<TGeneratorCase> &info) { return info.param.name; });

// Long grids of clustered values, as measured frequencies around a few crystals: rows travel
// past hundreds of others and meet close values on the way, and the sort's runs of many rows
// have close values on both sides where they meet.
QString CrystalCell(TRandom &random) {
  static const long long crystals[] = {36864, 73728, 147456, 294912};  // ten-thousandths
  switch (Pick(random, 10)) {
  case 0:
    return Padded(random, FixedText(crystals[Pick(random, 4)] + 10 * Pick(random, 3), 4));  // thousandths
  case 1:
    return Padded(random, SeparatedCell(random));
  case 2:
    return BoundaryCell(random);
  default:
    return Padded(random, FixedText(crystals[Pick(random, 4)] + Pick(random, 3) * Pick(random, 7), 4));
  }
}

TEST(ColumnSortSamenessLong, LongClusteredGridsGiveTheProcedureResultCellForCell) {
  TRandom random(7u);
  int procedureOnly = 0;
  constexpr int grids = 40;
  for (int n = 0; n < grids; ++n) {
    const int rows = 2 + Pick(random, 500);
    TStringGrid grid = MakeGrid(2, rows);
    grid.SetCells(0, 0, "#");
    grid.SetCells(1, 0, NumericTitle(random));
    for (int r = 1; r < rows; ++r) {
      grid.SetCells(0, r, QString::number(r));
      grid.SetCells(1, r, CrystalCell(random));
    }
    TStringGrid expected = grid;
    LiteralSortByColumn(expected, 1);
    SortByColumn(grid, 1);
    ASSERT_TRUE(SameCells(grid, expected)) << "grid " << n << "\nexpected:\n"
                                           << Describe(expected) << "actual:\n"
                                           << Describe(grid);
    if (!NumericKeysAscending(expected, 1)) ++procedureOnly;
  }
  EXPECT_GE(procedureOnly, grids - 5);
}

}  // namespace
