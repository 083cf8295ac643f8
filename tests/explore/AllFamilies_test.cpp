// All families joined into the grid from small family files: the columns, the rows and their
// order, the loader's cleaning of each family, the widths, the families left out and the line
// that reports them, and files that disagree on everything.
#include "AllFamilies.h"

#include "../app/AppFixture.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>
#include <QDir>

namespace {

// After the loader: "Device", "Progr (Kb)", "Pins", "USB".
const QByteArray kPic18 =
    "Device,Status,Program Memory KBytes,Pin Count,USB\r\n"
    ",blank record 0,1,1,x\r\n"
    "A>PIC18F2550,x,32,28,Full Speed\r\n"
    ",blank later,1,1,x\r\n"
    "B> PIC18F25K80 ,x,32,28,None\r\n";
// After the loader: "Product", "Progr (Kb)", "RAM (B)", "Pins", and a second "Progr (Kb)".
const QByteArray kPic24F =
    "Product,Flash (KB),RAM,Pin count,Program Memory KBytes\r\n"
    "PIC24FJ64GA002,64,8192,28,64\r\n"
    "PIC24FJ128GA010,128,8192,100,128\r\n";
// After the loader: "Device", "pins", "Family".
const QByteArray kPic32 =
    "Device,pins,Family\r\n"
    "*>PIC32MX110F016B,28,MX\r\n";

class AllFamiliesTest : public TAppFixture {
protected:
  TStringGrid &Grid() { return Form.StringGrid1; }
  TAllFamilies Join() { return TAllFamilies(Grid(), DataDir(), FamilyNames); }
  void WriteAll() {
    for (const QString &family : FamilyNames) WriteFamily(family, "Device\r\n");  // titles only
    WriteFamily("PIC18 MCU", kPic18);
    WriteFamily("PIC24F MCU", kPic24F);
    WriteFamily("PIC32 MCU", kPic32);
  }
};

TEST_F(AllFamiliesTest, JoinsTheCleanedFamiliesInTheGroupsOrder) {
  WriteAll();
  const TAllFamilies all = Join();
  const std::vector<QStringList> expected = {
      {"Device", "Family", "Progr (Kb)", "Pins", "USB", "RAM (B)", "Progr (Kb)"},
      {"PIC18F2550", "PIC18 MCU", "32", "28", "Full Speed", "", ""},
      {"PIC18F25K80", "PIC18 MCU", "32", "28", "None", "", ""},
      {"PIC24FJ64GA002", "PIC24F MCU", "64", "28", "", "8192", "64"},
      {"PIC24FJ128GA010", "PIC24F MCU", "128", "100", "", "8192", "128"},
  };
  // PIC32's "Family" is a column of its own, after the others.
  ASSERT_EQ(Grid().ColCount(), 8);
  ASSERT_EQ(Grid().RowCount(), 6);
  EXPECT_EQ(Grid().Cells(7, 0), "Family");
  for (size_t r = 0; r < expected.size(); ++r) EXPECT_EQ(Grid().Rows(int(r)).mid(0, 7), expected[r]) << "row " << r;
  EXPECT_EQ(Grid().Rows(5), QStringList({"PIC32MX110F016B", "PIC32 MCU", "", "28", "", "", "", "MX"}));
  EXPECT_EQ(all.FamiliesLine(), "9 families");
  EXPECT_EQ(all.LeftOutRecords(), 2);  // PIC18's first record, skipped, and its later blank one
  EXPECT_EQ(all.TitleNote(2), "Program Memory KBytes (PIC18 MCU)\nFlash (KB) (PIC24F MCU)");
  EXPECT_EQ(all.TitleNote(6), "Program Memory KBytes (PIC24F MCU)");
  EXPECT_EQ(all.TitleNote(3), "Pin Count (PIC18 MCU)\nPin count (PIC24F MCU)\npins (PIC32 MCU)");
}

// The columns the loader left out come after every family's others: the dropped ones as first
// met, then the marks. A file's second "Status" stays among the others; its first, left out, joins
// the left-out "Status" of the other families.
TEST_F(AllFamiliesTest, TheLeftOutColumnsComeAfterAllOthersAndTheMarksLast) {
  for (const QString &family : FamilyNames) WriteFamily(family, "Device\r\n");
  WriteFamily("PIC18 MCU", "Device,Status,RAM,Volume Pricing\r\nNRND>P18A,Active,256,$1\r\n");
  WriteFamily("PIC24F MCU",
              "Product,Volume Pricing,Status,Pin Count,status,Documents\r\nP24A,$3,Active,28,second,d\r\n");
  TAllFamilies all(Grid(), DataDir(), FamilyNames, true);
  EXPECT_EQ(Grid().Rows(0), QStringList({"Device", "Family", "RAM (B)", "Pins", "status", "Status", "Volume Pricing",
                                         "Documents", "Status mark"}));
  EXPECT_EQ(Grid().Rows(1), QStringList({"P18A", "PIC18 MCU", "256", "", "", "Active", "$1", "", "NRND"}));
  EXPECT_EQ(Grid().Rows(2), QStringList({"P24A", "PIC24F MCU", "", "28", "second", "Active", "$3", "d", ""}));
  EXPECT_EQ(all.TitleNote(6), "Volume Pricing (PIC18 MCU, PIC24F MCU)");
  EXPECT_EQ(Grid().ColWidths(8), FakeTextWidth({}, "Status mark") + 10);

  // Without them, the families join as the loader leaves them.
  TAllFamilies(Grid(), DataDir(), FamilyNames, false);
  EXPECT_EQ(Grid().Rows(0), QStringList({"Device", "Family", "RAM (B)", "Pins", "status"}));
}

// One pool for every cell: equal texts of different families are one id, so a sort or a filter
// looks at each text once.
TEST_F(AllFamiliesTest, EqualTextsOfAllFamiliesShareOneId) {
  WriteAll();
  Join();
  EXPECT_EQ(Grid().CellId(3, 1), Grid().CellId(3, 3));  // "28" of PIC18 and PIC24F
  EXPECT_EQ(Grid().CellId(3, 1), Grid().CellId(3, 5));  // and of PIC32
  EXPECT_EQ(Grid().CellId(2, 2), Grid().CellId(2, 1));  // "32"
  EXPECT_NE(Grid().CellId(1, 1), Grid().CellId(1, 3));
}

// The family view's rule over the whole table: the first longest text of each column, title
// included, top down, measured in the grid's font (here 7 pixels a unit, "W" 20) plus 10.
TEST_F(AllFamiliesTest, ColumnsAreAsWideAsTheirFirstLongestText) {
  for (const QString &family : FamilyNames) WriteFamily(family, "Device\r\n");
  WriteFamily("PIC10 MCU", "Device,Pins,Note\r\nabc,12,abcde\r\n");
  WriteFamily("PIC12 MCU", "Device,Pins,Note\r\nWWW,WW,ab\r\nx,123,WWWWW\r\nWWWWWWW,1,a\r\n");
  Join();
  EXPECT_EQ(Grid().ColWidths(0), 20 * 7 + 10);  // the longest name, longer than the title
  EXPECT_EQ(Grid().ColWidths(1), 7 * 9 + 10);   // "PIC10 MCU", the first of the longest
  EXPECT_EQ(Grid().ColWidths(2), 7 * 4 + 10);   // the title "Pins"
  EXPECT_EQ(Grid().ColWidths(3), 7 * 5 + 10);   // "abcde": as long as "WWWWW", and first
}

TEST_F(AllFamiliesTest, FamiliesThatCannotBeReadAreLeftOutAndNamed) {
  WriteAll();
  QFile::remove(DataDir() + "/PIC10 MCU.csv");
  QFile::remove(DataDir() + "/PIC16 MCU.csv");
  ASSERT_TRUE(QDir(DataDir()).mkdir("PIC16 MCU.csv"));  // a folder where the file should be
  const TAllFamilies all = Join();
  EXPECT_EQ(all.FamiliesLine(), QStringLiteral("7 of 9 families; PIC10 MCU: File %1/PIC10 MCU.csv does not exist. "
                                               "PIC16 MCU: File %1/PIC16 MCU.csv does not exist.")
                                    .arg(DataDir()));
  EXPECT_EQ(Grid().RowCount(), 6);  // the devices of the families read
}

TEST_F(AllFamiliesTest, WithNoFamilyReadTheGridHoldsNoDeviceAndTheLineSaysWhy) {
  Grid().SetCells(3, 30, "left from before");
  TAllFamilies all(Grid(), Work.File("nowhere"), {"PIC10 MCU", "PIC12 MCU"});
  EXPECT_EQ(all.FamiliesLine(),
            QStringLiteral("0 of 2 families; PIC10 MCU: File %1/PIC10 MCU.csv does not exist. PIC12 MCU: File "
                           "%1/PIC12 MCU.csv does not exist.")
                .arg(Work.File("nowhere")));
  EXPECT_EQ(Grid().RowCount(), 1);
  EXPECT_EQ(Grid().Rows(0), QStringList({"", "Family"}));
  EXPECT_EQ(Grid().Cells(3, 30), "");  // nothing of the earlier table is kept
}

// Files that disagree on everything: each is read as far as it can be, and the rest reported.
TEST_F(AllFamiliesTest, FilesThatDisagreeOnEverythingGiveWhatCanBeRead) {
  QByteArray wide = "Device";
  for (int i = 0; i < 10000; ++i) wide += ",Wide " + QByteArray::number(i);
  wide += "\r\nW1";
  for (int i = 0; i < 10000; ++i) wide += "," + QByteArray::number(i);
  wide += "\r\n";
  QByteArray many = "Name,Count\r\n";
  for (int i = 0; i < 65537; ++i) many += "M" + QByteArray::number(i) + "," + QByteArray::number(i % 7) + "\r\n";
  WriteFamily("PIC10 MCU", wide);
  WriteFamily("PIC12 MCU", "");
  ASSERT_TRUE(QDir(DataDir()).mkdir("PIC16 MCU.csv"));
  WriteFamily("PIC18 MCU", "Part,Only,Titles\r\n");
  WriteFamily("PIC24F MCU", many);
  WriteFamily("PIC24H MCU", "Chip,Volts\r\nH1,3.3\r\n");
  // dsPIC30, dsPIC33 and PIC32 are missing.
  const TAllFamilies all = Join();
  // The five read are PIC10 to PIC24H but PIC16, which the line names with the three missing.
  const QString line = all.FamiliesLine();
  EXPECT_TRUE(line.startsWith("5 of 9 families; PIC16 MCU: File ")) << line.toStdString();
  for (const char *missing : {"dsPIC30 MCU: File ", "dsPIC33 MCU: File ", "PIC32 MCU: File "})
    EXPECT_TRUE(line.contains(missing)) << missing;
  EXPECT_EQ(Grid().ColCount(), 2 + 10000 + 2 + 1 + 1);
  EXPECT_EQ(Grid().RowCount(), 1 + 1 + 65537 + 1);
  EXPECT_EQ(Grid().Cells(0, 0), "Device");
  EXPECT_EQ(Grid().Cells(10001, 1), "9999");
  EXPECT_EQ(Grid().Cells(10002, 0), "Only");
  EXPECT_EQ(Grid().Cells(10004, 65538), "2");  // "Count" of the last of the many: 65536 % 7
  EXPECT_EQ(Grid().Cells(10005, 65539), "3.3");
  EXPECT_EQ(Grid().Cells(10001, 65539), "");
}

}  // namespace
