// Which rows a set of filters shows, how the inputs follow a new family's columns, the
// any-column words and the count; and the rows as text for the clipboard.
#include "GridFilter.h"
#include "GridOfRows.h"
#include "QtPrinters.h"
#include "RowCopy.h"
#include "TStringGrid.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A small family: device names, a numeric column, a text column.
TStringGrid Family() {
  // Row 0 holds the titles, so the devices are rows 1 to 5. The tests below name rows by these
  // numbers, so reordering or inserting a device changes their expected results.
  return GridOfRows({
      {"Device", "Pins", "USB", "CAN"},
      {"PIC18F2550", "28", "Full Speed", "None"},
      {"PIC18F4550", "40", "Full Speed", "None"},
      {"PIC18F2580", "28", "None", "ECAN"},
      {"PIC18F25K80", "28", "None", "ECAN"},
      {"PIC18F14K50", "20", "Full Speed", "None"},
  });
}

TEST(GridFilter, ShowsTheRowsThatPassEveryFilter) {
  TStringGrid grid = Family();
  TGridFilter filter;
  EXPECT_EQ(filter.ShownRows(grid), (std::vector<int>{1, 2, 3, 4, 5}));
  // Filters on different columns are combined with "and". Pins of 28 keeps rows 1, 3 and 4; "full"
  // alone would keep 1, 2 and 5, which leaves row 1 for both.
  filter.SetColumnFilter(grid, 1, "=28");
  EXPECT_EQ(filter.ShownRows(grid), (std::vector<int>{1, 3, 4}));
  filter.SetColumnFilter(grid, 2, "full");
  EXPECT_EQ(filter.ShownRows(grid), (std::vector<int>{1}));
  // An empty input takes the column's filter away, while the one on Pins stays in force.
  filter.SetColumnFilter(grid, 2, "");
  // The expression ignores case and fits both PIC18F25K80 and PIC18F14K50. The latter has 20 pins,
  // so "=28" still hides it and only row 4 is left.
  filter.SetColumnFilter(grid, 0, "/k\\d0$/");
  EXPECT_EQ(filter.ShownRows(grid), (std::vector<int>{4}));
  filter.Clear();
  EXPECT_EQ(filter.ShownRows(grid).size(), 5u);
}

TEST(GridFilter, AnInvalidInputFiltersNothing) {
  TStringGrid grid = Family();
  TGridFilter filter;
  // Pins is a numeric column, so an ordering operator needs a number after it. The refused input
  // must not stop the valid one on CAN from filtering.
  filter.SetColumnFilter(grid, 1, ">=abc");
  EXPECT_FALSE(filter.ColumnFilter(1).IsValid());
  filter.SetColumnFilter(grid, 3, "ecan");
  EXPECT_EQ(filter.ShownRows(grid), (std::vector<int>{3, 4}));
}

// A regular expression that gives up part-way has already hidden rows above; they show again.
TEST(GridFilter, APatternThatGivesUpHidesNoRow) {
  // The nested repetition can divide forty letters in a vast number of ways before the "!" makes
  // each fail, so the matcher reaches its limit in row 2. Row 1 has by then simply not matched.
  TStringGrid grid = GridOfRows({{"Device", "Note"}, {"A", "b"}, {"B", QString(40, u'a') + "!"}, {"C", "c"}});
  TGridFilter filter;
  filter.SetColumnFilter(grid, 1, "/(a+)+$/");
  EXPECT_EQ(filter.ShownRows(grid), (std::vector<int>{1, 2, 3}));
  // This has to be read after ShownRows: the expression itself is well formed, and only matching
  // it against the cells shows that it gives up.
  EXPECT_FALSE(filter.ColumnFilter(1).IsValid());
}

TEST(GridFilter, NumericOrTextFollowsTheColumnTitle) {
  TStringGrid grid = GridOfRows({{"Device", "Pins", "Supply"}, {"A", "100", "10"}, {"B", "28", "9"}});
  TGridFilter filter;
  // As text "100" would come before "50" and row 1 would be hidden; by value 100 passes and 28
  // does not.
  filter.SetColumnFilter(grid, 1, ">50");  // by value
  EXPECT_EQ(filter.ShownRows(grid), (std::vector<int>{1}));
  filter.SetColumnFilter(grid, 1, "");
  filter.SetColumnFilter(grid, 2, ">5");  // by text: "10" < "5" < "9"
  EXPECT_EQ(filter.ShownRows(grid), (std::vector<int>{2}));
}

// The words may be found in different cells of one row. "ecan 28" keeps rows 3 and 4, while row 1
// has 28 but no ecan. For "k80 full", k80 occurs only in row 4 and full only in rows 1, 2 and 5,
// so nothing is shown.
TEST(GridFilter, AnyColumnWordsMustEachOccurInSomeCell) {
  TStringGrid grid = Family();
  TGridFilter filter;
  filter.SetAnyColumnFilter("ecan 28");
  EXPECT_EQ(filter.ShownRows(grid), (std::vector<int>{3, 4}));
  filter.SetAnyColumnFilter("\"full speed\" 2550");
  EXPECT_EQ(filter.ShownRows(grid), (std::vector<int>{1}));
  filter.SetAnyColumnFilter("k80 full");
  EXPECT_TRUE(filter.ShownRows(grid).empty());
  // Blanks alone give no words, and without words no row is hidden.
  filter.SetAnyColumnFilter("   ");
  EXPECT_EQ(filter.ShownRows(grid).size(), 5u);
}

// Unlike a column's input, where an open quote is an error, this line accepts one and takes the
// rest as a phrase, so there is no invalid state to report.
TEST(GridFilter, FilterWords) {
  struct TCase {
    const char *Name;
    QString Input;
    QStringList Expected;
  };
  const TCase cases[] = {
      {"blanks separate", "  USB \t CAN ", {"USB", "CAN"}},
      {"quotes hold a phrase", "\"full speed\" usb", {"full speed", "usb"}},
      {"quote inside a word ends it", "ab\"c d\"", {"ab", "c d"}},
      {"unmatched quote runs to the end", "usb \"can fd", {"usb", "can fd"}},
      {"empty quotes give nothing", "\"\" x", {"x"}},
      {"nothing", "", {}},
  };
  for (const TCase &c : cases) EXPECT_EQ(FilterWords(c.Input), c.Expected) << c.Name;
}

TEST(GridFilter, ANewFamilyKeepsTheInputsOfTitlesItAlsoHas) {
  TStringGrid grid = Family();
  TGridFilter filter;
  filter.SetColumnFilter(grid, 1, ">20");   // Pins
  filter.SetColumnFilter(grid, 3, "ecan");  // CAN
  filter.SetAnyColumnFilter("pic");
  TStringGrid next = GridOfRows({{"Device", "RAM (B)", "Pins"}, {"X", "1", "28"}, {"Y", "2", "18"}});
  // ShownRows is also what moves the inputs to the new table's columns, so the column checks must
  // come after it. Pins goes from column 1 to 2; CAN has no counterpart and its input is dropped.
  EXPECT_TRUE(filter.ShownRows(next).empty());  // "pic" is in no cell
  EXPECT_EQ(filter.ColumnInput(2), ">20");
  EXPECT_TRUE(filter.ColumnInput(1).isEmpty());
  EXPECT_TRUE(filter.ColumnInput(3).isEmpty());
  // The any-column text belongs to no title, so it survives the change even though it hides every
  // row here.
  EXPECT_EQ(filter.AnyColumnInput(), "pic");
  filter.SetAnyColumnFilter("");
  EXPECT_EQ(filter.ShownRows(next), (std::vector<int>{1}));
  // Back to the first family: the input follows its title again, the dropped one stays dropped.
  EXPECT_EQ(filter.ShownRows(grid), (std::vector<int>{1, 2, 3, 4}));
  // Row 5 was left out above because its 20 pins are not greater than 20.
  EXPECT_EQ(filter.ColumnInput(1), ">20");
  EXPECT_TRUE(filter.ColumnInput(3).isEmpty());
}

// A title that stands twice keeps one input for each.
TEST(GridFilter, RepeatedTitlesKeepTheirInputsInOrder) {
  TStringGrid grid = GridOfRows({{"Device", "DMA", "DMA"}, {"A", "1", "2"}});
  TGridFilter filter;
  filter.SetColumnFilter(grid, 1, "=1");
  filter.SetColumnFilter(grid, 2, "=2");
  TStringGrid next = GridOfRows({{"Device", "RAM", "DMA", "DMA"}, {"B", "0", "1", "2"}});
  EXPECT_EQ(filter.ShownRows(next), (std::vector<int>{1}));
  EXPECT_EQ(filter.ColumnInput(2), "=1");
  EXPECT_EQ(filter.ColumnInput(3), "=2");
}

// Looking at each distinct text once gives what matching every cell gives.
TEST(GridFilter, SharedVerdictsAgreeWithMatchingEveryCell) {
  std::vector<QStringList> rows = {{"Device", "Pins", "Note"}};
  const char *notes[] = {"usb", "CAN", "", "usb can", "  28 ", "x"};
  // The cycles of 17, 7 and 6 repeat a few texts over 300 rows in varying combinations, so a
  // verdict reached for one row is wanted again in many others.
  for (int r = 0; r < 300; ++r) rows.push_back({QString("D%1").arg(r % 17), QString::number(r % 7 * 10), notes[r % 6]});
  TStringGrid grid = GridOfRows(rows);
  // The arguments are column, then row: this replaces the note "  28 " in row 5.
  grid.SetCells(2, 5, "USB edited");  // a text added after the pool was filled
  const char *inputs[][2] = {{">=30", ""}, {"20~40", "usb"}, {"", "d1 can"}, {"<>0", "\"x\""}, {"/0$/", ""}};
  for (const auto &[pins, words] : inputs) {
    TGridFilter filter;
    filter.SetColumnFilter(grid, 1, pins);
    filter.SetAnyColumnFilter(words);
    std::vector<int> expected;
    for (int r = 1; r < grid.RowCount(); ++r) {
      // The filter is built anew for each row, so the expected result cannot depend on a verdict
      // kept from an earlier one.
      TCellFilter plain(QString(pins), true);
      bool passes = plain.Matches(grid.Cells(1, r));
      for (const QString &word : FilterWords(QString(words))) {
        bool found = false;
        for (int c = 0; c < grid.ColCount(); ++c) found = found || grid.Cells(c, r).toUpper().contains(word.toUpper());
        passes = passes && found;
      }
      if (passes) expected.push_back(r);
    }
    EXPECT_EQ(filter.ShownRows(grid), expected) << pins << " / " << words;
  }
}

// A family with 10,000 columns still filters.
TEST(GridFilter, ManyColumns) {
  QStringList titles, row1, row2;
  for (int c = 0; c < 10000; ++c) {
    titles << QString("T%1").arg(c);
    row1 << QString::number(c);
    row2 << "x";
  }
  TStringGrid grid = GridOfRows({titles, row1, row2});
  TGridFilter filter;
  // Only row 1 has 9999 in the last column. The word "x" added below occurs only in row 2, so
  // together the two filters leave nothing.
  filter.SetColumnFilter(grid, 9999, "9999");
  EXPECT_EQ(filter.ShownRows(grid), (std::vector<int>{1}));
  filter.SetAnyColumnFilter("x");
  EXPECT_TRUE(filter.ShownRows(grid).empty());
}

// Hostile inputs end either as a filter or as an input marked invalid, and never take long.
TEST(GridFilter, HostileInputsAreAFilterOrMarkedInvalid) {
  TStringGrid grid = Family();
  struct TCase {
    const char *Name;
    QString Input;
    // Speaks of the column filter alone; the same input also goes to the any-column line, which
    // only has to cope with it.
    bool Valid;
  };
  // Of 10,000 quotes the first opens, 4,999 doubled pairs stand inside and the last closes; one
  // more leaves the text open. Digits pass under "<" and letters fail because Pins is numeric. The
  // backtracking expression stays valid because no Pins cell holds an "x" to start on.
  const TCase cases[] = {
      {"10,000 characters", QString(10000, u'q'), true},
      {"10,000 digits under an operator", "<" + QString(10000, u'9'), true},
      {"10,000 letters under an operator", "<" + QString(10000, u'x'), false},
      {"control characters", QString::fromUtf16(u"\u0001\u0007a\u001b"), true},
      {"unmatched quotes", "\"full", false},
      {"10,000 alternatives separators", QString(10000, u'|'), false},
      {"10,000 alternatives", QString("=28|").repeated(10000) + "=40", true},
      {"10,000 invalid alternatives", QString(">x|").repeated(10000) + ">y", false},
      {"10,000 quotes", QString(10000, u'"'), true},
      {"10,000 quotes and one", QString(10001, u'"'), false},
      {"10,000 slashes and bars", QString("/|").repeated(5000), false},
      {"only blanks", "   \t ", true},
      {"a pattern that would backtrack for ever", "/(x+x+)+y/", true},
      {"a pattern of 10,000 groups", "/" + QString(10000, u'(') + "/", false},
      {"a lone operator", ">=", false},
  };
  for (const TCase &c : cases) {
    TGridFilter filter;
    filter.SetColumnFilter(grid, 1, c.Input);  // "Pins", numeric
    filter.SetAnyColumnFilter(c.Input);
    // The rows are of no interest, but the call is needed before the checks, since matching can
    // still turn an expression invalid.
    filter.ShownRows(grid);
    EXPECT_EQ(filter.ColumnFilter(1).IsValid(), c.Valid) << c.Name;
    // An error text is present exactly when the input is invalid.
    EXPECT_EQ(filter.ColumnFilter(1).Error().isEmpty(), c.Valid) << c.Name;
  }
}

// The rows come out in the order asked for, 3 before 1, not in grid order, and the titles always
// lead, even with no rows.
TEST(RowCopy, TitlesThenTheRowsSeparatedByTabs) {
  TStringGrid grid = Family();
  EXPECT_EQ(TabSeparatedText(GridTable(grid, {3, 1}, AllGridColumns(grid))),
            "Device\tPins\tUSB\tCAN\n"
            "PIC18F2580\t28\tNone\tECAN\n"
            "PIC18F2550\t28\tFull Speed\tNone\n");
  // Tabs and line breaks inside a cell would shift the pasted columns and rows, so each such
  // character becomes one blank; the carriage return and line feed therefore leave two before "c".
  grid.SetCells(2, 1, "a\tb\r\nc");
  EXPECT_EQ(TabSeparatedText(GridTable(grid, {1}, AllGridColumns(grid))),
            "Device\tPins\tUSB\tCAN\nPIC18F2550\t28\ta b  c\tNone\n");
  EXPECT_EQ(TabSeparatedText(GridTable(grid, {}, AllGridColumns(grid))), "Device\tPins\tUSB\tCAN\n");
}

}  // namespace
