// The plot's logic: the value each cell gives, the points of a table merged by place with their
// families' counts, the ranges a dragged rectangle writes, the keyboard's nearest point in each
// direction, and the bins of a value list's histogram.
#include "CellFilter.h"
#include "GridOfRows.h"
#include "PlotBrush.h"
#include "PlotColumn.h"
#include "PlotCursor.h"
#include "PlotPoints.h"
#include "PlotScale.h"
#include "PlotText.h"
#include "ValueHistogram.h"
#include "ViewSection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// Titles: 0 "Product", 1 "Family", 2 "Pins" (numeric), 3 "Speed" (quantities), 4 "Notes" (text).
TStringGrid Table() {
  // Row 0 holds the titles, so devices A to G are rows 1 to 7, the numbers used by the tests
  // below. Those tests rest on particular cells: the padded " 28 ", "16 MHz" beside "16MHz", "64K"
  // under a numeric title, the empty speed of F and the zero pins of G. Changing one of them
  // changes expected places and counts elsewhere.
  return GridOfRows({
      {"Product", "Family", "Pins", "Speed", "Notes"},
      {"A", "PIC18", "28", "16 MHz", "x"},
      {"B", "PIC18", " 28 ", "31 kHz-8 MHz", "y"},
      {"C", "PIC16", "28", "16MHz", "z"},
      {"D", "PIC16", "64K", "4/8 MHz", "w"},
      {"E", "PIC16", "40", "20 MHz", "v"},
      {"F", "PIC18", "40", "", "u"},
      {"G", "PIC16", "0", "10 MHz", "t"},
  });
}

// The column is asked by the id of a cell, not by its text, and answers with a pointer that is
// null where the cell gives no value. Turning that into an optional lets a test compare a value
// and its absence with the same EXPECT_EQ.
std::optional<TPlotValue> ValueOf(const TStringGrid &grid, const TPlotColumn &column, int row) {
  const TPlotValue *value = column.ValueOf(grid.CellId(column.Column(), row));
  return value ? std::optional(*value) : std::nullopt;
}

TEST(PlotColumn, ReadsNumbersUnderNumericTitlesAndQuantitiesElsewhere) {
  const TStringGrid grid = Table();
  const TPlotColumn pins(grid, 2), speed(grid, 3);
  struct TCase {
    int Row;
    std::optional<TPlotValue> Pins, Speed;
  };
  // A plotted value is the point, then the low and the high end. Row 2 is a range, so its point is
  // (31e3 + 8e6) / 2 = 4015500 Hz with the ends kept apart. "4/8 MHz" in row 4 names alternatives,
  // not a range, so all three numbers are 8e6.
  const TCase cases[] = {
      {1, TPlotValue{28, 28, 28}, TPlotValue{16e6, 16e6, 16e6}},
      {2, TPlotValue{28, 28, 28}, TPlotValue{(31e3 + 8e6) / 2, 31e3, 8e6}},  // a range at its middle
      {4, std::nullopt, TPlotValue{8e6, 8e6, 8e6}},                          // "64K" is no number; the largest
      {6, TPlotValue{40, 40, 40}, std::nullopt},
      {7, TPlotValue{0, 0, 0}, TPlotValue{10e6, 10e6, 10e6}},
  };
  for (const TCase &c : cases) {
    EXPECT_EQ(ValueOf(grid, pins, c.Row), c.Pins) << c.Row;
    EXPECT_EQ(ValueOf(grid, speed, c.Row), c.Speed) << c.Row;
  }
  // Quantities are held in the base unit, 16 MHz as 16e6, so the speed axis has to name Hz; plain
  // numbers have no unit to add.
  EXPECT_EQ(pins.AxisTitle(), "Pins");
  EXPECT_EQ(speed.AxisTitle(), "Speed (Hz)");
  EXPECT_TRUE(pins.TakesRanges());
  EXPECT_TRUE(speed.TakesRanges());
  EXPECT_TRUE(IsPlottableColumn(grid, 2));
  EXPECT_TRUE(IsPlottableColumn(grid, 3));
  // The digits in names such as "PIC18" do not make the Family column plottable, and neither do
  // the single letters under Notes.
  EXPECT_FALSE(IsPlottableColumn(grid, 4));
  EXPECT_FALSE(IsPlottableColumn(grid, 1));
}

TEST(PlotText, WritesValuesWithTheUnitsPrefix) {
  // Hertz and volts step their prefix by 1000 and keep up to four significant digits, so 8015600
  // becomes 8.016 MHz. Bytes step by 1024, so 2048 is 2 KB, and half a byte gets no smaller
  // prefix. Dollars take no prefix and show two decimals, and a number without a unit is written
  // out, 5e7 as 50000000.
  const std::pair<std::pair<double, TUnitKind>, QString> cases[] = {
      {{8e6, TUnitKind::Hertz}, "8 MHz"},
      {{31e3, TUnitKind::Hertz}, "31 kHz"},
      {{8015600, TUnitKind::Hertz}, "8.016 MHz"},
      {{1e9, TUnitKind::Hertz}, "1 GHz"},
      {{0.0033, TUnitKind::Volt}, "3.3 mV"},
      {{3.3, TUnitKind::Volt}, "3.3 V"},
      {{2048, TUnitKind::Byte}, "2 KB"},
      {{0.5, TUnitKind::Byte}, "0.5 B"},
      {{0.39, TUnitKind::Dollar}, "$0.39"},
      {{1500, TUnitKind::Dollar}, "$1500.00"},
      {{5e7, TUnitKind::None}, "50000000"},
      {{0.375, TUnitKind::None}, "0.375"},
      {{0, TUnitKind::Hertz}, "0 Hz"},
  };
  for (const auto &[value, text] : cases)
    EXPECT_EQ(EngineeringText(value.first, value.second), text) << text.toStdString();
  // The ends are written only when they differ from the point: 3.65 is the middle of 1.8 and 5.5,
  // while 28 with both ends at 28 stays a bare number.
  EXPECT_EQ(PlotValueText({3.65, 1.8, 5.5}, TUnitKind::Volt), "3.65 V (1.8 V to 5.5 V)");
  EXPECT_EQ(PlotValueText({28, 28, 28}, TUnitKind::None), "28");
  EXPECT_EQ(
      DeviceLine("A", "PIC18", {"Pins", TUnitKind::None}, {28, 28, 28}, {"Int OSC", TUnitKind::Hertz}, {8e6, 8e6, 8e6}),
      "A (PIC18): Pins 28, Int OSC 8 MHz");
}

TEST(PlotPoints, MergesDevicesAtOnePlaceAndCountsTheFamilies) {
  const TStringGrid grid = Table();
  const TPlotColumn pins(grid, 2), speed(grid, 3);
  const std::vector<int> rows = {1, 2, 3, 4, 5, 6, 7};
  // Both axes are linear here, column 1 names the families, and the empty string gives no fixed
  // family name in its stead.
  const TPlotPoints points(grid, rows, {&pins, false}, {&speed, false}, 1, QString());
  // A plain reading: the rows with both values, grouped by their pair of values.
  std::map<std::pair<double, double>, QStringList> expected;
  // D has no pin count and F has no speed, so five devices remain at four places: A and C at (28,
  // 16e6), B at (28, 4015500), E at (40, 20e6) and G at (0, 10e6).
  for (const int row : rows) {
    const auto x = ValueOf(grid, pins, row), y = ValueOf(grid, speed, row);
    if (x && y) expected[{x->Value, y->Value}] << grid.Cells(0, row);
  }
  // A place owns a run of Count consecutive devices that starts at First, and Rows() leads from a
  // device index back to its grid row. Names are appended in that order on both sides, so the
  // comparison also requires the devices of a place to stay in grid order.
  std::map<std::pair<double, double>, QStringList> places;
  for (const TPlotPlace &place : points.Places())
    for (int device = place.First; device < place.First + place.Count; ++device)
      places[{place.X, place.Y}] << grid.Cells(0, points.Rows()[size_t(device)]);
  EXPECT_EQ(places, expected);
  EXPECT_EQ((places[{28, 16e6}]), (QStringList{"A", "C"}));  // "16 MHz" and "16MHz" meet
  // The indices below rely on PIC18 coming before PIC16. D and F belong to these families too but
  // have no point, so they are left out of the counts.
  ASSERT_EQ(points.Families().size(), 2u);
  EXPECT_EQ(points.Families()[0].Name, "PIC18");
  EXPECT_EQ(points.Families()[0].Count, 2);  // A, B
  EXPECT_EQ(points.Families()[1].Name, "PIC16");
  EXPECT_EQ(points.Families()[1].Count, 3);  // C, E, G
  // Going from row to device to place and back must agree. C shares its place with A, which comes
  // first, so C is the device right after First.
  EXPECT_EQ(points.DeviceOfRow(3), points.Places()[size_t(points.PlaceOfDevice(points.DeviceOfRow(3)))].First + 1);
  // Row 4 has "64K" for pins and so never became a device; -1 says so, and must not be used as an
  // index.
  EXPECT_EQ(points.DeviceOfRow(4), -1);
  // B's point lies at 4015500, yet the minimum is 31e3, so an axis built from these limits has
  // room for the whole range and not just for its middle.
  EXPECT_EQ(points.MinY(), 31e3);  // a range's end
  EXPECT_EQ(points.MaxY(), 20e6);

  // On a log axis a zero has no place; one family named for a family view; only the rows shown.
  const TPlotPoints log(grid, {1, 3, 7}, {&pins, true}, {&speed, false}, -1, QStringLiteral("PIC1x"));
  // Rows 1 and 3 have 28 pins and stay, while row 7 has 0, which has no logarithm. With -1 for the
  // family column, both devices fall under the given name "PIC1x", although their own families
  // differ.
  EXPECT_EQ(log.DeviceCount(), 2);
  ASSERT_EQ(log.Families().size(), 1u);
  EXPECT_EQ(log.Families()[0].Name, "PIC1x");
  EXPECT_EQ(log.Families()[0].Count, 2);

  // A near miss has a place of its own beside a passing device at the same values, and is not
  // counted in its family.
  const TPlotPoints missed(grid, rows, {&pins, false}, {&speed, false}, 1, QString(), [](int row) { return row == 3; });
  // The predicate marks row 3, device C. C is still drawn, so the number of devices holds, but it
  // no longer merges with A: four places become five, and the PIC16 count drops from 3 to 2.
  EXPECT_EQ(missed.DeviceCount(), points.DeviceCount());
  EXPECT_EQ(missed.NearMissCount(), 1);
  EXPECT_EQ(missed.Places().size(), points.Places().size() + 1);
  const TPlotPlace &alone = missed.Places()[size_t(missed.PlaceOfDevice(missed.DeviceOfRow(3)))];
  EXPECT_TRUE(alone.NearMiss);
  EXPECT_EQ(alone.Count, 1);
  EXPECT_FALSE(missed.Places()[size_t(missed.PlaceOfDevice(missed.DeviceOfRow(1)))].NearMiss);
  EXPECT_EQ(missed.Families()[1].Count, 2);  // E, G
}

// On an axis of quantities the ends carry the unit and its prefix, and the filter keeps the
// values between them.
TEST(PlotBrush, WritesQuantityRangesTheFilterReads) {
  struct TCase {
    double A, B;
    TUnitKind Unit;
    bool Log;
    const char *Input;
  };
  // Ends are rounded outwards, so nothing inside the dragged rectangle is lost: 8.31 MHz goes down
  // to 8.3 and 15.72 MHz goes up to 15.8. Ends that are already round, such as 31 kHz and 16 MHz,
  // stay as they are.
  const TCase cases[] = {
      {8.31e6, 15.72e6, TUnitKind::Hertz, false, "8.3MHz~15.8MHz"},
      {31e3, 16e6, TUnitKind::Hertz, true, "31kHz~16MHz"},
      {1.83, 3.62, TUnitKind::Volt, false, "1.8V~3.7V"},
      {0.31, 0.52, TUnitKind::Dollar, false, "$0.31~$0.52"},
  };
  for (const TCase &c : cases) {
    const QString input = RangeInput(c.A, c.B, c.Log, c.Unit);
    EXPECT_EQ(input, c.Input);
    TCellFilter filter(input, false);
    ASSERT_TRUE(filter.IsValid()) << filter.Error().toStdString();
    // The misses are tried 1% beyond the rounded ends, not beyond A and B, because values between
    // B and the rounded end are rightly kept. In the first case 15.75 MHz still passes, while 15.8
    // MHz * 1.01 = 15.958 MHz must not.
    const TRoundRange range = RoundRange(c.A, c.B, c.Log);
    for (const double value : {c.A, c.B, (c.A + c.B) / 2})
      EXPECT_TRUE(filter.Matches(EngineeringText(value, c.Unit))) << input.toStdString() << " " << value;
    EXPECT_FALSE(filter.Matches(EngineeringText(range.High * 1.01, c.Unit))) << input.toStdString();
    EXPECT_FALSE(filter.Matches(EngineeringText(range.Low * 0.99, c.Unit))) << input.toStdString();
  }
}

// A log axis spans the values to the nearest of 1, 2 and 5 times a power of ten beyond them.
TEST(PlotScale, PadsALogAxisToTheNearestRoundValues) {
  // Plainly: every round value from 1e-6 to 1e9, the ends the nearest outside [low, high].
  std::vector<double> round;
  // Running the decades outside and the factors inside gives an ascending list, which the scan
  // below needs. The trip through text turns products such as 5 * 10^-6 into the double nearest to
  // the short decimal, so that the ends can be compared exactly.
  for (int decade = -6; decade <= 9; ++decade)
    for (const double factor : {1.0, 2.0, 5.0})
      round.push_back(QString::number(factor * std::pow(10.0, decade)).toDouble());
  const std::pair<double, double> cases[] = {{18, 100}, {0.375, 2048},    {31e3, 16e6}, {6, 144},
                                             {1, 1},    {0.0012, 0.0049}, {200, 201},   {3.3, 5.5}};
  for (const auto &[low, high] : cases) {
    const TAxisSpan span = PaddedSpan(low, high, true);
    double below = 0, above = 0;
    // The last value under low and the first over high win. Both comparisons are strict, so an end
    // that is itself round still gets padding: 18 to 100 spans 10 to 200, and the single value 1
    // spans 0.5 to 2 instead of nothing.
    for (const double value : round) {
      if (value < low) below = value;
      if (value > high && above == 0) above = value;
    }
    EXPECT_TRUE(span.Log);
    EXPECT_EQ(span.Min, below) << low;
    EXPECT_EQ(span.Max, above) << high;
  }
  EXPECT_EQ(PaddedSpan(18, 100, true).Min, 10);
  EXPECT_EQ(PaddedSpan(18, 100, true).Max, 200);
}

TEST(PlotBrush, WritesRoundEndsThatKeepTheRectangle) {
  struct TCase {
    double A, B;
    bool Log;
    const char *Input;
  };
  // On a linear axis the rounding step follows the width: 16.3 to 63.8 rounds to whole numbers,
  // -40.5 to 85.2 to tens, with the negative low end moving down to -50. On a log axis the ends
  // are rounded by their own size, to two digits: 0.372 gives 0.37 and 2100.5 gives 2200. A
  // rectangle may be dragged either way, and one without width keeps its value.
  const TCase cases[] = {
      {16.3, 63.8, false, "16~64"},         {63.8, 16.3, false, "16~64"},   {20.4, 39.2, false, "20~40"},
      {1.234, 1.276, false, "1.234~1.276"}, {120, 980, false, "120~980"},   {0.372, 2100.5, true, "0.37~2200"},
      {3.3, 3.3, false, "3.3~3.3"},         {-40.5, 85.2, false, "-50~90"}, {1500, 2600000, true, "1500~2600000"},
  };
  for (const TCase &c : cases) {
    EXPECT_EQ(RangeInput(c.A, c.B, c.Log), c.Input) << c.A << " " << c.B;
    const TRoundRange range = RoundRange(c.A, c.B, c.Log);
    // A and B come in the order of the drag, so the smaller and the larger are picked before
    // checking that rounding did not cut into the rectangle.
    EXPECT_LE(range.Low, std::min(c.A, c.B));
    EXPECT_GE(range.High, std::max(c.A, c.B));
  }
}

TEST(PlotScale, MapsValuesToTheAreaAndBackOnLinearAndLogAxes) {
  // The area covers x from 10 to 110 and y from 20 to 70. Screen y grows downwards, so the lowest
  // value, 1, sits at 70 and the highest, 1000, at 20.
  const TPlotScale scale(QRectF(10, 20, 100, 50), {0, 10, false}, {1, 1000, true});
  EXPECT_EQ(scale.ToScreen(0, 1), QPointF(10, 70));
  EXPECT_EQ(scale.ToScreen(10, 1000), QPointF(110, 20));
  // The square root of 1000 is 10^1.5, half of the three decades from 1 to 1000, so it lands at
  // the middle pixel, 45.
  const QPointF middle = scale.ToScreen(5, std::sqrt(1000.0));
  EXPECT_DOUBLE_EQ(middle.x(), 60);
  EXPECT_DOUBLE_EQ(middle.y(), 45);
  // Pixel 85 is 75 of 100 across, giving 7.5. The y pixel is two thirds of the way up, two of
  // three decades, giving 10^2 = 100; going through logarithms may leave a rounding error, hence
  // the tolerance.
  const QPointF back = scale.ToValues(QPointF(85, 70 - 50.0 * 2 / 3));
  EXPECT_DOUBLE_EQ(back.x(), 7.5);
  EXPECT_NEAR(back.y(), 100, 1e-9);
}

TEST(PlotCursor, MovesToTheNearestPointInEachDirection) {
  // On screen, y downwards:     1 (10,0)
  //              3 (0,10)   0 (10,10)   2 (25,10)   5 (40,12)
  //                         4 (11,30)
  const std::vector<QPointF> points = {{10, 10}, {10, 0}, {25, 10}, {0, 10}, {11, 30}, {40, 12}};
  struct TCase {
    int From;
    TPlotDirection Direction;
    int To;
  };
  // The numbers are indices into points, and -1 means that no point lies that way, as to the right
  // of point 5, which has the largest x.
  const TCase cases[] = {
      {0, TPlotDirection::Up, 1},
      {0, TPlotDirection::Right, 2},
      {0, TPlotDirection::Left, 3},
      {0, TPlotDirection::Down, 4},
      {2, TPlotDirection::Right, 5},
      {5, TPlotDirection::Right, -1},
      {1, TPlotDirection::Up, -1},
      {3, TPlotDirection::Left, -1},
      // Nothing within 45 degrees: the nearest of the others that way.
      {1, TPlotDirection::Right, 2},
      {4, TPlotDirection::Up, 0},
      {1, TPlotDirection::Left, 3},
  };
  for (const TCase &c : cases)
    EXPECT_EQ(NearestInDirection(points, c.From, c.Direction), c.To) << c.From << " " << int(c.Direction);
  // Every point is reached from every other by the arrows.
  for (size_t start = 0; start < points.size(); ++start) {
    // This searches outwards from start along the four directions. A point is marked when it is
    // put in due, so it is handled once and the loop ends even though moves lead back and forth.
    // Any point left unmarked could not be selected with the keyboard from there.
    std::vector<bool> reached(points.size(), false);
    std::vector<int> due = {int(start)};
    reached[start] = true;
    while (!due.empty()) {
      const int at = due.back();
      due.pop_back();
      for (const TPlotDirection d :
           {TPlotDirection::Left, TPlotDirection::Right, TPlotDirection::Up, TPlotDirection::Down})
        if (const int next = NearestInDirection(points, at, d); next >= 0 && !reached[size_t(next)])
          reached[size_t(next)] = true, due.push_back(next);
    }
    EXPECT_EQ(std::count(reached.begin(), reached.end(), true), qsizetype(points.size())) << start;
  }
}

TEST(ValueHistogram, BinsAtRoundValuesAndOnALogScaleBeyondThreeDecades) {
  // Each entry is a value, how many rows hold it and whether it is kept. From 18 to 100 is a ratio
  // of about 5.6, far below three decades, so the bins have equal widths.
  const TValueHistogram linear = MakeHistogram({{18, 2, true}, {28, 5, true}, {40, 3, false}, {100, 1, false}});
  ASSERT_FALSE(linear.Log);
  ASSERT_FALSE(linear.Bins.empty());
  EXPECT_EQ(linear.Bins.front().Low, 10);  // steps of 10 from 18 to 100
  // A bin includes its low end but not its high end, so the largest value, 100, needs a bin that
  // ends above it.
  EXPECT_GT(linear.Bins.back().High, 100);
  qsizetype count = 0, kept = 0;
  for (const THistogramBin &bin : linear.Bins) {
    EXPECT_DOUBLE_EQ(bin.High - bin.Low, 10);
    count += bin.Count, kept += bin.Kept;
    if (bin.Low <= 28 && 28 < bin.High) EXPECT_EQ(bin.Count, 5);
  }
  // The sums show that no value falls between bins or into two of them: 2 + 5 + 3 + 1 rows in all,
  // of which 2 + 5 are kept.
  EXPECT_EQ(count, 11);
  EXPECT_EQ(kept, 7);

  const TValueHistogram log = MakeHistogram({{0.375, 1, true}, {16, 4, true}, {2048, 2, false}});
  // 2048 / 0.375 is about 5461, more than three decades. The outer bins then end at the nearest 1,
  // 2 or 5 steps beyond the values: 0.2 below 0.375 and 5000 above 2048.
  ASSERT_TRUE(log.Log);
  EXPECT_EQ(log.Bins.front().Low, 0.2);
  EXPECT_EQ(log.Bins.back().High, 5000);
  qsizetype logCount = 0;
  for (const THistogramBin &bin : log.Bins) logCount += bin.Count;
  EXPECT_EQ(logCount, 7);
  EXPECT_TRUE(MakeHistogram({}).Bins.empty());
}

TEST(PlotChoice, IsKeptInTheViewSection) {
  TStoredView view;
  EXPECT_TRUE(ViewSectionKeys(view).empty()) << "the first choice writes nothing";
  // The second title holds a comma, parentheses, an equals sign and a percent sign, which must
  // come through the keys unchanged.
  view.Plot = {true, QStringLiteral("Mhz"), QStringLiteral("RAM, (B)=%"), true, false};
  const TIniKeys keys = ViewSectionKeys(view);
  EXPECT_EQ(ParseViewSection(keys), view);
  // Written by hand: any case, "true"; an empty title keeps the first choice.
  const TStoredView read =
      ParseViewSection({{"plot", "true"}, {"PLOTX", ""}, {"PlotY", "Pins"}, {"PlotLogY", "1"}, {"PlotLogY", "0"}});
  // PlotLogY is given twice, and the first one, "1", counts. The empty PLOTX leaves the default
  // title "Pins", and the log choice for x, which no key mentions, stays false.
  EXPECT_EQ(read.Plot, (TPlotChoice{true, QStringLiteral("Pins"), QStringLiteral("Pins"), false, true}));
}

}  // namespace
