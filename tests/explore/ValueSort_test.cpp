// The sort by value: worked examples, and the fast path (each distinct text read once, a
// counting sort by rank) against a plain rule written here, reading every cell and sorting
// the rows stably, on generated cells and on the sample families joined. Through the window's
// state: the same in every view, with none of the family view's range errors or writes.
#include "ValueSort.h"

#include "CellReading.h"
#include "ColumnSort.h"
#include "Exceptions.h"
#include "FixedPitchMeasurer.h"
#include "GridOfRows.h"
#include "SettingsBytes.h"
#include "WindowState.h"
#include "WorkFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <random>

namespace {

// The plain rule: every cell read on its own, the rows sorted stably by the smallest (or
// largest) of its quantities and range ends, the rows without one after all others.
std::vector<int> ReferenceOrder(const TStringGrid &grid, int column, TValueOrder order) {
  const bool ascending = order == TValueOrder::Ascending;
  std::vector<std::optional<double>> value(size_t(grid.RowCount()));
  for (int row = 1; row < grid.RowCount(); ++row) {
    const TCellReading reading = ReadCell(grid.Cells(column, row));
    std::vector<double> all;
    for (const TQuantity &q : reading.Quantities) all.push_back(q.Value);
    for (const TRange &r : reading.Ranges) all.insert(all.end(), {r.Low.Value, r.High.Value});
    if (!all.empty())
      value[size_t(row)] =
          ascending ? *std::min_element(all.begin(), all.end()) : *std::max_element(all.begin(), all.end());
  }
  std::vector<int> rows(size_t(grid.RowCount() - 1));
  std::iota(rows.begin(), rows.end(), 1);
  std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
    const std::optional<double> &x = value[size_t(a)], &y = value[size_t(b)];
    if (!x || !y) return x && !y;
    return ascending ? *x < *y : *x > *y;
  });
  return rows;
}

// The names (column 0) of the rows, in the order given.
QStringList Names(const TStringGrid &grid, const std::vector<int> &rows) {
  QStringList names;
  for (const int row : rows) names << grid.Cells(0, row);
  return names;
}

TEST(ValueSort, WorkedExamples) {
  const TStringGrid grid = GridOfRows({{"Device", "Value"},
                                       {"ten", "$10.20"},
                                       {"none", "N/A"},
                                       {"cheap", "$0.39"},
                                       {"empty", ""},
                                       {"dollar", "$1.35"},
                                       {"osc", "31 kHz-8 MHz"},
                                       {"four", "4 MHz"},
                                       {"list", "4/8 MHz"},
                                       {"counted", "2-UART, 1-SPI"},
                                       {"cold", "-40 to 85\u00b0C"},
                                       {"again", "$0.39"},
                                       {"kilo", "64 KB"}});
  struct TCase {
    TValueOrder Order;
    QStringList Names;
  } const cases[] = {
      // 31 kHz is the smallest of its range, 8 MHz the largest: "osc" is before "four" both ways.
      {TValueOrder::Ascending,
       {"cold", "cheap", "again", "dollar", "ten", "osc", "kilo", "four", "list", "none", "empty", "counted"}},
      {TValueOrder::Descending,
       {"osc", "list", "four", "kilo", "cold", "ten", "dollar", "cheap", "again", "none", "empty", "counted"}},
  };
  for (const TCase &c : cases) {
    const std::vector<int> rows = RowsByValue(grid, 1, c.Order);
    EXPECT_EQ(Names(grid, rows), c.Names);
    // The grid's rows move whole.
    TStringGrid sorted = grid;
    SortRowsByValue(sorted, 1, c.Order);
    for (size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(sorted.Rows(int(k) + 1), grid.Rows(rows[k]));
  }
}

TEST(ValueSort, AColumnOutsideTheGridOrAGridWithoutRowsLeavesTheRows) {
  const TStringGrid grid = GridOfRows({{"Device", "Value"}, {"b", "5"}, {"a", "3"}});
  for (const int column : {-1, 2, 300})
    EXPECT_EQ(RowsByValue(grid, column, TValueOrder::Ascending), std::vector<int>({1, 2}));
  const TStringGrid titles = GridOfRows({{"Device", "Value"}});
  EXPECT_TRUE(RowsByValue(titles, 1, TValueOrder::Descending).empty());
}

// Cells from a small grammar, with many repeats so that equal values and equal texts meet.
QString GeneratedCell(std::mt19937 &random) {
  const auto pick = [&](std::initializer_list<const char *> from) {
    return QString::fromUtf8(*(from.begin() + std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)));
  };
  const auto number = [&] { return QString::number(std::uniform_int_distribution<int>(-50, 200)(random) / 4.0); };
  switch (std::uniform_int_distribution<int>(0, 7)(random)) {
  case 0:
    return number();
  case 1:
    return number() + pick({"", " ", ""}) + pick({"k", "M", "m", "\u00b5", "", "G"}) + pick({"Hz", "V", "B", "A", ""});
  case 2:
    return number() + pick({"-", " to ", "~", "..", "\u2013"}) + number() + pick({"", " V", "MHz", "\u00b0C"});
  case 3:
    return "$" + number();
  case 4:
    return pick({"N/A", "", "USB", "2-UART, 1-SPI", "PIC18F242", "No"});
  case 5:
    return number() + "/" + number() + " MHz";
  case 6:
    return pick({"SPDIP, SOIC", "1 x 8-bit, 3 x 16-bit", "8 MHz FRC, 31 kHz LPRC"});
  default:
    return pick({"-40 to 85\u00b0C, -40 to 125\u00b0C", "2.0-5.5", "1.8V~3.6V", "-40--10"});
  }
}

TEST(ValueSort, GivesThePlainRulesOrderOnGeneratedCells) {
  std::mt19937 random(29);
  for (const int rows : {1, 2, 7, 300, 5000}) {
    std::vector<QStringList> table{{"Device", "Value"}};
    for (int r = 0; r < rows; ++r) table.push_back({QString::number(r), GeneratedCell(random)});
    const TStringGrid grid = GridOfRows(table);
    for (const TValueOrder order : {TValueOrder::Ascending, TValueOrder::Descending})
      EXPECT_EQ(RowsByValue(grid, 1, order), ReferenceOrder(grid, 1, order)) << rows << " rows";
  }
}

class ValueSortStateTest : public ::testing::Test {
protected:
  void Show(const QString &dataDir, const QByteArray &selection) {
    Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(dataDir, selection));
    State.FormShow();
    State.TakeChanges();
  }
  int Column(const QString &title) const {
    for (int c = 0; c < State.Grid().ColCount(); ++c)
      if (State.Grid().Cells(c, 0) == title) return c;
    ADD_FAILURE() << title.toStdString();
    return -1;
  }
  std::vector<int> AllRows() const {
    std::vector<int> rows(size_t(State.Grid().RowCount() - 1));
    std::iota(rows.begin(), rows.end(), 1);
    return rows;
  }

  TWorkFolder Work;
  TWindowState State{FixedPitchMeasurer()};
};

// Every column of the sample families joined, both ways, each sort from the order the last left:
// the state's sort leaves the rows in the plain rule's order, and tells that the rows and the
// selection changed.
TEST_F(ValueSortStateTest, GivesThePlainRulesOrderOnEveryColumnOfTheSampleFamilies) {
  Show(QStringLiteral(PARTSCOPE_SAMPLE_DATA "/"), "3");
  State.ShowAllFamilies();
  State.TakeChanges();
  ASSERT_EQ(State.Views().Kind(), TGridViewKind::AllFamilies);
  ASSERT_GT(State.Grid().RowCount(), 300);
  for (int col = 0; col < State.Grid().ColCount(); ++col)
    for (const TValueOrder order : {TValueOrder::Ascending, TValueOrder::Descending}) {
      const TStringGrid before = State.Grid();
      const std::vector<int> expected = ReferenceOrder(before, col, order);
      State.SortByValue(col, order);
      const TStateChanges changes = State.TakeChanges();
      EXPECT_TRUE(changes.Rows && changes.Selection);
      EXPECT_FALSE(changes.Table || changes.Columns || changes.Inputs);
      const TStringGrid &after = State.Grid();
      bool same = true;
      for (size_t k = 0; k < expected.size() && same; ++k)
        for (int c = 0; c < after.ColCount() && same; ++c)
          same = after.CellId(c, int(k) + 1) == before.CellId(c, expected[k]);
      EXPECT_TRUE(same) << before.Cells(col, 0).toStdString() << (order == TValueOrder::Ascending ? " up" : " down");
    }
}

// The family view's title click raises the range error past its 16-bit rows; the sort by value is
// no title click: it sorts such a family, and writes no "Selection".
TEST_F(ValueSortStateTest, InTheFamilyViewItSortsPastTheTitleClicksRowLimitAndWritesNothing) {
  QByteArray csv = "Product,Pin Count\r\n";
  for (int r = 0; r < 65540; ++r) csv += "D" + QByteArray::number(r) + "," + QByteArray::number(r % 97) + "\r\n";
  Work.Write(QStringLiteral("PIC18 MCU.csv"), csv);
  Show(Work.Path() + "/", "3");
  ASSERT_EQ(State.Grid().RowCount(), 65541);
  const QByteArray settings = SettingsFileIn(Work.Path());
  const int pins = Column(QStringLiteral("Pins"));
  const std::vector<int> expected = ReferenceOrder(State.Grid(), pins, TValueOrder::Descending);
  const QStringList names = Names(State.Grid(), expected);
  State.SortByValue(pins, TValueOrder::Descending);
  EXPECT_EQ(Names(State.Grid(), AllRows()), names);
  EXPECT_EQ(State.Grid().Cells(pins, 1), "96");
  EXPECT_EQ(SettingsFileIn(Work.Path()), settings);
  EXPECT_THROW(State.FixedCellClick(pins, 0), ERangeError);  // the title click keeps its rule
}

}  // namespace
