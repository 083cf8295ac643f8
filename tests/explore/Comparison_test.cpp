// Devices side by side: the rows and their order when the devices come from one family or
// several, which rows differ, only the differences, and the table as text.
#include "Comparison.h"
#include "CsvExport.h"
#include "QtPrinters.h"
#include "RowCopy.h"

#include <gtest/gtest.h>

namespace {

// A device from its family, name and "title=value" pairs.
TDevice Device(const QString &family, const QString &name, const QStringList &pairs) {
  TDevice device{{family, name}, {}};
  for (const QString &pair : pairs) {
    // Split at the first "=", so a value may hold more of them: "Note==1+1" is the title "Note"
    // with the value "=1+1", and "CAN=" has an empty value. Each pair needs at least one.
    const qsizetype at = pair.indexOf(u'=');
    // The full title in the middle stays empty; a test that needs one sets it afterwards.
    device.Parameters.push_back({pair.left(at), QString(), pair.mid(at + 1)});
  }
  return device;
}

// In row order, with a title that has two rows listed twice.
QStringList Titles(const TComparison &comparison) {
  QStringList titles;
  for (const TComparisonRow &row : comparison.Rows) titles << row.Title;
  return titles;
}

// One value for each device, in the order the devices were given.
QStringList Values(const TComparisonRow &row) { return QStringList(row.Values.begin(), row.Values.end()); }

TEST(Comparison, OneFamilyGivesItsTitlesInOrderAndMarksTheRowsThatDiffer) {
  const TComparison comparison = CompareDevices({
      Device("PIC18 MCU", "PIC18F2550", {"Progr (Kb)=32", "Pins=28", "USB=Full Speed", "CAN=", "Note= x "}),
      Device("PIC18 MCU", "PIC18F4550", {"Progr (Kb)=32", "Pins=40", "USB=Full Speed", "CAN=", "Note=x"}),
      Device("PIC18 MCU", "PIC18F2580", {"Progr (Kb)=32", "Pins=28", "USB=None", "CAN=ECAN", "Note=x"}),
  });
  // Stops the test on failure, since the next line reads the third device.
  ASSERT_EQ(comparison.Devices.size(), 3u);
  EXPECT_EQ(comparison.Devices[2], (TDeviceKey{"PIC18 MCU", "PIC18F2580"}));
  EXPECT_EQ(Titles(comparison), QStringList({"Progr (Kb)", "Pins", "USB", "CAN", "Note"}));
  // The values follow the devices, not their size or name: 28, 40, 28 for the three in the order
  // above.
  EXPECT_EQ(Values(comparison.Rows[1]), QStringList({"28", "40", "28"}));
  std::vector<bool> differs;
  for (const TComparisonRow &row : comparison.Rows) differs.push_back(row.Differs);
  // Equal; differ; differ; an empty value differs from a value; blanks at the ends do not count.
  EXPECT_EQ(differs, (std::vector<bool>{false, true, true, true, false}));
  // The result holds indexes into Rows, not rows. With true only the rows that differ are left,
  // here 1 to 3; with false it is all five.
  EXPECT_EQ(ShownComparisonRows(comparison, true, THiddenColumns()), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ShownComparisonRows(comparison, false, THiddenColumns()), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(Comparison, SeveralFamiliesGiveTheUnionOfTheirTitles) {
  struct TCase {
    const char *Name;
    std::vector<QStringList> Families;  // each family's titles, one device each
    QStringList Rows;
  };
  // A new title goes right after the title before it in its own family. In the second case CAN
  // follows Pins and ECAN follows CAN, so both land between Pins and RAM. MHZ has no title before
  // it and goes to the end. In the last case RAM follows the second family's only DMA, which is
  // the first DMA row, so it lands before Pins.
  const TCase cases[] = {
      {"the same titles", {{"Pins", "RAM"}, {"Pins", "RAM"}}, {"Pins", "RAM"}},
      {"a title of the second family after the one it follows there",
       {{"Pins", "RAM", "USB"}, {"Pins", "CAN", "ECAN", "RAM"}},
       {"Pins", "CAN", "ECAN", "RAM", "USB"}},
      {"no title in common", {{"A", "B"}, {"C", "D"}}, {"A", "B", "C", "D"}},
      {"a second family's first title comes last", {{"Pins", "RAM"}, {"MHZ", "Pins"}}, {"Pins", "RAM", "MHZ"}},
      {"titles that differ in case only are one", {{"I/O Pins", "RAM"}, {"I/O PINS", "ram"}}, {"I/O Pins", "RAM"}},
      {"a title twice is two rows", {{"DMA", "Pins", "DMA"}, {"DMA", "RAM"}}, {"DMA", "RAM", "Pins", "DMA"}},
  };
  for (const TCase &c : cases) {
    std::vector<TDevice> devices;
    for (size_t f = 0; f < c.Families.size(); ++f) {
      QStringList pairs;
      // Each value is the number of its family, so a value that ends up in another family's column
      // is noticed.
      for (const QString &title : c.Families[f]) pairs << title + "=" + QString::number(f);
      devices.push_back(Device(QStringLiteral("Family %1").arg(f), "D", pairs));
    }
    const TComparison comparison = CompareDevices(devices);
    EXPECT_EQ(Titles(comparison), c.Rows) << c.Name;
    // The k-th row of a title holds a family's value when the family has the title k + 1 times.
    const auto count = [](const auto &titles, const QString &title) {
      // Case is ignored as in the comparison itself, so the "ram" of the second family counts for
      // the row "RAM".
      return std::count_if(titles.begin(), titles.end(),
                           [&](const QString &t) { return t.compare(title, Qt::CaseInsensitive) == 0; });
    };
    QStringList rowsSoFar;
    for (const TComparisonRow &row : comparison.Rows) {
      // Counted before the row's own title is added, so k is 0 for the first row of a title. With
      // DMA twice in the first family and once in the second, the first DMA row expects "0" and
      // "1", the second, with k = 1, "0" and an empty value.
      const auto k = count(rowsSoFar, row.Title);
      rowsSoFar << row.Title;
      for (size_t f = 0; f < c.Families.size(); ++f)
        EXPECT_EQ(row.Values[f], count(c.Families[f], row.Title) > k ? QString::number(f) : QString())
            << c.Name << ": " << row.Title.toStdString();
    }
  }
}

TEST(Comparison, ATitleMissingFromAFamilyIsAnEmptyValueAndTheFullTitleIsKept) {
  TDevice pic16 = Device("PIC16 MCU", "PIC16F877A", {"Pins=40", "RAM (B)=368"});
  pic16.Parameters[1].FullTitle = "RAM";
  const TComparison comparison = CompareDevices({
      Device("PIC18 MCU", "PIC18F2550", {"Pins=40", "USB=Full Speed"}),
      pic16,
  });
  // "RAM (B)" follows "Pins" in its family.
  EXPECT_EQ(Titles(comparison), QStringList({"Pins", "RAM (B)", "USB"}));
  // The PIC18 device has no such title, and its value is empty rather than left out, so the
  // columns stay in line with the devices.
  EXPECT_EQ(Values(comparison.Rows[1]), QStringList({"", "368"}));
  EXPECT_EQ(Values(comparison.Rows[2]), QStringList({"Full Speed", ""}));
  EXPECT_FALSE(comparison.Rows[0].Differs);
  EXPECT_TRUE(comparison.Rows[1].Differs);
  // The first device lacks this title, so the full title has to come from the second.
  EXPECT_EQ(comparison.Rows[1].FullTitle, "RAM");
  EXPECT_EQ(comparison.Rows[0].FullTitle, QString());
}

// With one device there is nothing to differ from, not even for the empty RAM value; the rows are
// still made.
TEST(Comparison, OneDeviceOrNoneDiffersNowhere) {
  EXPECT_TRUE(CompareDevices({}).Rows.empty());
  const TComparison one = CompareDevices({Device("F", "A", {"Pins=28", "RAM="})});
  EXPECT_EQ(Titles(one), QStringList({"Pins", "RAM"}));
  EXPECT_TRUE(ShownComparisonRows(one, true, THiddenColumns()).empty());
}

TEST(Comparison, AsTextDeviceNamesAndFamiliesFirstThenEachTitleWithItsValues) {
  const TComparison comparison = CompareDevices({
      Device("PIC18 MCU", "PIC18F2550", {"Pins=28", "USB=Full\tSpeed", "Note=-x"}),
      Device("PIC16 MCU", "PIC16F877A", {"Pins=40", "Note==1+1"}),
  });
  // The tab inside "Full\tSpeed" becomes a blank, as it would otherwise start a new cell. The
  // second device has no USB, so that line ends in a tab before an empty cell. Values like "=1+1"
  // are left as they are here.
  EXPECT_EQ(TabSeparatedText(ComparisonTable(comparison, ShownComparisonRows(comparison, false, THiddenColumns()))),
            "Device\tPIC18F2550\tPIC16F877A\n"
            "Family\tPIC18 MCU\tPIC16 MCU\n"
            "Pins\t28\t40\n"
            "USB\tFull Speed\t\n"
            "Note\t-x\t=1+1\n");
  // A title out of sight in the grid is out of the comparison's text too, in any case of a to z.
  THiddenColumns hidden;
  hidden.Hide("usb");
  // Hiding does not renumber: Note keeps its index 2 although USB, row 1, is left out.
  EXPECT_EQ(ShownComparisonRows(comparison, false, hidden), (std::vector<int>{0, 2}));
  hidden.Hide("Pins");
  // Both conditions apply together: Pins differs but is hidden, so only Note is left.
  EXPECT_EQ(ShownComparisonRows(comparison, true, hidden), (std::vector<int>{2}));
  EXPECT_EQ(TabSeparatedText(ComparisonTable(comparison, {2})),
            "Device\tPIC18F2550\tPIC16F877A\nFamily\tPIC18 MCU\tPIC16 MCU\nNote\t-x\t=1+1\n");
  // Unlike the tabbed text, the CSV puts a quote before "-x" and "=1+1", so a spreadsheet does not
  // run them. The Device and Family lines come first whichever rows are chosen.
  EXPECT_EQ(CsvUtf8Bytes(ComparisonTable(comparison, {0, 2})),
            "\xEF\xBB\xBF"
            "Device,PIC18F2550,PIC16F877A\r\n"
            "Family,PIC18 MCU,PIC16 MCU\r\n"
            "Pins,28,40\r\n"
            "Note,'-x,'=1+1\r\n");
}

}  // namespace
