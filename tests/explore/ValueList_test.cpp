// A column's values with their counts under the other filters, and the input that checked
// entries write: what each entry lists and counts, against counting every row, and that the
// written input keeps exactly the rows of the checked entries.
#include "ValueList.h"
#include "CellFilter.h"
#include "ColumnSort.h"
#include "GridFilter.h"
#include "GridOfRows.h"
#include "QtPrinters.h"
#include "TextRules.h"
#include "ValuePicker.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace {

// 0 "Device", 1 "Pins" (numeric), 2 "USB" (text).
TStringGrid Family() {
  return GridOfRows({
      {"Device", "Pins", "USB"},
      {"PIC18F2550", "28", "Full Speed"},
      {"PIC18F4550", "40", "full speed "},
      {"PIC18F2580", "28.0", "None"},
      {"PIC18F25K80", "N/A", ""},
      {"PIC18F14K50", "20", "None"},
      {"PIC18F45K22", "", "None"},
      {"PIC16F84A", "18", "  "},
      {"PIC16F877A", "64K", "None"},
      {"PIC16F1829", "+20", "Full Speed"},
  });
}

struct TListed {
  QString Shown;
  qsizetype Count;
  QString Operand;
  bool operator==(const TListed &) const = default;
};
void PrintTo(const TListed &entry, std::ostream *out) {
  *out << entry.Shown.toStdString() << " (" << entry.Count << ") =" << entry.Operand.toStdString();
}

std::vector<TListed> Listed(const TValueList &list) {
  std::vector<TListed> listed;
  for (const TValueEntry &entry : list.Entries()) listed.push_back({entry.Shown(), entry.Count, list.Operand(entry)});
  return listed;
}

TEST(ValueList, ANumericColumnListsNumbersByValueThenTheOtherTexts) {
  TStringGrid grid = Family();
  TGridFilter filter;
  const TValueList list(grid, filter, 1);
  EXPECT_EQ(list.Title(), "Pins");
  EXPECT_TRUE(list.Numeric());
  ASSERT_EQ(Listed(list), (std::vector<TListed>{{"18", 1, "18"},
                                                {"20", 2, "20"},
                                                {"28", 2, "28"},
                                                {"40", 1, "40"},
                                                {"(empty)", 1, "\"\""},
                                                {"64K", 1, "\"64K\""},
                                                {"N/A", 1, "\"N/A\""}}));
  EXPECT_EQ(list.RangeText(), "from 18 to 40");
  // The texts that meet in one number, as first met.
  EXPECT_EQ(list.Entries()[1].Merged, QStringList({"20", "+20"}));
  EXPECT_EQ(list.Entries()[2].Merged, QStringList({"28", "28.0"}));
  EXPECT_TRUE(list.Entries()[0].Merged.isEmpty());

  // -0 is 0; a number beyond the range of a double is listed as it was written.
  TStringGrid signs = GridOfRows({{"Device", "Pins"}, {"a", "-0"}, {"b", "0.0"}, {"c", "1e400"}, {"d", "-1e400"}});
  EXPECT_EQ(Listed(TValueList(signs, filter, 1)),
            (std::vector<TListed>{{"-1e400", 1, "-1e400"}, {"0", 2, "0"}, {"1e400", 1, "1e400"}}));
}

TEST(ValueList, ATextColumnListsKeysInTheTextOrderShownAsFirstMet) {
  TStringGrid grid = Family();
  TGridFilter filter;
  const TValueList list(grid, filter, 2);
  EXPECT_FALSE(list.Numeric());
  ASSERT_EQ(Listed(list),
            (std::vector<TListed>{{"(empty)", 2, "\"\""}, {"Full Speed", 3, "\"Full Speed\""}, {"None", 4, "None"}}));
  EXPECT_TRUE(list.RangeText().isEmpty());
  EXPECT_EQ(list.Entries()[1].Merged, QStringList({"Full Speed", "full speed"}));
}

// The column's own input is left out; every other filter, the words for any column too, counts.
TEST(ValueList, CountsTheRowsThatPassEveryOtherFilter) {
  TStringGrid grid = Family();
  TGridFilter filter;
  filter.SetColumnFilter(grid, 1, "=40");  // its own: left out
  filter.SetColumnFilter(grid, 0, "PIC18");
  filter.SetAnyColumnFilter("none");
  const TValueList list(grid, filter, 1);
  ASSERT_EQ(Listed(list), (std::vector<TListed>{{"20", 1, "20"}, {"28", 1, "28"}, {"(empty)", 1, "\"\""}}));
  EXPECT_EQ(list.Entries()[1].Merged, QStringList());  // "28" is not among these rows
  EXPECT_EQ(list.Operand(list.Entries()[1]), "28");    // from a "28.0" only: listed and written as 28
}

// The entries that today's input keeps start checked; one entry of several texts only when it
// keeps them all.
TEST(ValueList, TheEntriesTheInputKeepsStartChecked) {
  TStringGrid grid = Family();
  TGridFilter filter;
  const auto checked = [&](int col, const QString &input) {
    filter.SetColumnFilter(grid, col, input);
    const TValuePicker picker(TValueList(grid, filter, col));
    QStringList shown;
    for (size_t i = 0; i < picker.List().Entries().size(); ++i)
      if (picker.IsChecked(i)) shown << picker.Entry(i).Shown();
    return shown;
  };
  EXPECT_EQ(checked(1, ""), QStringList({"18", "20", "28", "40", "(empty)", "64K", "N/A"}));
  EXPECT_EQ(checked(1, ">=28"), QStringList({"28", "40"}));
  EXPECT_EQ(checked(1, "=\"N/A\"|<19"), QStringList({"18", "N/A"}));
  EXPECT_EQ(checked(1, ".0"), QStringList());  // only "28.0" of the 28s holds ".0"
  EXPECT_EQ(checked(1, ">=x"), QStringList({"18", "20", "28", "40", "(empty)", "64K", "N/A"}));  // invalid
  EXPECT_EQ(checked(2, "full"), QStringList({"Full Speed"}));
}

TEST(ValueList, ThePickerSearchesChecksAndWritesTheInput) {
  TStringGrid grid = Family();
  TGridFilter filter;
  TValuePicker picker(TValueList(grid, filter, 1));
  ASSERT_EQ(picker.Shown().size(), 7u);
  EXPECT_EQ(picker.CheckedCount(), 7u);
  EXPECT_TRUE(picker.InputText().isEmpty());  // all checked: no filter

  picker.SetSearch("n");  // "N/A" only, without regard to case
  EXPECT_EQ(picker.Shown(), (std::vector<size_t>{6}));
  picker.SetSearch(" 8 ");  // trimmed: "18", "28"
  EXPECT_EQ(picker.Shown(), (std::vector<size_t>{0, 2}));
  picker.CheckShown(false);  // "Clear" acts on the entries shown
  EXPECT_EQ(picker.CheckedCount(), 5u);
  EXPECT_EQ(picker.InputText(), "=20|=40|=\"\"|=\"64K\"|=\"N/A\"");
  picker.SetSearch("");
  picker.CheckShown(false);
  EXPECT_FALSE(picker.CanWrite());
  picker.SetChecked(2, true);
  picker.SetChecked(6, true);
  EXPECT_EQ(picker.InputText(), "=28|=\"N/A\"");
  picker.SetSearch("z");
  EXPECT_TRUE(picker.Shown().empty());
  picker.CheckShown(true);  // nothing shown, nothing changes
  EXPECT_EQ(picker.CheckedCount(), 2u);
}

// Random small grids under random other filters: each entry's count is the number of rows that
// pass the other filters and hold one of its texts, and the entries together cover those rows.
TEST(ValueList, CountsEqualCountingEveryRow) {
  std::mt19937 random(19);
  const QStringList cellPool = {"",     " ",   "8", "8.0", " 8", "+8",  "1e1",   "10",  "-0", "0", "N/A",
                                "n/a ", "64K", "a", "A",   "b",  "a b", "\"q\"", "x|y", "=1", "<2"};
  const QStringList inputPool = {"", "8", "=8", ">5", "a", "=\"N/A\"|<1", "/^\\d/", "<>\"\"", "1~20", "?"};
  for (int round = 0; round < 300; ++round) {
    const int rows = 1 + int(random() % 12), cols = 3;
    std::vector<QStringList> cells = {{"Device", "Pins", "Notes"}};
    for (int r = 0; r < rows; ++r) {
      QStringList row;
      for (int c = 0; c < cols; ++c) row << cellPool[random() % cellPool.size()];
      cells.push_back(row);
    }
    TStringGrid grid = GridOfRows(cells);
    TGridFilter filter;
    for (int c = 0; c < cols; ++c) filter.SetColumnFilter(grid, c, inputPool[random() % inputPool.size()]);
    if (random() % 3 == 0) filter.SetAnyColumnFilter(cellPool[random() % cellPool.size()]);
    const int col = int(random() % cols);
    const TValueList list(grid, filter, col);

    // Which rows pass every other filter, looked at plainly: each input and word on each cell.
    std::vector<int> passing;
    for (int r = 1; r <= rows; ++r) {
      bool passes = true;
      for (int c = 0; c < cols && passes; ++c) {
        TCellFilter own(filter.ColumnInput(c), IsNumericColumn(grid.Cells(c, 0)));
        passes = c == col || own.Matches(grid.Cells(c, r));
      }
      for (const QString &word : FilterWords(filter.AnyColumnInput())) {
        bool found = false;
        for (int c = 0; c < cols; ++c) found = found || UpperCase(grid.Cells(c, r)).contains(UpperCase(word));
        passes = passes && found;
      }
      if (passes) passing.push_back(r);
    }
    const bool numeric = IsNumericColumn(grid.Cells(col, 0));
    qsizetype total = 0;
    for (const TValueEntry &entry : list.Entries()) {
      TCellFilter equal("=" + list.Operand(entry), numeric);
      ASSERT_TRUE(equal.IsValid()) << list.Operand(entry).toStdString();
      qsizetype count = 0;
      for (int r : passing) count += equal.Matches(grid.Cells(col, r)) ? 1 : 0;
      EXPECT_EQ(entry.Count, count) << "round " << round << ": " << entry.Shown().toStdString();
      total += entry.Count;
    }
    EXPECT_EQ(total, qsizetype(passing.size())) << "round " << round;
  }
}

// What a cell is told apart by, plainly: its number where the column compares numbers and it
// is one (-0 is 0), else its key in the text order.
QString Identity(const QString &cell, bool numeric) {
  double value = 0;
  if (numeric && IsNumberCell(cell, value)) return "#" + QString::number(value == 0 ? 0.0 : value, 'g', 17);
  return "$" + TextKey(cell);
}

// Checking a set of entries and writing them keeps exactly the rows that hold them: values with
// blanks, quotes, "|", leading operators, numbers written in several ways and no numbers.
TEST(ValueList, TheWrittenInputKeepsExactlyTheRowsOfTheCheckedEntries) {
  const QStringList values = {"8",
                              "8.0",
                              "08",
                              "1e3",
                              "1000",
                              "-0",
                              "0",
                              "0.1",
                              "1e400",
                              "-1e400",
                              "1e-400",
                              "",
                              "N/A",
                              "n/a",
                              "64K",
                              "a b",
                              " a b ",
                              "5\" disk",
                              "x|y",
                              "=28",
                              "<5V",
                              ">=1",
                              "!=2",
                              QString::fromUtf16(u"\u22653"),
                              "~",
                              "a~b",
                              "1..2",
                              "/x/",
                              "*",
                              "?",
                              "\"",
                              "\"\"",
                              "a\tb",
                              "0.30000000000000004",
                              "123456789012345678901",
                              "4.9e-324"};
  std::mt19937 random(23);
  for (const QString title : {"Pins", "Notes"}) {
    std::vector<QStringList> cells = {{"Device", title}};
    for (int i = 0; i < int(values.size()) * 2; ++i)
      cells.push_back({QString("D%1").arg(i), values[i % values.size()]});
    TStringGrid grid = GridOfRows(cells);
    const bool numeric = IsNumericColumn(title);
    for (int round = 0; round < 60; ++round) {
      TGridFilter filter;
      TValuePicker picker(TValueList(grid, filter, 1));
      picker.CheckShown(false);
      std::vector<bool> checked(picker.List().Entries().size());
      for (size_t i = 0; i < checked.size(); ++i) {
        checked[i] = random() % 3 == 0 || (round == 0 && i + 1 < checked.size());
        picker.SetChecked(i, checked[i]);
      }
      if (!picker.CanWrite()) continue;
      filter.SetColumnFilter(grid, 1, picker.InputText());
      ASSERT_TRUE(filter.ColumnFilter(1).IsValid())
          << picker.InputText().toStdString() << ": " << filter.ColumnFilter(1).Error().toStdString();
      // The rows expected: those whose cell is told the same as a checked entry's texts.
      std::set<QString> kept;
      for (size_t i = 0; i < checked.size(); ++i)
        if (checked[i]) kept.insert(Identity(picker.Entry(i).Value, numeric));
      std::vector<int> expected;
      for (int r = 1; r < grid.RowCount(); ++r)
        if (kept.count(Identity(grid.Cells(1, r), numeric))) expected.push_back(r);
      EXPECT_EQ(filter.ShownRows(grid), expected) << title.toStdString() << ": " << picker.InputText().toStdString();
    }
  }
}

}  // namespace
