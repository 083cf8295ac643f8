// All families in one table through the real window: the check box and Ctrl+Shift+A, the
// columns and rows across families, the count and the families line, a sort and filters across
// families, the radio group and "Selection", Setup, the titles' tooltips, and what a screen
// reader finds.
#include "AllFamiliesControls.h"
#include "EditFileTextBox.h"
#include "EditFileWindow.h"
#include "FamilyWindow.h"
#include "FilterHeader.h"
#include "GridView.h"
#include "MainWindow.h"
#include "SettingsBytes.h"
#include "UiSupport.h"
#include "WorkFolder.h"
#include "YncWindow.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>

#include <functional>

namespace {

// After loading, all families: 0 "Device", 1 "Family", 2 "Pins", 3 "Progr (Kb)", 4 "EEPROM",
// 5 "CAN", 6 "USB".
const std::pair<const char *, QByteArray> kFamilies[] = {
    {"PIC10 MCU",
     "Device,Status,Pin Count,Program Memory KBytes\r\n*>PIC10F200,x,6,0.375\r\n*>PIC10F322,x,8,0.896\r\n"},
    {"PIC12 MCU", "Device,Pin Count,Program Memory KBytes,EEPROM Data Memory\r\n*>PIC12F675,8,1.75,128\r\n"},
    {"PIC16 MCU", "Device,Pin Count,Program Memory KBytes\r\n*>PIC16F877A,40,14\r\n*>PIC16F1829,20,14\r\n"},
    {"PIC18 MCU",
     "Device,Pin Count,Program Memory KBytes,# of CAN Modules\r\n*>PIC18F25K80,28,32,1\r\n*>PIC18F2550,28,32,0\r\n"
     "*>PIC18F46K80,44,64,1\r\n*>PIC18F26K80,28,64,1\r\n"},
    {"PIC24F MCU", "Device,Pin Count,Flash (KB)\r\n*>PIC24FJ64GA002,28,64\r\n"},
    {"PIC24H MCU", "Device,Pin Count,Program Memory KBytes,# of CAN Modules\r\n*>PIC24HJ64GP502,28,64,1\r\n"},
    {"dsPIC30 MCU", "Device,Pin Count,Program Memory KBytes,# of CAN Modules\r\n*>dsPIC30F4011,40,48,1\r\n"},
    {"dsPIC33 MCU",
     "Product,Pin Count,Program Memory KBytes,# of CAN Modules\r\n*>dsPIC33EP64GP502,28,64,1\r\n"
     "*>dsPIC33FJ128MC802,28,128,1\r\n"},
    {"PIC32 MCU",
     "Device,Pin Count,Flash (KB),# of CAN Modules,USB\r\n*>PIC32MX534F064H,64,64,1,Yes\r\n"
     "*>PIC32MK0128MCA028,28,128,1,No\r\n"},
};

// The constructor's body runs after the Window member is built, so the files and settings appear
// between the window's construction and show() in SetUp. The tests rely on the window reading them
// no earlier than that. Work comes from the base class and so exists before both.
class AllFamiliesTest : public TWindowTest {
protected:
  AllFamiliesTest() {
    QDir(Work.Path()).mkdir("data");
    QDir(Work.Path()).mkdir("other");
    // Each file is named after its family, which is how the messages for a missing one can name
    // both the family and the path.
    for (const auto &[family, bytes] : kFamilies) Work.Write(QStringLiteral("data/%1.csv").arg(family), bytes);
    // The second folder holds one family only, so a reading from it finds 1 of 9 and can't be
    // mistaken for a reading of "data". The stored "3" counts from 0 in kFamilies: PIC18 MCU.
    Work.Write("other/PIC16 MCU.csv", "Device,Pin Count\r\nOther>PIC16F84A,18\r\n");
    Work.Write("Partscope.ini", SettingsFileBytes(DataDir(), "3"));
  }
  void SetUp() override {
    Window.show();
    // The tests send keys and shortcuts, which need an active window; ASSERT ends the test here
    // rather than letting every later key go astray.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    ASSERT_EQ(Shown().size(), 4);  // PIC18, restored
  }

  QString DataDir() const { return Work.File("data"); }
  TMainWindow &Main() override { return Window; }
  QCheckBox *CheckBox() { return Window.AllFamilies()->CheckBox(); }
  QLabel *FamiliesLine() { return Window.AllFamilies()->FamiliesLine(); }

  // A grid column's cells in view, top to bottom.
  QStringList ShownColumn(int col) {
    QStringList cells;
    // Columns are numbered as in the grid, where 0 is the device names. The model holds those as
    // its vertical header, so grid column 1 is model column 0. Column 0 can't be asked for here:
    // it would give an invalid index and empty strings.
    for (int r = 0; r < Grid()->model()->rowCount(); ++r) cells << Grid()->model()->index(r, col - 1).data().toString();
    return cells;
  }
  QStringList Titles() {
    // The title above the device names isn't a column of the model, so it is taken from the cells
    // and put first. That makes an index into this list a grid column number.
    QStringList titles{Cells().Cells(0, 0)};  // the corner
    for (int c = 0; c < Grid()->model()->columnCount(); ++c)
      titles << Grid()->model()->headerData(c, Qt::Horizontal).toString();
    return titles;
  }

  // Each waits until the families are read.
  void ClickCheckBox() {
    // Six pixels from the left edge lands on the box itself. The widget's center could lie beyond
    // its label when the layout stretches it, and a click there would not toggle it.
    QTest::mouseClick(CheckBox(), Qt::LeftButton, {}, QPoint(6, CheckBox()->height() / 2));
    WaitForReading();
  }
  void PressCtrlShiftA() {
    // The key goes to whichever widget has the focus at that moment, so the shortcut must work
    // from there and not only from the check box.
    QTest::keyClick(Window.focusWidget(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    WaitForReading();
  }
  // Gives -1 when no radio button is checked, which is what the tests expect while all families
  // are shown.
  int MarkedFamily() {
    for (int i = 0; i < 9; ++i)
      if (Window.FamilyButton(i)->isChecked()) return i;
    return -1;
  }

  TModalWatchdog Watchdog;
  TYncWindowInstallation Questions;
  TMainWindow Window;
  // Members are destroyed in reverse order: the editor goes first, then Window, then Questions and
  // the watchdog. Keep new members in an order that respects this.
  std::unique_ptr<TEditFileWindow> Editor = CreateEditFileForm();
};

// Ordered by family as in kFamilies and within a family as in its file: 2 + 1 + 2 + 4 + 1 + 1 + 1
// + 2 + 2 = 16 devices. A change to the files above must be repeated here and in the counts the
// tests expect.
const QStringList kAllDevices = {"PIC10F200",        "PIC10F322",         "PIC12F675",       "PIC16F877A",
                                 "PIC16F1829",       "PIC18F25K80",       "PIC18F2550",      "PIC18F46K80",
                                 "PIC18F26K80",      "PIC24FJ64GA002",    "PIC24HJ64GP502",  "dsPIC30F4011",
                                 "dsPIC33EP64GP502", "dsPIC33FJ128MC802", "PIC32MX534F064H", "PIC32MK0128MCA028"};

TEST_F(AllFamiliesTest, TheCheckBoxShowsEveryFamilyAndCtrlShiftAGoesBack) {
  ClickCheckBox();
  EXPECT_TRUE(CheckBox()->isChecked());
  EXPECT_TRUE(Window.AllFamilies()->Action()->isChecked());
  EXPECT_EQ(Titles(), QStringList({"Device", "Family", "Pins", "Progr (Kb)", "EEPROM", "CAN", "USB"}));
  EXPECT_EQ(Shown(), kAllDevices);
  EXPECT_EQ(ShownColumn(1), QStringList({"PIC10 MCU", "PIC10 MCU", "PIC12 MCU", "PIC16 MCU", "PIC16 MCU", "PIC18 MCU",
                                         "PIC18 MCU", "PIC18 MCU", "PIC18 MCU", "PIC24F MCU", "PIC24H MCU",
                                         "dsPIC30 MCU", "dsPIC33 MCU", "dsPIC33 MCU", "PIC32 MCU", "PIC32 MCU"}));
  // Only the PIC12 file has an EEPROM title, so its one device shows 128 and the devices of the
  // other files have an empty cell, not a zero.
  EXPECT_EQ(ShownColumn(4), QStringList({"", "", "128", "", "", "", "", "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(Count(), "16 of 16 devices");
  EXPECT_TRUE(FamiliesLine()->isVisible());
  EXPECT_EQ(FamiliesLine()->text(), "9 families");
  EXPECT_EQ(MarkedFamily(), -1);
  // Under the count, whole, and the grid under both.
  QApplication::processEvents();
  // The widgets may have different parents, so their places are compared in the window's
  // coordinates.
  const auto place = [this](QWidget *widget) { return QRect(widget->mapTo(&Window, QPoint()), widget->size()); };
  // QRect's bottom() is the last row of pixels inside the rectangle, so ">=" lets the line start
  // right at the count's edge, while ">" below demands that the grid begins past the line.
  EXPECT_GE(place(FamiliesLine()).top(), place(Window.ShownCount()).bottom());
  // The visible region equals the whole rectangle only if no parent or neighbour cuts off a part
  // of the label.
  EXPECT_EQ(FamiliesLine()->visibleRegion(), QRegion(FamiliesLine()->rect()));
  EXPECT_GT(place(Grid()).top(), place(FamiliesLine()).bottom());

  PressCtrlShiftA();
  EXPECT_FALSE(CheckBox()->isChecked());
  EXPECT_FALSE(Window.AllFamilies()->Action()->isChecked());
  // Going back shows the family that was marked before the view was switched on, here PIC18 from
  // the settings, in its file's order.
  EXPECT_EQ(Shown(), QStringList({"PIC18F25K80", "PIC18F2550", "PIC18F46K80", "PIC18F26K80"}));
  EXPECT_EQ(MarkedFamily(), 3);
  EXPECT_FALSE(FamiliesLine()->isVisible());
  EXPECT_EQ(Count(), "4 of 4 devices");

  PressCtrlShiftA();  // and on again from the keyboard
  EXPECT_TRUE(CheckBox()->isChecked());
  EXPECT_EQ(Shown().size(), 16);
}

TEST_F(AllFamiliesTest, AMissingFamilyIsNamedOnTheLineUnderTheCount) {
  // The file can still be removed at this point because the other families are read only when the
  // view is switched on; the window has loaded just PIC18 so far.
  QFile::remove(DataDir() + "/PIC12 MCU.csv");
  ClickCheckBox();
  EXPECT_EQ(Count(), "15 of 15 devices");
  EXPECT_EQ(FamiliesLine()->text(),
            QStringLiteral("8 of 9 families; PIC12 MCU: File %1/PIC12 MCU.csv does not exist.").arg(DataDir()));
  // The first four titles are Device, Family, Pins and Progr (Kb). EEPROM would come next, but no
  // remaining file has that title, so the column itself is gone.
  EXPECT_EQ(Titles().mid(4), QStringList({"CAN", "USB"})) << "no EEPROM without PIC12";

  // Several files missing make a long line: it is cut at the bar's edge, whole in its tooltip,
  // and the filter for any column keeps its room.
  for (const char *family : {"PIC10 MCU", "PIC16 MCU", "PIC24F MCU", "dsPIC30 MCU"})
    QFile::remove(DataDir() + "/" + family + ".csv");
  // The first click leaves the view and the second enters it again, which reads the folder anew.
  // Five files are missing by now, hence 4 of 9 below.
  ClickCheckBox();
  ClickCheckBox();
  QApplication::processEvents();
  ASSERT_TRUE(FamiliesLine()->text().startsWith("4 of 9 families; "));
  EXPECT_EQ(FamiliesLine()->toolTip(), FamiliesLine()->text());
  // A label that insisted on the width of its full text would squeeze the filter beside it.
  EXPECT_GT(Window.AnyColumnFilter()->width(), Window.width() / 3);
}

// Equal values keep the order of the families and of each file.
TEST_F(AllFamiliesTest, ATitleClickSortsAcrossFamiliesWithTiesInFileOrder) {
  ClickCheckBox();
  // ClickTitle counts header sections, which start at "Family", so its numbers are one less than
  // the grid columns that Titles(), ShownColumn() and Input() use: "Pins" is 1 here and 2 there.
  ClickTitle(1);  // "Pins", numeric
  // By number the pins run 6, 8, 20, 28, 40, 44, 64; as text 20 would come before 6. The eight
  // devices with 28 pins stay in file order, from PIC18F25K80 to PIC32MK0128MCA028.
  EXPECT_EQ(Shown(),
            QStringList({"PIC10F200", "PIC10F322", "PIC12F675", "PIC16F1829", "PIC18F25K80", "PIC18F2550",
                         "PIC18F26K80", "PIC24FJ64GA002", "PIC24HJ64GP502", "dsPIC33EP64GP502", "dsPIC33FJ128MC802",
                         "PIC32MK0128MCA028", "PIC16F877A", "dsPIC30F4011", "PIC18F46K80", "PIC32MX534F064H"}));
  ClickTitle(0);  // "Family", by text: the families' order is not the alphabet's
  // dsPIC comes before PIC only when case is ignored: by character code the small "d" would sort
  // after the capital "P".
  EXPECT_EQ(Shown().mid(0, 3), QStringList({"dsPIC30F4011", "dsPIC33EP64GP502", "dsPIC33FJ128MC802"}));
  EXPECT_EQ(Shown().mid(3, 2), QStringList({"PIC10F200", "PIC10F322"}));
}

TEST_F(AllFamiliesTest, FiltersFindTheDevicesOfSeveralFamilies) {
  ClickCheckBox();
  // CAN leaves nine devices. Progr (Kb) then drops PIC18F25K80 with 32 and dsPIC30F4011 with 48,
  // and Pins drops PIC18F46K80 with 44 and PIC32MX534F064H with 64, which leaves five. Input
  // numbers are grid columns, with 0 for Device.
  TypeReplacing(Input(5), ">=1");   // CAN
  TypeReplacing(Input(3), ">=64");  // Progr (Kb)
  TypeReplacing(Input(2), "<=28");  // Pins
  EXPECT_EQ(Shown(), QStringList({"PIC18F26K80", "PIC24HJ64GP502", "dsPIC33EP64GP502", "dsPIC33FJ128MC802",
                                  "PIC32MK0128MCA028"}));
  EXPECT_EQ(Count(), "5 of 16 devices");
  TypeReplacing(Input(1), "dspic");  // the family column filters too
  EXPECT_EQ(Shown(), QStringList({"dsPIC33EP64GP502", "dsPIC33FJ128MC802"}));
  TypeReplacing(Input(1), "");
  // The three number filters still apply. Both words must be found in a row, though not in the
  // same column: "pic24" is in the name and "28" in the pins.
  TypeReplacing(Window.AnyColumnFilter(), "pic24 28");
  EXPECT_EQ(Shown(), QStringList({"PIC24HJ64GP502"})) << "PIC24FJ64GA002 has no CAN";
}

TEST_F(AllFamiliesTest, SelectionIsNotWrittenWhileTheViewIsOnAndChoosingAFamilyLeavesIt) {
  // Written after the window has loaded, and in a spelling the window doesn't use itself: it
  // stores plain digits, so a write of the same family would still change the bytes.
  Work.Write("Partscope.ini", SettingsFileBytes(DataDir(), "0x3"));  // so that any write shows
  ClickCheckBox();
  ClickTitle(2);  // "Progr (Kb)"
  TypeReplacing(Window.AnyColumnFilter(), "pic");
  ClickTitle(1);  // "Pins"
  EXPECT_EQ(Settings(), SettingsFileBytes(DataDir(), "0x3"));
  // Unchecked, the family marked before is loaded as a click on it loads it, and stored.
  ClickCheckBox();
  EXPECT_EQ(MarkedFamily(), 3);
  // The family is the same as before, but "0x3" has become "3", which proves that leaving the view
  // does write the setting.
  EXPECT_EQ(Settings(), SettingsFileBytes(DataDir(), "3"));

  ClickCheckBox();
  Choose(7);
  EXPECT_FALSE(CheckBox()->isChecked());
  EXPECT_EQ(MarkedFamily(), 7);
  EXPECT_EQ(Shown(), QStringList({"dsPIC33EP64GP502", "dsPIC33FJ128MC802"}));
  EXPECT_EQ(Settings(), SettingsFileBytes(DataDir(), "7"));

  // The arrow keys choose in the group as clicks do.
  ClickCheckBox();
  Window.FamilyButton(0)->setFocus();
  // Down moves from the first button to the second and checks it, so the result is family 1,
  // PIC12, though button 0 had the focus.
  QTest::keyClick(Window.FamilyButton(0), Qt::Key_Down);
  EXPECT_FALSE(CheckBox()->isChecked());
  EXPECT_EQ(MarkedFamily(), 1);
  EXPECT_EQ(Shown(), QStringList({"PIC12F675"}));
  EXPECT_EQ(Settings(), SettingsFileBytes(DataDir(), "1"));
}

TEST_F(AllFamiliesTest, SetupWithAnotherFolderReadsAllFamiliesAgainFromIt) {
  ClickCheckBox();
  // The action has to be set up before the click on Setup, since that click doesn't return until
  // the modal editor has closed.
  WhenModal("EditFileForm", [this](QWidget *editor) {
    TEditFileTextBox *memo = Child<TEditFileTextBox>(editor, "Memo1");
    // Selecting everything first makes the typed lines replace the old settings instead of adding
    // to them.
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(memo, "[Partscope]");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "MikroProgPath=" + Work.File("other"));
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "Selection=2");
    // Saving comes before closing, so that the new folder and selection are in the file when the
    // window reads its settings again.
    QTest::keyClick(memo, Qt::Key_S, Qt::ControlModifier);
    QTest::mouseClick(Child(editor, "SluitenButton"), Qt::LeftButton);
  });
  QMenuBar *bar = Window.menuBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(Window.SetupAction()).center());
  // Zero means that the editor did open and the action above ran; otherwise the checks below would
  // look at a Setup that never happened.
  EXPECT_EQ(PendingModalActions(), 0);
  EXPECT_TRUE(CheckBox()->isChecked());
  EXPECT_EQ(Shown(), QStringList({"PIC16F84A"}));
  // The missing families are named in family order, so PIC10 leads the list. PIC16 is the one that
  // was found.
  EXPECT_TRUE(FamiliesLine()->text().startsWith("1 of 9 families; PIC10 MCU: File "))
      << FamiliesLine()->text().toStdString();
  EXPECT_EQ(MarkedFamily(), -1);
  ClickCheckBox();
  EXPECT_EQ(MarkedFamily(), 2) << "the family Setup read is the one to go back to";
  EXPECT_EQ(Shown(), QStringList({"PIC16F84A"}));
}

// A title's tooltip names the titles of the files that met in its column, with their families.
TEST_F(AllFamiliesTest, ATitlesTooltipListsTheTitlesThatMetInIt) {
  ClickCheckBox();
  QHeaderView *header = Grid()->horizontalHeader();
  // Four pixels into the section and half way down the title keeps the point off the filter input
  // that shares the header.
  const QPoint at(header->sectionViewportPosition(2) + 4, Grid()->FilterHeader()->TitleHeight() / 2);  // "Progr (Kb)"
  // Sending the event directly shows the tooltip without a real hover and its delay.
  QHelpEvent help(QEvent::ToolTip, at, header->viewport()->mapToGlobal(at));
  QApplication::sendEvent(header->viewport(), &help);
  EXPECT_TRUE(QToolTip::isVisible());
  // The titles are listed in the order in which the families first bring them: PIC10 has the
  // first, PIC24F the second.
  EXPECT_EQ(QToolTip::text(),
            "Program Memory KBytes (PIC10 MCU, PIC12 MCU, PIC16 MCU, PIC18 MCU, PIC24H MCU, "
            "dsPIC30 MCU, dsPIC33 MCU)\nFlash (KB) (PIC24F MCU, PIC32 MCU)");
  // The tooltip belongs to the application, not to this window, so left open it could be seen by
  // the next test.
  QToolTip::hideText();
}

// The check box as a screen reader finds it, walking the window's accessibility tree.
QAccessibleInterface *FindAccessible(QAccessibleInterface *node, QAccessible::Role role, const QString &name) {
  if (!node) return nullptr;
  // Depth first, and the name must match exactly. The interface returned belongs to Qt, so the
  // caller doesn't delete it.
  if (node->role() == role && node->text(QAccessible::Name) == name) return node;
  for (int i = 0; i < node->childCount(); ++i)
    if (QAccessibleInterface *found = FindAccessible(node->child(i), role, name)) return found;
  return nullptr;
}

TEST_F(AllFamiliesTest, AScreenReaderFindsTheCheckBoxAndItsState) {
  QAccessibleInterface *box =
      FindAccessible(QAccessible::queryAccessibleInterface(&Window), QAccessible::CheckBox, "All families");
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->state().checked);
  PressCtrlShiftA();
  // The same interface is asked again: it reports the check box's present state, not the state
  // when it was found.
  EXPECT_TRUE(box->state().checked);
  // The tree is walked anew, because the line carries this text only once the families are read.
  QAccessibleInterface *line =
      FindAccessible(QAccessible::queryAccessibleInterface(&Window), QAccessible::StaticText, "9 families");
  EXPECT_NE(line, nullptr) << "the families line is read out";
}

TEST_F(AllFamiliesTest, ScreenshotOfTheSampleFamiliesNarrowedDown) {
  // The settings are rewritten before a second window is built, so that this one starts on the
  // sample data while the fixture's own window keeps the small files.
  Work.Write("Partscope.ini", SettingsFileBytes(PARTSCOPE_SAMPLE_DATA, "3"));
  TMainWindow window;
  window.show();
  QTest::mouseClick(window.AllFamilies()->CheckBox(), Qt::LeftButton, {}, QPoint(6, 8));
  WaitForReadingIn(window);
  const TStringGrid &grid = window.Form().StringGrid1;
  // Columns are found by title because their places depend on what the sample files contain. The
  // result is a grid column, as Input() expects, or -1.
  const auto column = [&](const QString &title) {
    for (int c = 0; c < grid.ColCount(); ++c)
      if (grid.Cells(c, 0) == title) return c;
    return -1;
  };
  ASSERT_GT(column("CAN"), 1);
  TypeReplacing(window.Grid()->FilterHeader()->Input(column("CAN")), ">=1");
  TypeReplacing(window.Grid()->FilterHeader()->Input(column("Progr (Kb)")), ">=64");
  TypeReplacing(window.Grid()->FilterHeader()->Input(column("Pins")), "<=28");
  QSet<QString> families;
  // Model column 0 is the family, as the device names are in the vertical header. The set counts
  // each family once.
  for (int r = 0; r < window.Grid()->model()->rowCount(); ++r)
    families.insert(window.Grid()->model()->index(r, 0).data().toString());
  EXPECT_GE(families.size(), 3) << "devices of several families";
  QApplication::processEvents();  // the bar above the grid makes room for the families line
  SaveScreenshot(&window, "all-families");
}

}  // namespace
