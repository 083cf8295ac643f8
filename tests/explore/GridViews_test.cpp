// Which view the grid shows and what the window's actions do in each: the radio group and
// "Selection" while an added view is shown and when it is left, the sort without the family
// view's range errors, Setup, the family of a row and the titles' notes.
#include "GridViews.h"

#include "../app/AppFixture.h"
#include "EditFileFakes.h"
#include "ErrorMatchers.h"
#include "Exceptions.h"
#include "OtherUser.h"
#include "QtPrinters.h"
#include "SettingsBytes.h"

#include <gtest/gtest.h>
#include <QDir>

#include <functional>

namespace {

using testing::StrEq;
using testing::ThrowsMessage;

// One family per file, named after it, with a "Pins" column.
QByteArray FamilyFile(const QString &family, int records = 2) {
  QByteArray bytes = "Device,Pin Count\r\n";
  for (int i = 0; i < records; ++i)
    bytes += family.toLatin1() + "-" + QByteArray::number(i) + "," + QByteArray::number(40 - i % 40) + "\r\n";
  return bytes;
}

class GridViewsTest : public TAppFixture {
protected:
  void SetUp() override {
    EditFileForm = &Rig.Form;
    for (const QString &family : FamilyNames) WriteFamily(family, FamilyFile(family));
  }
  void TearDown() override { EditFileForm = nullptr; }

  // Starts as the window does, with family `selection` stored.
  void Start(const QByteArray &selection) {
    WriteSettings(SettingsFileBytes(DataDir(), selection));
    Form.FormShow();
  }
  TStringGrid &Grid() { return Form.StringGrid1; }
  int Marked() const { return Form.RadioGroup1.ItemIndex(); }

  TEditFileRig Rig;
  TGridViews Views{Form};
};

TEST_F(GridViewsTest, AllFamiliesMarkNoFamilyAndStoreNothing) {
  Start("0x3");  // written back as 3 once the family is shown
  ASSERT_EQ(Marked(), 3);
  const QByteArray stored = SettingsBytes();
  ASSERT_EQ(stored, SettingsFileBytes(DataDir(), "3"));
  WriteFamily("PIC12 MCU", "Device,Pins\r\n,1\r\nx,2\r\n,3\r\n");
  Views.ShowAllFamilies();
  EXPECT_EQ(Views.Kind(), TGridViewKind::AllFamilies);
  EXPECT_TRUE(Views.TableShown());
  EXPECT_EQ(Views.LeftOutRecords(), 2);
  EXPECT_EQ(Marked(), -1);
  EXPECT_EQ(Grid().RowCount(), 1 + 8 * 2 + 1);
  EXPECT_EQ(Grid().Cells(1, 6), "PIC18 MCU");
  EXPECT_EQ(Views.FamiliesLine(), "9 families");
  Views.FixedCellClick(2, 0);  // sorting stores nothing either
  Views.ShowAllFamilies();     // already shown: nothing happens
  EXPECT_EQ(SettingsBytes(), stored);
  EXPECT_EQ(Grid().Cells(2, 1), "2");  // PIC12's "Pins" joined the others' "Pin Count"
}

TEST_F(GridViewsTest, GoingBackMarksTheFamilyMarkedBeforeWhichLoadsAndStoresIt) {
  Start("0x3");
  Views.ShowAllFamilies();
  WriteSettings(SettingsFileBytes(DataDir(), "7"));  // changed meanwhile by hand
  Views.ShowFamilies();
  EXPECT_EQ(Views.Kind(), TGridViewKind::Family);
  EXPECT_EQ(Marked(), 3);
  EXPECT_EQ(Grid().RowCount(), 3);
  EXPECT_EQ(Grid().Cells(0, 1), "PIC18 MCU-0");
  EXPECT_EQ(SettingsBytes(), SettingsFileBytes(DataDir(), "3"));
  EXPECT_EQ(Views.FamiliesLine(), "");
}

TEST_F(GridViewsTest, GoingBackWithNoFamilyMarkedBeforeShowsTheEmptyGrid) {
  WriteSettings("");
  Form.FormShow();
  const QByteArray stored = SettingsBytes();
  Views.ShowAllFamilies();
  Views.ShowFamilies();
  EXPECT_EQ(Marked(), -1);
  EXPECT_EQ(Grid().ColCount(), 7);
  EXPECT_EQ(Grid().RowCount(), 25);
  for (int r = 0; r < 25; ++r) EXPECT_EQ(Grid().Rows(r), QStringList(7, QString())) << r;
  EXPECT_EQ(Grid().ColWidths(0), TStringGrid::DefaultColWidth);
  EXPECT_EQ(SettingsBytes(), stored);
  EXPECT_FALSE(Views.TableShown());  // "No family chosen" again
}

TEST_F(GridViewsTest, ChoosingAFamilyLeavesTheAddedViewAndLoadsAndStoresIt) {
  Start("3");
  Views.ShowAllFamilies();
  Views.ChooseFamily(5);
  EXPECT_EQ(Views.Kind(), TGridViewKind::Family);
  EXPECT_EQ(Marked(), 5);
  EXPECT_EQ(Grid().Cells(0, 1), "PIC24H MCU-0");
  EXPECT_EQ(SettingsBytes(), SettingsFileBytes(DataDir(), "5"));
  Views.ShowAllFamilies();
  Views.ShowFamilies();
  EXPECT_EQ(Marked(), 5) << "the family chosen last is the one to go back to";
}

// A failed choice in an added view, as in the family view: the family stays marked, the grid
// keeps the table it showed, and the choice is not stored. The next good choice leaves the view.
TEST_F(GridViewsTest, AFamilyThatFailsToLoadFromAnAddedViewLeavesTheViewAsItWas) {
  Start("3");
  const QString file = Work.Write("my devices.csv", "Part,RAM\r\nX>M1,16\r\n");
  for (const auto &show :
       std::vector<std::function<void()>>{[&] { Views.ShowAllFamilies(); }, [&] { Views.ShowFile(file); }}) {
    show();
    const TGridViewKind kind = Views.Kind();
    const QStringList lastRow = Grid().Rows(Grid().RowCount() - 1);
    QFile::remove(DataDir() + "/PIC24H MCU.csv");
    EXPECT_THAT([&] { Views.ChooseFamily(5); },
                ThrowsMessage<ERangeError>(
                    StrEq(QStringLiteral("File %1/PIC24H MCU.csv does not exist.").arg(DataDir()).toStdString())));
    EXPECT_EQ(Views.Kind(), kind);
    EXPECT_EQ(Marked(), 5);
    EXPECT_EQ(Grid().Rows(Grid().RowCount() - 1), lastRow);
    EXPECT_EQ(SettingsBytes(), SettingsFileBytes(DataDir(), "3"));

    Views.ChooseFamily(2);
    EXPECT_EQ(Views.Kind(), TGridViewKind::Family);
    EXPECT_EQ(Grid().Cells(0, 1), "PIC16 MCU-0");
    EXPECT_EQ(SettingsBytes(), SettingsFileBytes(DataDir(), "2"));
    Views.ChooseFamily(3);
  }
}

// The family view keeps its range errors; the added views sort any number of rows.
TEST_F(GridViewsTest, OnlyTheFamilyViewSortsWithItsRangeErrors) {
  WriteFamily("PIC10 MCU", FamilyFile("PIC10 MCU", 40000));
  WriteFamily("PIC12 MCU", FamilyFile("PIC12 MCU", 30000));
  Start("0");
  Views.ShowAllFamilies();
  ASSERT_EQ(Grid().RowCount(), 1 + 70000 + 7 * 2);
  Views.FixedCellClick(2, 0);  // "Pins", numeric: 1 first
  EXPECT_EQ(Grid().Cells(0, 1), "PIC10 MCU-39");
  EXPECT_EQ(Grid().Cells(0, 2), "PIC10 MCU-79");  // equal values keep their order
  EXPECT_EQ(Grid().Cells(0, 70014), "PIC32 MCU-0");
  Views.FixedCellClick(300, 0);  // no such column: nothing
  Views.FixedCellClick(0, 5);
  EXPECT_EQ(Grid().Selection(), (TGridRect{1, 5, 2, 5}));

  WriteFamily("PIC16 MCU", FamilyFile("PIC16 MCU", 65536));
  Form.RadioGroup1.SetItemIndex(2);
  EXPECT_THAT([&] { Views.FixedCellClick(1, 0); }, ThrowsMessage<ERangeError>(StrEq("Range check error")));
  EXPECT_THAT([&] { Views.FixedCellClick(256, 0); }, ThrowsMessage<ERangeError>(StrEq("Range check error")));
}

TEST_F(GridViewsTest, TheFamilyOfARowAndTheTitlesNotesFollowTheView) {
  WriteFamily("PIC24F MCU", "Device,Flash (KB)\r\nF1,64\r\n");
  WriteFamily("PIC32 MCU", "Device,Program Memory KBytes\r\nM1,512\r\n");
  Start("4");  // as the window does after every action
  EXPECT_EQ(Views.FamilyOfRow(1), "PIC24F MCU");
  EXPECT_EQ(Views.TitleNote(1), "Flash (KB)");
  Views.ShowAllFamilies();
  const int last = Grid().RowCount() - 1;
  EXPECT_EQ(Views.FamilyOfRow(last), "PIC32 MCU");
  EXPECT_EQ(Views.FamilyOfRow(1), "PIC10 MCU");
  Views.FixedCellClick(0, 0);                      // the rows move, the family goes with them
  ASSERT_EQ(Grid().Cells(0, 1), "dsPIC30 MCU-0");  // "DSPIC30 ..." comes first
  EXPECT_EQ(Views.FamilyOfRow(1), "dsPIC30 MCU");
  ASSERT_EQ(Grid().Cells(0, 6), "M1");  // after the two dsPIC families and "F1"
  EXPECT_EQ(Views.FamilyOfRow(6), "PIC32 MCU");
  EXPECT_EQ(Views.TitleNote(3), "Flash (KB) (PIC24F MCU)\nProgram Memory KBytes (PIC32 MCU)");
  Views.ShowFile(DataDir() + "/PIC24F MCU.csv");
  EXPECT_EQ(Views.FamilyOfRow(1), "PIC24F MCU");
}

TEST_F(GridViewsTest, AFileViewMarksNoFamilyAndGoesBackLikeAllFamilies) {
  Start("1");
  const QString file = Work.Write("my devices.csv", "Part,RAM\r\nX>M1,16\r\n");
  Views.ShowFile(file);
  EXPECT_EQ(Views.Kind(), TGridViewKind::File);
  EXPECT_EQ(Marked(), -1);
  EXPECT_EQ(Grid().Rows(1), QStringList({"M1", "16"}));
  EXPECT_EQ(Views.FamilyOfRow(1), "my devices");
  // A file that cannot be read leaves the view as it was.
  EXPECT_THROW(Views.ShowFile(Work.File("missing.csv")), ERangeError);
  EXPECT_EQ(Grid().Rows(1), QStringList({"M1", "16"}));
  Views.ShowAllFamilies();
  Views.ShowFile(file);
  EXPECT_EQ(Views.FamiliesLine(), "");
  Views.ShowFamilies();
  EXPECT_EQ(Marked(), 1);
  EXPECT_EQ(Grid().Cells(0, 1), "PIC12 MCU-0");
  EXPECT_EQ(SettingsBytes(), SettingsFileBytes(DataDir(), "1"));
}

class GridViewsSetupTest : public GridViewsTest {
protected:
  void SetUp() override {
    GridViewsTest::SetUp();
    QDir(Work.Path()).mkdir(QStringLiteral("other"));
    for (const QString &family : FamilyNames)
      Work.Write(QStringLiteral("other/") + family + QStringLiteral(".csv"), "Name\r\nfrom-other\r\n");
  }
  QString OtherDir() const { return Work.File(QStringLiteral("other")); }
  void SaveAndClose(const QByteArray &text) {
    Rig.Dialog.Session = [this, text] {
      Rig.Memo.TypeOverAll(QString::fromUtf8(text));
      Rig.Key(kCtrlS);
      Rig.ClickClose();
    };
  }
};

TEST_F(GridViewsSetupTest, InAllFamiliesANewFolderIsReadAgainAndTheFamilyIsTheOneToGoBackTo) {
  Start("3");
  Views.ShowAllFamilies();
  SaveAndClose(SettingsFileBytes(OtherDir(), "6"));
  Views.Setup();
  EXPECT_EQ(Form.DataDirectory, OtherDir());
  EXPECT_EQ(Marked(), -1);
  EXPECT_EQ(Views.Kind(), TGridViewKind::AllFamilies);
  EXPECT_EQ(Grid().RowCount(), 10);
  EXPECT_EQ(Grid().Cells(0, 1), "from-other");
  EXPECT_EQ(SettingsBytes(), SettingsFileBytes(OtherDir(), "6")) << "as saved, nothing written after";
  Views.ShowFamilies();
  EXPECT_EQ(Marked(), 6);
  EXPECT_EQ(Grid().Cells(0, 1), "from-other");
}

TEST_F(GridViewsSetupTest, InAllFamiliesTheSameFolderKeepsTheViewAndClosingChangesNothing) {
  Start("3");
  Views.ShowAllFamilies();
  Views.FixedCellClick(2, 0);
  const QString top = Grid().Cells(0, 1);
  SaveAndClose(SettingsFileBytes(DataDir(), "-1"));
  Views.Setup();
  EXPECT_EQ(Grid().Cells(0, 1), top) << "not read again: the sort stays";
  Views.ShowFamilies();
  EXPECT_EQ(Marked(), -1);
  EXPECT_EQ(Grid().RowCount(), 25);

  Views.ShowAllFamilies();
  Rig.Dialog.Session = [this] { Rig.ClickClose(); };
  Views.Setup();
  EXPECT_EQ(Views.Kind(), TGridViewKind::AllFamilies);
  EXPECT_EQ(Form.DataDirectory, DataDir());
}

TEST_F(GridViewsSetupTest, InTheFamilyViewSetupIsTheWindowsOwn) {
  Start("3");
  SaveAndClose(SettingsFileBytes(OtherDir(), "6"));
  Views.Setup();
  EXPECT_EQ(Marked(), 6);
  EXPECT_EQ(Grid().Cells(0, 1), "from-other");
  EXPECT_EQ(SettingsBytes(), SettingsFileBytes(OtherDir(), "6"));
}

}  // namespace

namespace {

// The line under the count in the family and file views: what the grid still shows while the
// group marks a family that failed to load, and a family file that holds binary bytes.
TEST_F(GridViewsTest, TheLineUnderTheCountSaysWhatTheGridStillShowsAndWhatIsNoText) {
  Start("3");
  EXPECT_EQ(Views.FamiliesLine(), QString());
  QFile::remove(DataDir() + QStringLiteral("/PIC10 MCU.csv"));
  EXPECT_THROW(Form.RadioGroup1.SetItemIndex(0), ERangeError);
  EXPECT_EQ(Views.FamiliesLine(), QStringLiteral("The grid still shows PIC18 MCU"));

  WriteFamily("PIC12 MCU", QByteArray("Device,Pins\r\nx\0y,1\r\n", 20));
  Form.RadioGroup1.SetItemIndex(1);
  EXPECT_EQ(Grid().RowCount(), 2) << "shown as the loader reads it";
  EXPECT_EQ(Views.FamiliesLine(), QStringLiteral("PIC12 MCU.csv does not look like a text file"));
  EXPECT_THROW(Form.RadioGroup1.SetItemIndex(0), ERangeError);
  EXPECT_EQ(Views.FamiliesLine(), QStringLiteral("The grid still shows PIC12 MCU"));

  // An opened file with a family marked after it failed: the file's name.
  WriteFamily("opened", FamilyFile("opened"));
  Views.ShowFile(DataDir() + QStringLiteral("/opened.csv"));
  EXPECT_EQ(Views.FamiliesLine(), QString());
  EXPECT_THROW(Form.RadioGroup1.SetItemIndex(0), ERangeError);
  EXPECT_EQ(Views.FamiliesLine(), QStringLiteral("The grid still shows opened.csv"));
  Form.RadioGroup1.SetItemIndex(3);
  EXPECT_EQ(Views.FamiliesLine(), QString());
}

// The family of the family view's rows follows the loads that reach the grid, not the radio
// group alone: a load that fails leaves the grid as it was while the group marks the new choice.
TEST_F(GridViewsTest, TheFamilyOfTheRowsFollowsTheLoadsThatReachTheGrid) {
  WriteFamily("PIC16 MCU", "Product,Pins\r\nPIC16F84A,18\r\n");
  WriteFamily("PIC18 MCU", "Product,Pins\r\nPIC18F2550,28\r\n");
  WriteFamily("vendor", "Product,Pins\r\nXYZ123,28\r\n");
  QFile::remove(DataDir() + "/PIC10 MCU.csv");
  WriteSettings(SettingsFileBytes(DataDir(), "-1"));
  Form.FormShow();
  EXPECT_EQ(Views.FamilyOfRow(1), "") << "nothing loaded yet";

  Views.ChooseFamily(3);
  EXPECT_EQ(Views.FamilyOfRow(1), "PIC18 MCU");
  EXPECT_THROW(Views.ChooseFamily(0), ERangeError);
  EXPECT_EQ(Grid().Cells(0, 1), "PIC18F2550");
  EXPECT_EQ(Views.FamilyOfRow(1), "PIC18 MCU");

  Views.ChooseFamily(2);
  EXPECT_EQ(Views.FamilyOfRow(1), "PIC16 MCU");
  // The load reaches the grid and only storing the choice fails.
  SetMode(Work.File("Partscope.ini"), 0444);
  EXPECT_THROW(Views.ChooseFamily(3), Exception);
  EXPECT_EQ(Grid().Cells(0, 1), "PIC18F2550");
  EXPECT_EQ(Views.FamilyOfRow(1), "PIC18 MCU");
  SetMode(Work.File("Partscope.ini"), 0644);
  Views.ChooseFamily(-1);  // the choice cleared: the grid and its family stay
  EXPECT_EQ(Views.FamilyOfRow(1), "PIC18 MCU");

  // A file the user opened is known by its name; a family that fails leaves it on screen.
  Views.ShowFile(DataDir() + "/vendor.csv");
  EXPECT_EQ(Views.FamilyOfRow(1), "vendor");
  EXPECT_THROW(Views.ChooseFamily(0), ERangeError);
  EXPECT_EQ(Grid().Cells(0, 1), "XYZ123");
  EXPECT_EQ(Views.FamilyOfRow(1), "vendor");
  Views.ChooseFamily(3);
  EXPECT_EQ(Views.FamilyOfRow(1), "PIC18 MCU");
}

}  // namespace
