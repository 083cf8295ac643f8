#include "AppFixture.h"
#include "ErrorMatchers.h"
#include "TextRules.h"

#include <gtest/gtest.h>
#include <QRandomGenerator>

namespace {

using testing::StrEq;
using testing::ThrowsMessage;

class LoaderTest : public TAppFixture {
protected:
  // Loads a family file through the radio group, as a user's choice does.
  void Load(const QByteArray &csv, int family = 2) {
    WriteFamily(FamilyNames[family], csv);
    Form.DataDirectory = DataDir();
    if (Form.RadioGroup1.ItemIndex() == family)
      Form.Button1Click();
    else
      Form.RadioGroup1.SetItemIndex(family);
  }
  QStringList Row(int r) const { return Form.StringGrid1.Rows(r); }
};

TEST_F(LoaderTest, DropsAndRenamesColumnsByTitleWithoutRegardToCase) {
  Load(
      "Device,status,RAM,Flash (KB),Program Memory KBytes,Status,MEMORY TYPE,Pin count,Max. CPU Speed MHz,Keep\r\n"
      "PIC1,Active,256,4,8,Second,Flash,28,32,k\r\n");
  EXPECT_EQ(Row(0), QStringList({"Device", "RAM (B)", "Progr (Kb)", "Progr (Kb)", "Status", "Pins", "MHZ", "Keep"}));
  EXPECT_EQ(Row(1), QStringList({"PIC1", "256", "4", "8", "Second", "28", "32", "k"}));
  EXPECT_EQ(Form.StringGrid1.ColCount(), 8);
  EXPECT_EQ(Form.StringGrid1.RowCount(), 2);
}

TEST_F(LoaderTest, EveryListedTitleIsDroppedOrShortened) {
  QStringList titles{"Name"};
  for (const QString &t : DroppedColumns) titles << t;
  for (const auto &[longTitle, shortTitle] : ColumnRenames) titles << longTitle;
  QStringList quoted;
  for (const QString &t : titles) quoted << u'"' + t + u'"';
  Load(quoted.join(u',').toLatin1() + "\r\nx\r\n");
  QStringList expected{"Name"};
  for (const auto &[longTitle, shortTitle] : ColumnRenames) expected << shortTitle;
  EXPECT_EQ(Row(0), expected);
}

// The titles written out here, not taken from the program's own lists, so that a change of a
// single letter there (even a "correction" of "Recomended") shows.
TEST_F(LoaderTest, TheDroppedAndShortenedTitlesAreExactlyThese) {
  const QStringList dropped = {
      "Status",
      "Documents",
      "Volume Pricing",
      "Architecture",
      "Temperature Range",
      "Memory Type",
      "Code-Guard Security",
      "nanoWatt",
      "CODEC Interface (I2S, AC97)",
      "Recomended Tool",
      "Recommended Compiler",
  };
  const std::vector<std::pair<QString, QString>> renamed = {
      {"Operation Voltage Range", "Supply"},
      {"CPU Speed MIPS", "MIPS"},
      {"EEPROM Data Memory", "EEPROM"},
      {"Program Memory KBytes", "Progr (Kb)"},
      {"Program Memory KWords", "Progr (KWord)"},
      {"Flash (KB)", "Progr (Kb)"},
      {"Internal Oscillator", "Int OSC"},
      {"Hardware RTCC", "RTCC"},
      {"RAM", "RAM (B)"},
      {"Pin Count", "Pins"},
      {"Direct Memory Access (DMA) Channel", "DMA"},
      {"DMA Channel", "DMA"},
      {"Comparators", "Compars"},
      {"Analog Peripherals", "Analog"},
      {"Digital Communication", "UART/SPI/I2C"},
      {"Peripheral Pin Select (PPS) Crossbar", "PPS"},
      {"Capture/Compare/PWM Peripherals", "Capt/Comp/PWM"},
      {"Motor Control PWM Channels", "Mot PWM"},
      {"SMPS PWM Channels", "SMPS PWM"},
      {"Quadrature Encoder Interface (QEI)", "QEI"},
      {"Parallel Port", "Par Port"},
      {"Cap Touch Channels", "C Touch"},
      {"# of A/D Ch.", "A/D Chan."},
      {"Max A/D Resolution (bits)", "A/D bits"},
      {"# of CAN Modules", "CAN"},
      {"Type of CAN module", "CAN type"},
      {"Ethernet", "ETH"},
      {"Max. CPU Speed MHz", "MHZ"},
      {"System Mgmt Features", "Mgmt"},
  };
  ASSERT_EQ(dropped.size(), 11);
  ASSERT_EQ(renamed.size(), 29u);
  // Near misses stay: one letter more or less is another title.
  const QStringList kept = {"Recommended Tool", "Statuses", "RAM Size", "Flash", "Ethernet Ports"};
  QStringList titles{"Name"}, expected{"Name"};
  for (const QString &title : dropped) titles << title;
  for (const auto &[longTitle, shortTitle] : renamed) {
    titles << longTitle;
    expected << shortTitle;
  }
  titles << kept;
  expected << kept;
  QStringList quoted;
  for (const QString &t : titles) quoted << u'"' + t + u'"';
  Load(quoted.join(u',').toLatin1() + "\r\nx\r\n");
  EXPECT_EQ(Row(0), expected);

  EXPECT_EQ(FamilyNames, QStringList({"PIC10 MCU", "PIC12 MCU", "PIC16 MCU", "PIC18 MCU", "PIC24F MCU", "PIC24H MCU",
                                      "dsPIC30 MCU", "dsPIC33 MCU", "PIC32 MCU"}));
  EXPECT_EQ(Form.RadioGroup1.Items(), FamilyNames);
}

// A click on a fixed cell: a title sorts by its column (the column travels as an 8-bit number,
// so past 255 it is a range error), the corner sorts by the first column and highlights
// nothing, and a row's first cell highlights exactly that row.
TEST_F(LoaderTest, FixedCellClicksSortOrHighlight) {
  Load("Name,Pins\r\nc,3\r\na,10\r\nb,2\r\n");
  const TGridRect none = Form.StringGrid1.Selection();
  struct TClick {
    int Col, Row;
    QString Error;
    QStringList FirstColumn;
    TGridRect Selection;
  };
  const TGridRect row2{1, 2, 1, 2};
  const TClick clicks[] = {
      {1, 0, {}, {"Name", "b", "c", "a"}, none},  // Pins, numerically
      {0, 0, {}, {"Name", "a", "b", "c"}, none},  // the corner: by the names
      {0, 2, {}, {"Name", "a", "b", "c"}, row2},  // the second row, whole
      {256, 0, "Range check error", {"Name", "a", "b", "c"}, row2},
      {300, 0, "Range check error", {"Name", "a", "b", "c"}, row2},
  };
  for (const TClick &click : clicks) {
    SCOPED_TRACE(testing::Message() << click.Col << "," << click.Row);
    const auto clickIt = [&] { Form.StringGrid1FixedCellClick(click.Col, click.Row); };
    if (click.Error.isEmpty())
      EXPECT_NO_THROW(clickIt());
    else
      EXPECT_THAT(clickIt, ThrowsMessage<ERangeError>(StrEq(click.Error.toStdString())));
    QStringList first;
    for (int r = 0; r < Form.StringGrid1.RowCount(); ++r) first << Form.StringGrid1.Cells(0, r);
    EXPECT_EQ(first, click.FirstColumn);
    EXPECT_EQ(Form.StringGrid1.Selection(), click.Selection);
  }
  Form.StringGrid1FixedCellClick(255, 0);  // the last column an 8-bit number holds: past ColCount, no change
  EXPECT_EQ(Form.StringGrid1.Cells(0, 1), QStringLiteral("a"));
}

TEST_F(LoaderTest, BlankRecordsGoExceptTheFirstWhichIsOnlySkipped) {
  // Fill the grid with an earlier family, so the row the load leaves unwritten shows.
  Load("Name,Value\r\nolder-very-long-name,1\r\nb,2\r\nc,3\r\n", 1);
  Load("Name,Value\r\n  ,first\r\nA>one,1\r\n,gone\r\n\t,gone too\r\nB>two,2\r\n", 2);
  EXPECT_EQ(Form.FamilyTable->RecordCount(), 3);  // record 0 stays in the table
  EXPECT_EQ(Form.StringGrid1.RowCount(), 4);
  EXPECT_EQ(Row(1), QStringList({"one", "1"}));
  EXPECT_EQ(Row(2), QStringList({"two", "2"}));
  EXPECT_EQ(Row(3), QStringList({"c", "3"}));  // stale, from the earlier family
  // ... and the stale text counts when the widths are measured.
  EXPECT_EQ(Form.StringGrid1.ColWidths(0), 4 * 7 + 10);  // "Name" is longer than "one", "two", "c"
  EXPECT_EQ(Form.StringGrid1.ColWidths(1), 5 * 7 + 10);  // "Value"
}

// What the window says of a load: whether a table is shown, and how many records of its file
// have no device name and so are not among its rows.
TEST_F(LoaderTest, TheRecordsLeftOutForABlankFirstFieldAreCounted) {
  EXPECT_FALSE(Form.TableLoaded);
  struct TCase {
    const char *Name;
    QByteArray File;
    int32_t LeftOut;
    int Rows;
  } const cases[] = {
      {"none", "Name,Value\r\na,1\r\nb,2\r\n", 0, 3},
      {"after the first", "Name,Value\r\na,1\r\n,2\r\n \t,3\r\nb,4\r\n", 2, 3},
      {"the first, only skipped", "Name,Value\r\n,1\r\na,2\r\n", 1, 3},
      {"the first and after it", "Name,Value\r\n ,1\r\na,2\r\n,3\r\nb,4\r\n", 2, 4},
      {"titles only", "Name,Value\r\n", 0, 1},
      {"every column dropped", "Status,Documents\r\nActive,x\r\nNew,y\r\n", 2, 3},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    Load(c.File);
    EXPECT_TRUE(Form.TableLoaded);
    EXPECT_EQ(Form.LeftOutRecords, c.LeftOut);
    EXPECT_EQ(Form.StringGrid1.RowCount(), c.Rows);
  }

  // A file of 65,536 records, every third without a name.
  QByteArray large = "Name,Value\r\n";
  for (int i = 0; i < 65536; ++i) large += (i % 3 == 2 ? QByteArray() : "d" + QByteArray::number(i)) + ",1\r\n";
  Load(large);
  EXPECT_EQ(Form.LeftOutRecords, 21845);
  EXPECT_EQ(Form.StringGrid1.RowCount() - 1, 43691);

  // A load that fails leaves what the window says of the table shown.
  EXPECT_ANY_THROW(Form.RadioGroup1.SetItemIndex(7));
  EXPECT_TRUE(Form.TableLoaded);
  EXPECT_EQ(Form.LeftOutRecords, 21845);
}

TEST_F(LoaderTest, FirstCellLosesEverythingUpToTheFirstMarker) {
  Load("Name\r\n\"a > b > c\"\r\n\">\"\r\n\"  x  y  \"\r\n\"New>  PIC16F84 \"\r\n");
  EXPECT_EQ(Form.StringGrid1.Cells(0, 1), QStringLiteral("b > c"));
  EXPECT_EQ(Form.StringGrid1.Cells(0, 2), QString());
  EXPECT_EQ(Form.StringGrid1.Cells(0, 3), QStringLiteral("  x  y  "));
  EXPECT_EQ(Form.StringGrid1.Cells(0, 4), QStringLiteral("PIC16F84"));
}

TEST_F(LoaderTest, WidthsMeasureTheFirstLongestTextInCodeUnits) {
  // Column 1: "WW" and "ab" are equally long, the upper one is measured; column 2: "abcd" is
  // longer in code units than "WWW", though narrower when drawn.
  Load("N,A,B\r\nx,WW,WWW\r\ny,ab,abcd\r\n");
  EXPECT_EQ(Form.StringGrid1.CanvasFontName(), QStringLiteral("Courier New"));
  EXPECT_EQ(Form.StringGrid1.ColWidths(0), 7 + 10);
  EXPECT_EQ(Form.StringGrid1.ColWidths(1), 40 + 10);
  EXPECT_EQ(Form.StringGrid1.ColWidths(2), 28 + 10);
}

TEST_F(LoaderTest, TitlesOnlyGiveOneRowAndAnEmptyFileKeepsTheOldCell) {
  Load("Name,RAM\r\n");
  EXPECT_EQ(Form.StringGrid1.RowCount(), 1);
  EXPECT_EQ(Row(0), QStringList({"Name", "RAM (B)"}));

  Load("\r\n   \r\n");
  EXPECT_EQ(Form.StringGrid1.ColCount(), 1);
  EXPECT_EQ(Form.StringGrid1.RowCount(), 1);
  EXPECT_EQ(Form.StringGrid1.Cells(0, 0), QStringLiteral("Name"));
  EXPECT_EQ(Form.StringGrid1.ColWidths(0), 4 * 7 + 10);
}

// With every column dropped the records have no first field: they are passed over like blank
// ones, and the rows they size keep what they showed.
TEST_F(LoaderTest, RecordsWithEveryColumnDroppedArePassedOver) {
  Load("Name,Value\r\nolder,1\r\nb,2\r\n", 1);
  Load("Status,Documents\r\nActive,x\r\nNew,y\r\n", 2);
  EXPECT_EQ(Form.FamilyTable->FieldCount(), 0);
  EXPECT_EQ(Form.FamilyTable->RecordCount(), 2);
  EXPECT_EQ(Form.FamilyTable->Current(), 1);
  EXPECT_EQ(Form.StringGrid1.ColCount(), 1);
  EXPECT_EQ(Form.StringGrid1.RowCount(), 3);
  EXPECT_EQ(Row(0), QStringList({"Name"}));
  EXPECT_EQ(Row(1), QStringList({"older"}));
  EXPECT_EQ(Row(2), QStringList({"b"}));
  EXPECT_EQ(Form.StringGrid1.ColWidths(0), 5 * 7 + 10);
}

TEST_F(LoaderTest, AMissingFileNamesItselfAndLeavesTheGridAsItWas) {
  Load("Name,RAM\r\na,1\r\n", 2);
  const auto before = GridCells(Form.StringGrid1);
  const int width = Form.StringGrid1.ColWidths(0);
  const QString expected = QStringLiteral("File %1/PIC18 MCU.csv does not exist.").arg(DataDir());
  EXPECT_THAT([&] { Form.RadioGroup1.SetItemIndex(3); }, ThrowsMessage<ERangeError>(StrEq(expected.toStdString())));
  EXPECT_EQ(Form.RadioGroup1.ItemIndex(), 3);
  EXPECT_EQ(GridCells(Form.StringGrid1), before);
  EXPECT_EQ(Form.StringGrid1.ColWidths(0), width);
  EXPECT_EQ(Form.FamilyTable->RecordCount(), 0);
}

TEST_F(LoaderTest, TheFileNameJoinsDirectoryFamilyAndExtension) {
  struct Case {
    QString directory, expected;
  } cases[] = {
      {QStringLiteral("/data"), QStringLiteral("/data/PIC16 MCU.csv")},
      {QStringLiteral("/data/"), QStringLiteral("/data/PIC16 MCU.csv")},
      {QString(), QStringLiteral("/PIC16 MCU.csv")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.expected.toStdString());
    Form.DataDirectory = c.directory;
    Form.RadioGroup1.SetItemIndex(-1);
    const QString expected = QStringLiteral("File %1 does not exist.").arg(c.expected);
    EXPECT_THAT([&] { Form.RadioGroup1.SetItemIndex(2); }, ThrowsMessage<ERangeError>(StrEq(expected.toStdString())));
  }
}

TEST_F(LoaderTest, ADataDirectoryThatIsAFileGivesTheMissingFileError) {
  const QString notAFolder = Work.Write(QStringLiteral("plain-file"), "x");
  Form.DataDirectory = notAFolder;
  const QString expected = QStringLiteral("File %1/PIC16 MCU.csv does not exist.").arg(notAFolder);
  EXPECT_THAT([&] { Form.RadioGroup1.SetItemIndex(2); }, ThrowsMessage<ERangeError>(StrEq(expected.toStdString())));
}

TEST_F(LoaderTest, NoFamilyChosenChangesNothing) {
  Form.RadioGroup1.SetItemIndex(-1);
  Form.StringGrid1.SetCells(0, 0, QStringLiteral("kept"));
  Form.Button1Click();
  EXPECT_EQ(Form.StringGrid1.Cells(0, 0), QStringLiteral("kept"));
  EXPECT_EQ(Form.StringGrid1.RowCount(), 25);
}

// Removing blank records one by one, from the last down to record 1, exactly as written.
void RemoveBlankRecordsOneByOne(TCommaSeparatedValues &table) {
  for (int32_t n = table.RecordCount() - 1; n >= 1; --n) {
    table.GoToRecord(n);
    if (Trim(table.CurrentRecord()[0]).isEmpty()) table.DeleteRecord(n);
  }
}

struct TTableState {
  QStringList Names;
  std::vector<QStringList> Records;
  bool Modified;
  bool operator==(const TTableState &) const = default;
};

TTableState StateOf(TCommaSeparatedValues &table) {
  TTableState state{table.FieldNames().Items(), {}, table.Modified()};
  for (int32_t i = 0; i < table.RecordCount(); ++i) {
    table.GoToRecord(i);
    state.Records.push_back(table.CurrentRecord().Items());
  }
  return state;
}

TEST_F(LoaderTest, RemovingBlankRecordsInOnePassMatchesRemovingThemOneByOne) {
  QRandomGenerator random(20121215);
  const char *blanks[] = {"", " ", "\t", "\" \""};
  for (int round = 0; round < 300; ++round) {
    const int records = int(random.bounded(12));
    const int blankPercent = int(random.bounded(101));
    QByteArray csv = "Name,Value\r\n";
    for (int i = 0; i < records; ++i) {
      const bool blank = int(random.bounded(100)) < blankPercent;
      csv += (blank ? QByteArray(blanks[random.bounded(4)]) : "dev" + QByteArray::number(i)) + "," +
             QByteArray::number(i) + "\r\n";
    }
    WriteFamily(FamilyNames[2], csv);
    const QString file = DataDir() + QStringLiteral("/PIC16 MCU.csv");

    TCommaSeparatedValues literal;
    literal.LoadFromFile(file);
    RemoveBlankRecordsOneByOne(literal);

    Form.DataDirectory = DataDir();
    Form.RadioGroup1.SetItemIndex(-1);
    Form.RadioGroup1.SetItemIndex(2);
    TCommaSeparatedValues fast;
    fast.LoadFromFile(file);
    std::vector<int32_t> doomed;
    for (int32_t n = 1; n < fast.RecordCount(); ++n)
      if (Trim(fast.Value(0, n)).isEmpty()) doomed.push_back(n);
    fast.DeleteRecords(doomed);
    ASSERT_EQ(StateOf(fast), StateOf(literal)) << csv.toStdString();
    // The loader's own table went the same way.
    ASSERT_EQ(StateOf(*Form.FamilyTable).Records, StateOf(literal).Records) << csv.toStdString();
  }
}

// The widths come from where the table knows its longest values, not from a pass over the
// grid: they must be what the pass gives, the first longest text top down of every row of the
// grid, titles, cleaned first cells and a row the load left unwritten included. Texts of equal
// length differ in their "W"s, which measure wider, so the wrong one of them shows.
TEST_F(LoaderTest, FittedWidthsAreThoseOfTheFirstLongestCellTopDown) {
  QRandomGenerator random(315);
  const QByteArray cells[] = {"", " ", "a", "W", "ab", "aW", "Wa", "abc", "WWW", "a b c", "\"Wa,b\"", "x>W", "New>ab"};
  for (int round = 0; round < 300; ++round) {
    const int fields = 1 + int(random.bounded(4));
    QByteArray csv;
    for (int f = 0; f < fields; ++f)
      csv += (f ? "," : "") + (random.bounded(6) == 0 ? QByteArray("Status") : "T" + QByteArray::number(f));
    csv += "\r\n";
    for (int r = int(random.bounded(14)); r > 0; --r) {
      for (int f = 0; f < fields; ++f) csv += (f ? "," : "") + cells[random.bounded(int(std::size(cells)))];
      csv += "\r\n";
    }
    Load(csv, 1 + round % 2);  // two families in turn, so stale rows show
    const TStringGrid &grid = Form.StringGrid1;
    for (int c = 0; c < grid.ColCount(); ++c) {
      QString longest;
      for (int r = 0; r < grid.RowCount(); ++r)
        if (grid.Cells(c, r).size() > longest.size()) longest = grid.Cells(c, r);
      ASSERT_EQ(grid.ColWidths(c), FakeTextWidth(QString(), longest) + 10)
          << "round " << round << ", column " << c << "\n"
          << csv.toStdString();
    }
  }
}

}  // namespace
