// Columns out of sight and the view kept by titles: which grid columns a hidden title hides,
// hiding clearing filters, the "Columns…" list, and a stored view applied to tables whose
// columns differ.
#include "StoredView.h"
#include "ColumnChoice.h"
#include "GridOfRows.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Two columns share a title, as two long titles shortened alike do.
TStringGrid Pic18() {
  return GridOfRows({
      {"Product", "Progr (Kb)", "Pins", "USB", "Progr (Kb)"},
      {"PIC18F2550", "32", "28", "Full Speed", "16"},
      {"PIC18F4550", "32", "40", "Full Speed", "32"},
      {"PIC18F2580", "32", "28", "None", "16"},
      {"PIC18F14K50", "16", "20", "Full Speed", "8"},
  });
}

// Other columns in another order.
TStringGrid Pic16() {
  return GridOfRows({
      {"Product", "Pins", "RAM (B)", "Progr (Kb)"},
      {"PIC16F877A", "40", "368", "14"},
      {"PIC16F84A", "18", "68", "1.75"},
      {"PIC16F1829", "20", "1024", "14"},
  });
}

TEST(HiddenColumns, ATitleHidesEveryColumnWithItButNeverTheDeviceNames) {
  const TStringGrid grid = Pic18();
  THiddenColumns hidden;
  hidden.SetTitles({"Progr (Kb)", "Product", "Absent", "Progr (Kb)"});
  EXPECT_EQ(hidden.Titles(), QStringList({"Progr (Kb)", "Product", "Absent"}));
  EXPECT_EQ(hidden.HiddenGridColumns(grid), (std::vector<bool>{false, true, false, false, true}));
  hidden.Show("Progr (Kb)");
  EXPECT_EQ(hidden.HiddenGridColumns(grid), (std::vector<bool>{false, false, false, false, false}));
  hidden.ShowAll();
  EXPECT_TRUE(hidden.Titles().isEmpty());
}

// All families join titles that differ in the case of a to z; hiding follows the same rule.
TEST(HiddenColumns, ATitleHidesItsColumnsInAnyCaseOfAToZ) {
  const TStringGrid grid = GridOfRows({{"Product", "usb", "\u00e9tat"}, {"P1", "Full", "x"}});
  THiddenColumns hidden;
  hidden.SetTitles({"USB", "\u00c9TAT"});
  EXPECT_EQ(hidden.HiddenGridColumns(grid), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(hidden.IsHidden("Usb"));
  hidden.Show("uSB");
  EXPECT_EQ(hidden.Titles(), QStringList({"\u00c9TAT"}));
  EXPECT_EQ(hidden.HiddenGridColumns(grid), (std::vector<bool>{false, false, false}));
}

TEST(HiddenColumns, HidingClearsTheFiltersOfTheColumnsItHides) {
  const TStringGrid grid = Pic18();
  TGridFilter filter;
  THiddenColumns hidden;
  filter.SetColumnFilter(grid, 1, "=32");
  filter.SetColumnFilter(grid, 4, ">=32");
  filter.SetColumnFilter(grid, 2, ">=28");
  ASSERT_EQ(filter.ShownRows(grid), (std::vector<int>{2}));
  HideColumn(hidden, filter, grid, 4);
  EXPECT_EQ(hidden.Titles(), QStringList({"Progr (Kb)"}));
  EXPECT_TRUE(filter.ColumnInput(1).isEmpty());
  EXPECT_TRUE(filter.ColumnInput(4).isEmpty());
  EXPECT_EQ(filter.ColumnInput(2), ">=28");
  EXPECT_EQ(filter.ShownRows(grid), (std::vector<int>{1, 2, 3}));

  HideColumn(hidden, filter, grid, 0);  // the device names stay
  HideColumn(hidden, filter, grid, 9);
  EXPECT_EQ(hidden.Titles(), QStringList({"Progr (Kb)"}));
}

// Nothing filters from out of sight: a word found only in a hidden cell lets no row through.
TEST(HiddenColumns, TheWordsForAnyColumnLookOnlyAtColumnsInSight) {
  const TStringGrid grid = Pic18();
  TGridFilter filter;
  THiddenColumns hidden;
  filter.SetAnyColumnFilter("speed");
  ASSERT_EQ(filter.ShownRows(grid), (std::vector<int>{1, 2, 4}));
  HideColumn(hidden, filter, grid, 3);
  filter.LeaveOutOfAnyColumnSearch(hidden.HiddenGridColumns(grid));
  EXPECT_TRUE(filter.ShownRows(grid).empty());
  filter.SetAnyColumnFilter("f14");
  EXPECT_EQ(filter.ShownRows(grid), (std::vector<int>{4}));
}

TEST(ColumnChoice, TheListHasEachTitleOnceAndTakesTheUsersChoiceBack) {
  const TStringGrid grid = Pic18();
  TGridFilter filter;
  THiddenColumns hidden;
  hidden.SetTitles({"USB", "RAM (B)"});  // "RAM (B)" is another family's
  const std::vector<TColumnEntry> expected = {{"Progr (Kb)", true}, {"Pins", true}, {"USB", false}};
  std::vector<TColumnEntry> entries = ColumnEntries(hidden, grid);
  EXPECT_EQ(entries, expected);

  filter.SetColumnFilter(grid, 2, "=28");
  entries[1].Shown = false;  // Pins out
  entries[2].Shown = true;   // USB back
  ChooseColumns(hidden, filter, grid, entries);
  EXPECT_EQ(hidden.Titles(), QStringList({"RAM (B)", "Pins"}));
  EXPECT_TRUE(filter.ColumnInput(2).isEmpty());
  EXPECT_EQ(filter.ShownRows(grid).size(), 4u);
}

TEST(StoredView, AViewIsCapturedByTitles) {
  const TStringGrid grid = Pic18();
  TGridFilter filter;
  THiddenColumns hidden;
  hidden.Hide("USB");
  filter.SetColumnFilter(grid, 4, ">=16");  // the second "Progr (Kb)"
  filter.SetColumnFilter(grid, 2, "20~40");
  filter.SetColumnFilter(grid, 0, "   ");  // blanks are no input
  filter.SetAnyColumnFilter("pic");
  TStoredView expected;
  expected.HiddenTitles = {"USB"};
  expected.Filters = {{"Pins", {"20~40"}}, {"Progr (Kb)", {"", ">=16"}}};
  expected.AnyColumnFilter = "pic";
  EXPECT_EQ(CaptureView(grid, filter, hidden), expected);
}

TEST(StoredView, AStoredViewAppliesToATableWhoseColumnsDiffer) {
  TStoredView view;
  view.HiddenTitles = {"RAM (B)", "USB"};
  view.Filters = {{"Progr (Kb)", {"<20", ">=16"}},
                  {"Pins", {"<=28"}},
                  {"RAM (B)", {">100"}},
                  {"USB", {"full"}},
                  {"Product", {"f8"}}};
  view.AnyColumnFilter = "pic";

  const TStringGrid pic16 = Pic16();
  TGridFilter filter;
  THiddenColumns hidden;
  ApplyView(view, pic16, filter, hidden);
  EXPECT_EQ(hidden.Titles(), view.HiddenTitles);
  EXPECT_EQ(filter.ColumnInput(0), "f8");
  EXPECT_EQ(filter.ColumnInput(1), "<=28");  // "Pins" moved left
  EXPECT_EQ(filter.ColumnInput(2), "");      // "RAM (B)" is hidden, so its input is dropped
  EXPECT_EQ(filter.ColumnInput(3), "<20");   // the only "Progr (Kb)" takes the first input
  EXPECT_EQ(filter.AnyColumnInput(), "pic");
  EXPECT_EQ(filter.ShownRows(pic16), (std::vector<int>{2}));

  // On the table the inputs were kept from, every one comes back where it was.
  const TStringGrid pic18 = Pic18();
  ApplyView(view, pic18, filter, hidden);
  TStoredView back = view;
  // In column order; "USB" is hidden.
  back.Filters = {{"Product", {"f8"}}, {"Progr (Kb)", {"<20", ">=16"}}, {"Pins", {"<=28"}}};
  EXPECT_EQ(CaptureView(pic18, filter, hidden), back);
}

}  // namespace
