// The window's state tells what each action changed, and works the rows shown out once per
// action, only when something they depend on changed; a change that fails half-way still
// reports what it may have reached.
#include "WindowState.h"

#include "ColumnChoice.h"
#include "Exceptions.h"
#include "FixedPitchMeasurer.h"
#include "Paths.h"
#include "RowCopy.h"
#include "SettingsBytes.h"
#include "TableSource.h"
#include "WorkFolder.h"

#include <gtest/gtest.h>
#include <QFile>

#include <functional>

namespace {

class WindowStateTest : public ::testing::Test {
protected:
  void SetUp() override {
    Work.Write(QStringLiteral("PIC18 MCU.csv"), "Product,Pin Count,USB\r\nA,28,None\r\nB,40,Full\r\nC,28,Full\r\n");
    Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(Work.Path() + "/", "3"));
    State.FormShow();
    State.TakeChanges();
  }
  // What `act` changed, and how many times the rows shown were worked out for it.
  std::pair<TStateChanges, uint64_t> Act(const std::function<void()> &act) {
    const uint64_t before = State.ShownRowsCount();
    act();
    const TStateChanges changes = State.TakeChanges();
    return {changes, State.ShownRowsCount() - before};
  }

  TWorkFolder Work;
  TWindowState State{FixedPitchMeasurer()};
};

TEST_F(WindowStateTest, EachActionTellsWhatItChangedAndFiltersAtMostOnce) {
  struct TCase {
    const char *Name;
    std::function<void(TWindowState &)> Act;
    bool Rows, Selection, Shortlist;
    uint64_t Passes;
  } const cases[] = {
      {"an input", [](TWindowState &s) { s.SetColumnInput(1, "28"); }, true, false, false, 1},
      {"the words", [](TWindowState &s) { s.SetAnyColumnWords("Full"); }, true, false, false, 1},
      {"a device name clicked", [](TWindowState &s) { s.FixedCellClick(0, 1); }, false, true, false, 0},
      {"a title clicked", [](TWindowState &s) { s.FixedCellClick(1, 0); }, true, true, false, 1},
      {"a device marked", [](TWindowState &s) { s.MarkDevice(1); }, false, false, true, 0},
      {"a column hidden", [](TWindowState &s) { s.HideColumn(2); }, true, false, false, 1},
      {"a column width", [](TWindowState &s) { s.SetColumnWidth(1, 50); }, false, false, false, 0},
      {"a device shown",
       [](TWindowState &s) {
         EXPECT_TRUE(s.ShowDevice({"PIC18 MCU", "B"}));
       },
       false, true, false, 0},
      {"a device of no view marked",
       [](TWindowState &s) {
         s.MarkDevice(TDevice{{"PIC16 MCU", "X"}, {}});
       },
       false, false, true, 0},
  };
  for (const TCase &c : cases) {
    const auto [changes, passes] = Act([&] { c.Act(State); });
    EXPECT_EQ(changes.Rows, c.Rows) << c.Name;
    EXPECT_EQ(changes.Selection, c.Selection) << c.Name;
    EXPECT_EQ(changes.Shortlist, c.Shortlist) << c.Name;
    EXPECT_EQ(passes, c.Passes) << c.Name;
  }
  // "Full" stood only in USB, now out of sight, where the words no longer look.
  EXPECT_EQ(State.ShownRows(), std::vector<int>());
  EXPECT_EQ(State.ShownColumns(), std::vector<int>({1}));
  Act([&] { State.ShowAllColumns(); });
  EXPECT_EQ(State.ShownRows(), std::vector<int>({2}));  // C, second once the sort put A first
  const auto [nothing, none] = Act([] {});
  EXPECT_FALSE(nothing.Any());
  EXPECT_EQ(none, 0u);
}

TEST_F(WindowStateTest, ADeviceOfAnotherFamilyIsShownInAllFamilies) {
  Work.Write(QStringLiteral("PIC16 MCU.csv"), "Product,Pin Count\r\nD,28\r\n");
  EXPECT_EQ(State.RowOfDevice({"PIC16 MCU", "D"}), -1);
  const auto [changes, passes] = Act([&] { EXPECT_TRUE(State.ShowDevice({"PIC16 MCU", "D"})); });
  EXPECT_TRUE(changes.Table && changes.Selection);
  EXPECT_EQ(passes, 1u);
  EXPECT_EQ(State.Views().Kind(), TGridViewKind::AllFamilies);
  const int row = State.RowOfDevice({"PIC16 MCU", "D"});
  ASSERT_GE(row, 1);
  EXPECT_EQ(State.Grid().Selection(), State.Grid().RowHighlight(row));
  // A device that is nowhere leaves the view and the highlight as they are.
  const auto [none, unused] = Act([&] { EXPECT_FALSE(State.ShowDevice({"PIC16 MCU", "Z"})); });
  EXPECT_FALSE(none.Table || none.Selection);
  EXPECT_EQ(State.Grid().Selection(), State.Grid().RowHighlight(row));
}

TEST_F(WindowStateTest, AFamilyThatFailsToLoadStillShowsAllAgainAndKeepsTheRows) {
  const auto [changes, passes] = Act([&] { EXPECT_THROW(State.ChooseFamily(0), ERangeError); });  // no PIC10 file
  EXPECT_TRUE(changes.Table);
  EXPECT_EQ(passes, 1u);
  EXPECT_EQ(State.ShownRows(), std::vector<int>({1, 2, 3}));
  EXPECT_EQ(State.Views().FamilyOfRow(1), "PIC18 MCU");
}

// The view kept from the last run comes back on the table shown, and is captured as it is.
TEST_F(WindowStateTest, AStoredViewComesBackAndIsCapturedAgain) {
  TStoredView stored;
  stored.HiddenTitles = {"USB"};
  stored.Filters = {{"Pins", {"40"}}};
  stored.AnyColumnFilter = "B";
  const auto [changes, passes] = Act([&] { State.ApplyStoredView(stored); });
  EXPECT_TRUE(changes.Inputs);
  EXPECT_EQ(passes, 1u);
  EXPECT_EQ(State.ShownRows(), std::vector<int>({2}));
  const TStoredView captured = State.CapturedView();
  EXPECT_EQ(captured.HiddenTitles, stored.HiddenTitles);
  EXPECT_EQ(captured.Filters, stored.Filters);
  EXPECT_EQ(captured.AnyColumnFilter, "B");
  Act([&] { State.ResetView(); });
  EXPECT_EQ(State.ShownRows(), std::vector<int>({1, 2, 3}));
  EXPECT_TRUE(State.CapturedView().HiddenTitles.isEmpty());
}

// The left-out columns come and go in each view, read again from the files; the filters stay
// with their titles, and a table that can no longer be read leaves all as it was.
TEST_F(WindowStateTest, TheLeftOutColumnsComeAndGoInEveryView) {
  Work.Write(QStringLiteral("PIC18 MCU.csv"),
             "Product,Volume Pricing,Pin Count,USB\r\nN>A,$0.50,28,None\r\nB,$2,40,Full\r\nC,$0.90,28,Full\r\n");
  Work.Write(QStringLiteral("mine.csv"), "Name,Status,RAM\r\nX>M1,Active,1\r\n");
  const auto titles = [this] { return State.Grid().Rows(0); };
  State.Load();
  State.SetColumnInput(1, "28");
  const auto [on, passes] = Act([&] { State.ShowLeftOutColumns(true); });
  EXPECT_TRUE(on.Table);
  EXPECT_EQ(passes, 1u);
  EXPECT_TRUE(State.LeftOutColumnsShown());
  EXPECT_EQ(titles(), QStringList({"Product", "Pins", "USB", "Volume Pricing", "Status mark"}));
  State.SetColumnInput(3, "$0");
  State.TakeChanges();
  EXPECT_EQ(State.ShownRows(), std::vector<int>({1, 3})) << "A and C: 28 pins, under a dollar";
  EXPECT_EQ(State.Grid().Cells(4, 1), "N");
  EXPECT_TRUE(State.CapturedView().LeftOutColumns);
  // Their values listed, their cells copied and compared as any column's.
  QStringList values;
  const TValueList listed = State.ValuesOf(3);
  for (const TValueEntry &entry : listed.Entries()) values << entry.Value;
  EXPECT_EQ(values, QStringList({"$0.50", "$0.90"})) << "among the rows that pass the other filters";
  std::vector<int> columns = State.ShownColumns();
  columns.insert(columns.begin(), 0);  // the device names
  EXPECT_EQ(TabSeparatedText(GridTable(State.Grid(), State.ShownRows(), columns)),
            "Product\tPins\tUSB\tVolume Pricing\tStatus mark\nA\t28\tNone\t$0.50\tN\nC\t28\tFull\t$0.90\t\n");
  State.MarkDevice(1);
  const std::vector<TParameter> &compared = State.Shortlist().Devices().front().Parameters;
  ASSERT_FALSE(compared.empty());
  EXPECT_EQ(compared.back().Title, "Status mark");
  EXPECT_EQ(compared.back().Value, "N");

  State.ShowAllFamilies();
  EXPECT_EQ(titles(), QStringList({"Product", "Family", "Pins", "USB", "Volume Pricing", "Status mark"}));
  State.ShowLeftOutColumns(false);
  EXPECT_EQ(titles(), QStringList({"Product", "Family", "Pins", "USB"}));
  State.OpenFile(Work.File(QStringLiteral("mine.csv")));
  State.ShowLeftOutColumns(true);
  EXPECT_EQ(titles(), QStringList({"Name", "RAM (B)", "Status", "Status mark"}));
  EXPECT_EQ(State.Views().Kind(), TGridViewKind::File);

  // The file gone: the error, and the columns as they were.
  QFile::remove(Work.File(QStringLiteral("mine.csv")));
  EXPECT_THROW(State.ShowLeftOutColumns(false), ERangeError);
  EXPECT_TRUE(State.LeftOutColumnsShown());
  EXPECT_EQ(titles(), QStringList({"Name", "RAM (B)", "Status", "Status mark"}));

  State.ShowFamilies();
  EXPECT_EQ(State.Grid().Cells(3, 0), "Volume Pricing");
  EXPECT_EQ(State.Grid().Cells(0, 1), "A") << "the device names stay cleaned";
  State.ShowLeftOutColumns(false);
  State.TakeChanges();
  EXPECT_EQ(titles(), QStringList({"Product", "Pins", "USB"}));
  EXPECT_EQ(State.Filter().ColumnInput(1), "28") << "a filter stays with its title";
  EXPECT_EQ(State.ShownRows(), std::vector<int>({1, 3}));
}

// A view kept with the left-out columns shows them at once, with their filters.
TEST_F(WindowStateTest, AStoredViewWithTheLeftOutColumnsShowsThemWithTheirFilters) {
  Work.Write(QStringLiteral("PIC18 MCU.csv"), "Product,Volume Pricing\r\nA,$0.50\r\nB,$2\r\n");
  State.Load();
  TStoredView stored;
  stored.LeftOutColumns = true;
  stored.Filters = {{"Volume Pricing", {"$2"}}};
  State.ApplyStoredView(stored);
  State.TakeChanges();
  EXPECT_EQ(State.Grid().Rows(0), QStringList({"Product", "Volume Pricing", "Status mark"}));
  EXPECT_EQ(State.ShownRows(), std::vector<int>({2}));
}

// Near misses join the rows shown when they are worked out, once, and come back with the view.
TEST_F(WindowStateTest, NearMissesJoinTheRowsShownAndAreKeptInTheView) {
  Act([&] {
    State.SetColumnInput(1, "=28");
    State.SetAnyColumnWords("Full");
  });
  ASSERT_EQ(State.ShownRows(), std::vector<int>({3}));
  const auto [changes, passes] = Act([&] { State.ShowNearMisses(true); });
  EXPECT_TRUE(changes.Rows);
  EXPECT_EQ(passes, 1u);
  EXPECT_EQ(State.ShownRows(), std::vector<int>({1, 2, 3}));
  ASSERT_NE(State.NearMisses(), nullptr);
  EXPECT_EQ(State.NearMisses()->Count(), 2);
  EXPECT_EQ(State.NearMisses()->TextOf(1), "fails the word Full");
  EXPECT_EQ(State.NearMisses()->TextOf(2), "fails Pins =28: 40, 12 over");
  EXPECT_EQ(Act([&] { State.ShowNearMisses(true); }).second, 0u) << "already shown";
  const TStoredView kept = State.CapturedView();
  EXPECT_TRUE(kept.NearMisses);

  Act([&] { State.ShowNearMisses(false); });
  EXPECT_EQ(State.ShownRows(), std::vector<int>({3}));
  EXPECT_EQ(State.NearMisses(), nullptr);
  Act([&] { State.ApplyStoredView(kept); });
  EXPECT_TRUE(State.NearMissesShown());
  EXPECT_EQ(State.ShownRows(), std::vector<int>({1, 2, 3}));
}

}  // namespace
