// The columns the loader leaves out: which fields they are, the loader showing them after the
// others when asked, and the loader without them left exactly as the step-by-step procedure
// gives it, cell by cell and width by width, on the sample families and on hostile files.
#include "AppFixture.h"
#include "TextRules.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace {

struct TFieldsCase {
  const char *Name;
  QStringList Titles;
  std::vector<int32_t> Fields;
};

class LeftOutFieldsTest : public ::testing::TestWithParam<TFieldsCase> {};

TEST_P(LeftOutFieldsTest, AreTheDroppedFieldsInTheFilesOrder) {
  EXPECT_EQ(LeftOutFields(TStringList(GetParam().Titles)), GetParam().Fields);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeftOutFieldsTest,
    ::testing::Values(
        TFieldsCase{"NoTitles", {}, {}},
        TFieldsCase{"NoneDropped", {"Device", "RAM", "Recommended Tool", "Statuses"}, {}},
        // The file's order, not the order the titles are looked up in.
        TFieldsCase{"FileOrder", {"Device", "Volume Pricing", "RAM", "Status", "Temperature Range"}, {1, 3, 4}},
        // Only the first of a repeated title; any case.
        TFieldsCase{"FirstOfARepeatedTitle", {"Device", "RAM", "STATUS", "status", "Status"}, {2}},
        // Spelled as the files spell it: the correct spelling is a column like any other.
        TFieldsCase{"RecomendedAsTheFilesSpellIt", {"Device", "Recommended Tool", "Recomended Tool"}, {2}},
        TFieldsCase{"TheDeviceNamesThemselves", {"Status", "RAM"}, {0}},
        TFieldsCase{"AllElevenBackwards",
                    {"Device", "Recommended Compiler", "Recomended Tool", "CODEC Interface (I2S, AC97)", "nanoWatt",
                     "Code-Guard Security", "Memory Type", "Temperature Range", "Architecture", "Volume Pricing",
                     "Documents", "Status", "Keep"},
                    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}),
    [](const auto &info) { return std::string(info.param.Name); });

// The loader as its procedure reads, step by step, over the table's record cursor, into a grid
// of its own: what the program's loader must give, with the left-out columns or without.
void ProcedureLoad(TCommaSeparatedValues &table, TStringGrid &grid, const QString &fileName) {
  table.LoadFromFile(fileName);
  for (int32_t n = table.RecordCount() - 1; n >= 1; --n) {
    table.GoToRecord(n);
    if (Trim(table.CurrentRecord()[0]).isEmpty()) table.DeleteRecord(n);
  }
  for (const QString &title : DroppedColumns)
    if (const int32_t k = table.IndexOfField(title); k >= 0) table.DeleteField(k);
  for (const auto &[longTitle, shortTitle] : ColumnRenames)
    if (const int32_t k = table.IndexOfField(longTitle); k >= 0) table.RenameField(k, shortTitle);
  grid.SetColCount(table.FieldCount());
  grid.SetRowCount(table.RecordCount() + 1);
  grid.SetRows(0, table.FieldNames().Items());
  int r = 1;
  const int32_t records = table.RecordCount();
  for (int32_t j = 0; j < records; ++j) {
    table.GoToRecord(j);
    if (Trim(table.CurrentRecord()[0]).isEmpty()) continue;
    grid.SetRows(r, table.CurrentRecord().Items());
    const QString first = grid.Cells(0, r);
    if (const qsizetype marker = first.indexOf(u'>'); marker >= 0) grid.SetCells(0, r, Trim(first.mid(marker + 1)));
    ++r;
  }
  std::vector<QString> kept(size_t(grid.ColCount()));
  for (int row = 0; row < grid.RowCount(); ++row)
    for (int col = 0; col < grid.ColCount(); ++col)
      if (grid.Cells(col, row).size() > kept[size_t(col)].size()) kept[size_t(col)] = grid.Cells(col, row);
  grid.SetCanvasFontName("Courier New");
  for (int col = 0; col < grid.ColCount(); ++col) grid.SetColWidths(col, grid.TextWidth(kept[size_t(col)]) + 10);
}

// Every cell and every width of the grid's size.
struct TGridPicture {
  std::vector<QStringList> Rows;
  std::vector<int> Widths;
  bool operator==(const TGridPicture &) const = default;
};

TGridPicture Picture(const TStringGrid &grid, int cols = -1) {
  if (cols < 0) cols = grid.ColCount();
  TGridPicture picture;
  for (int r = 0; r < grid.RowCount(); ++r) picture.Rows.push_back(grid.Rows(r).mid(0, cols));
  for (int c = 0; c < cols; ++c) picture.Widths.push_back(grid.ColWidths(c));
  return picture;
}

// Hostile family files: blank and marked names everywhere, repeated and oddly cased dropped
// titles, both titles of a shortened pair, ragged records, quotes, no records, no lines.
const std::vector<QByteArray> kHostileFiles = {
    // A first record without a name (skipped, so the last row keeps the family shown before).
    "Device,Status,RAM,status,Volume Pricing,Flash (KB),Program Memory KBytes,nanoWatt\r\n"
    " ,x,1,y,$1,2,3,n\r\n"
    "NRND>PIC1,Active,256,Second,$0.39,4,8,yes\r\n"
    ",gone,9,9,9,9,9,9\r\n"
    "a > b > c,Obsolete,,,\"$1,000\",,,\r\n"
    ">,,,,,,,,extra,fields\r\n"
    "\tRecommended >  PIC2  ,x\r\n",
    // Dropped titles in the file's own order, the device names' title among them.
    "Volume Pricing,Temperature Range,RAM,Recomended Tool,Recommended Tool,\"CODEC Interface (I2S, AC97)\"\r\n"
    "$2,-40 to 85,64,ICD,PICkit,\"I2S\"\r\n"
    "$3,,X>128\r\n",
    "Product,RAM\r\n",
    "",
    "\r\n\r\n  \r\n",
    "Only\r\nA>\r\n>B\r\n",
};

class LeftOutColumnsTest : public TAppFixture {
protected:
  LeftOutColumnsTest() { Form.DataDirectory = DataDir(); }

  // Loads a file as family 0, with the left-out columns or without, and the same file by the
  // procedure into the reference grid.
  void Load(const QByteArray &csv, bool leftOut) {
    WriteFamily(FamilyNames[0], csv);
    Form.ShowLeftOutColumns = leftOut;
    if (Form.RadioGroup1.ItemIndex() == 0)
      Form.Button1Click();
    else
      Form.RadioGroup1.SetItemIndex(0);
    ProcedureLoad(*ReferenceTable, Reference, FamilyFileName(DataDir(), FamilyNames[0]));
  }
  int Column(const QString &title) const {
    for (int c = 0; c < Form.StringGrid1.ColCount(); ++c)
      if (Form.StringGrid1.Cells(c, 0) == title) return c;
    return -1;
  }
  QStringList ColumnCells(int col) const {
    QStringList cells;
    for (int r = 0; r < Form.StringGrid1.RowCount(); ++r) cells << Form.StringGrid1.Cells(col, r);
    return cells;
  }

  std::unique_ptr<TCommaSeparatedValues> ReferenceTable = std::make_unique<TCommaSeparatedValues>();
  TStringGrid Reference{7, 25, &FakeTextWidth};
};

TEST_F(LeftOutColumnsTest, WithoutThemTheGridIsTheProceduresCellForCellAndWidthForWidth) {
  std::vector<QByteArray> files;
  for (const QString &name : QDir(PARTSCOPE_SAMPLE_DATA).entryList({"*.csv"}, QDir::Files, QDir::Name)) {
    QFile file(QStringLiteral(PARTSCOPE_SAMPLE_DATA "/") + name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    files.push_back(file.readAll());
  }
  ASSERT_EQ(files.size(), 9u);
  files.insert(files.end(), kHostileFiles.begin(), kHostileFiles.end());
  // Each file after every other, so that what a load leaves of the one before counts too; each
  // time after a load with the left-out columns, which must leave nothing behind.
  for (size_t k = 0; k < files.size(); ++k) {
    for (size_t before = 0; before < files.size(); before += 3) {
      SCOPED_TRACE(testing::Message() << "file " << k << " after " << before);
      Load(files[before], false);
      ASSERT_EQ(Picture(Form.StringGrid1), Picture(Reference));
      Load(files[before], true);
      Load(files[k], false);
      ASSERT_EQ(Picture(Form.StringGrid1), Picture(Reference));
      // With them, the other columns are still the procedure's, and theirs come after.
      Load(files[k], true);
      ASSERT_EQ(Picture(Form.StringGrid1, Reference.ColCount()), Picture(Reference));
      ASSERT_EQ(Form.StringGrid1.RowCount(), Reference.RowCount());
    }
  }
}

TEST_F(LeftOutColumnsTest, FollowTheOthersInTheFilesOrderWithTheMarksLast) {
  Load(kHostileFiles[0], true);
  EXPECT_EQ(Form.StringGrid1.Rows(0), QStringList({"Device", "RAM (B)", "status", "Progr (Kb)", "Progr (Kb)", "Status",
                                                   "Volume Pricing", "nanoWatt", "Status mark"}));
  // Record 0 is skipped and the blank one removed: each left-out cell stays with its device.
  EXPECT_EQ(ColumnCells(0).mid(1, 4), QStringList({"PIC1", "b > c", "", "PIC2"}));
  EXPECT_EQ(ColumnCells(5).mid(1, 4), QStringList({"Active", "Obsolete", "", "x"}));
  EXPECT_EQ(ColumnCells(6).mid(1, 4), QStringList({"$0.39", "$1,000", "", ""}));
  EXPECT_EQ(ColumnCells(8).mid(1, 4), QStringList({"NRND", "a", "", "Recommended"}));
  EXPECT_EQ(Form.StringGrid1.RowCount(), 6) << "the last row is the one record 0 would have taken";
  EXPECT_EQ(Form.StringGrid1.ColWidths(6), FakeTextWidth({}, "Volume Pricing") + 10);
  EXPECT_EQ(Form.StringGrid1.ColWidths(5), FakeTextWidth({}, "Obsolete") + 10);
  EXPECT_EQ(Form.LeftOutRecords, 2);

  // The first title left out: the first one kept holds the device names, and their marks.
  Load(kHostileFiles[1], true);
  EXPECT_EQ(Form.StringGrid1.Rows(0), QStringList({"RAM (B)", "Recommended Tool", "Volume Pricing", "Temperature Range",
                                                   "Recomended Tool", "CODEC Interface (I2S, AC97)", "Status mark"}));
  EXPECT_EQ(Form.StringGrid1.Rows(1), QStringList({"64", "PICkit", "$2", "-40 to 85", "ICD", "I2S", ""}));
  EXPECT_EQ(Form.StringGrid1.Rows(2), QStringList({"128", "", "$3", "", "", "", "X"}));

  Load("", true);
  EXPECT_EQ(Form.StringGrid1.ColCount(), 1) << "no device names, so no marks";
}

// A title click on a shown left-out column sorts as on any other, by the family view's rule.
TEST_F(LeftOutColumnsTest, ATitleClickSortsByALeftOutColumn) {
  Load("Device,Volume Pricing,RAM\r\nB>P1,$0.45,1\r\nP2,$0.39,2\r\nA>P3,$1.10,3\r\n", true);
  Form.StringGrid1FixedCellClick(Column("Volume Pricing"), 0);
  EXPECT_EQ(ColumnCells(0).mid(1), QStringList({"P2", "P1", "P3"}));
  Form.StringGrid1FixedCellClick(Column("Status mark"), 0);
  EXPECT_EQ(ColumnCells(Column("Status mark")).mid(1), QStringList({"", "A", "B"}));
}

}  // namespace
