// Narrowing a family down through the real window: the inputs under the titles and the one for
// any column, typed into with keys; sorting and choosing another family with filters set;
// copying rows; the count, the full titles and the names a screen reader hears.
#include "FamilyWindow.h"
#include "FilterHeader.h"
#include "GridView.h"
#include "MainWindow.h"
#include "SettingsBytes.h"
#include "TwoSmallFamilies.h"
#include "UiSupport.h"
#include "WorkFolder.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>

namespace {

class FilterTest : public TFamilyWindowTest {
protected:
  void SetUp() override {
    ShowFamilies({{"PIC18 MCU", kPic18}, {"PIC16 MCU", kPic16}});
    ASSERT_EQ(Cells().RowCount(), 7);
  }
};

TEST_F(FilterTest, EachKindOfFilterNarrowsTheRowsAsTyped) {
  EXPECT_EQ(Count(), "6 of 6 devices");
  TypeReplacing(Input(2), ">=28");  // Pins: by value
  EXPECT_EQ(Shown(), QStringList({"PIC18F2550", "PIC18F4550", "PIC18F2580", "PIC18F25K80", "PIC18F45K22"}));
  EXPECT_EQ(Count(), "5 of 6 devices");

  TypeReplacing(Input(2), "20~30");  // a range, both ends included
  EXPECT_EQ(Shown(), QStringList({"PIC18F2550", "PIC18F2580", "PIC18F25K80", "PIC18F14K50"}));

  TypeReplacing(Input(0), "k");  // the device names, under the corner: contains, any case
  EXPECT_EQ(Shown(), QStringList({"PIC18F25K80", "PIC18F14K50"}));

  TypeReplacing(Input(0), "/^pic18f2\\d+$/");  // a regular expression
  EXPECT_EQ(Shown(), QStringList({"PIC18F2550", "PIC18F2580"}));

  TypeReplacing(Input(0), "");
  TypeReplacing(Input(2), "");
  TypeReplacing(Window.AnyColumnFilter(), "none 40");  // every word in some cell
  EXPECT_EQ(Shown(), QStringList({"PIC18F45K22"}));
  EXPECT_EQ(Count(), "1 of 6 devices");
  // The grid keeps every row.
  EXPECT_EQ(Cells().RowCount(), 7);
}

TEST_F(FilterTest, AnInvalidInputIsMarkedWithTheReasonAndFiltersNothing) {
  TypeReplacing(Input(4), "=1");
  ASSERT_EQ(Shown(), QStringList({"PIC18F2580"}));
  TypeReplacing(Input(2), ">=abc");
  EXPECT_EQ(Shown(), QStringList({"PIC18F2580"}));  // only the valid filter applies
  EXPECT_TRUE(Input(2)->styleSheet().contains("border"));
  EXPECT_TRUE(Input(2)->toolTip().contains("\"abc\" is not a number")) << Input(2)->toolTip().toStdString();
  EXPECT_FALSE(Input(4)->styleSheet().contains("border"));
  TypeReplacing(Input(0), "/(/");
  EXPECT_TRUE(Input(0)->toolTip().startsWith("Not a valid regular expression")) << Input(0)->toolTip().toStdString();
  EXPECT_EQ(Shown(), QStringList({"PIC18F2580"}));
  // Mended, the mark goes.
  TypeReplacing(Input(2), ">=28");
  EXPECT_TRUE(Input(2)->styleSheet().isEmpty());
}

// The sort sorts every row, shown or not; the filter still applies afterwards.
TEST_F(FilterTest, ASortWithFiltersSetSortsAllRowsAndKeepsTheFilter) {
  TypeReplacing(Input(2), "=28");
  ClickTitle(3);  // "CAN", numeric
  EXPECT_EQ(Shown(), QStringList({"PIC18F2550", "PIC18F2580", "PIC18F25K80"}));
  const TStringGrid &grid = Cells();
  QStringList all;
  for (int r = 1; r < grid.RowCount(); ++r) all << grid.Cells(0, r);
  EXPECT_EQ(all, QStringList({"PIC18F2550", "PIC18F4550", "PIC18F14K50", "PIC18F45K22", "PIC18F2580", "PIC18F25K80"}));
  EXPECT_EQ(Input(2)->text(), "=28");
  EXPECT_EQ(Count(), "3 of 6 devices");
}

TEST_F(FilterTest, AnotherFamilyKeepsTheFiltersOfTitlesItHasAndDropsTheOthers) {
  TypeReplacing(Input(2), "<30");   // "Pins": the other family has it, as its column 1
  TypeReplacing(Input(3), "full");  // "USB": the other family has none
  TypeReplacing(Window.AnyColumnFilter(), "pic");
  Choose(2);
  EXPECT_EQ(Input(1)->text(), "<30");
  EXPECT_EQ(Input(1)->accessibleName(), "Filter: Pins");
  EXPECT_EQ(Window.AnyColumnFilter()->text(), "pic");
  EXPECT_EQ(Shown(), QStringList({"PIC16F84A", "PIC16F1829"}));
  EXPECT_EQ(Count(), "2 of 3 devices");
  Choose(3);
  EXPECT_EQ(Input(2)->text(), "<30");
  EXPECT_TRUE(Input(3)->text().isEmpty());
  EXPECT_EQ(Shown(), QStringList({"PIC18F2550", "PIC18F2580", "PIC18F25K80", "PIC18F14K50"}));
}

TEST_F(FilterTest, CopyTheHighlightedRowOrTheShownRowsAsTabSeparatedText) {
  const QString titles = "Product\tProgr (Kb)\tPins\tUSB\tCAN\n";
  TypeReplacing(Input(3), "none");
  ClickRowHeader(1);  // PIC18F25K80
  QTest::keyClick(Grid(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), titles + "PIC18F25K80\t32\t28\tNone\t2\n");

  QStringList commands;
  WhenMenuAppears("Copy shown rows", &commands);
  QTest::keyClick(Grid(), Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_EQ(commands,
            QStringList({"Copy row", "Copy shown rows", "Sort by this column", "Filter this column", "Clear filters",
                         "Add to comparison", "Remove from comparison (off)", "Export shown rows…", "Alternatives…"}));
  EXPECT_EQ(QApplication::clipboard()->text(), titles +
                                                   "PIC18F2580\t32\t28\tNone\t1\n"
                                                   "PIC18F25K80\t32\t28\tNone\t2\n"
                                                   "PIC18F45K22\t32\t40\tNone\t0\n");

  // The menu key opens it too; "Clear filters" shows every row again.
  commands.clear();
  WhenMenuAppears("Clear filters", &commands);
  QTest::keyClick(Grid(), Qt::Key_Menu);
  EXPECT_FALSE(commands.isEmpty());
  EXPECT_EQ(Count(), "6 of 6 devices");
  EXPECT_TRUE(Input(3)->text().isEmpty());
}

TEST_F(FilterTest, SortByThisColumnFromTheMenuIsATitleClick) {
  QHeaderView *header = Grid()->horizontalHeader();
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(3) + 4, 4));
  QStringList commands;
  WhenMenuAppears("Sort by this column", &commands);
  QTest::keyClick(Grid(), Qt::Key_Menu);
  EXPECT_EQ(Shown().last(), "PIC18F25K80");  // CAN 2 is the largest
  EXPECT_EQ(Shown().first(), "PIC18F2550");
}

TEST_F(FilterTest, NamesForTheScreenReaderAndFullTexts) {
  EXPECT_EQ(Input(0)->accessibleName(), "Filter: Product");
  EXPECT_EQ(Input(2)->accessibleName(), "Filter: Pins");
  EXPECT_EQ(Window.AnyColumnFilter()->accessibleName(), "Filter in any column");
  EXPECT_EQ(Window.ShownCount()->accessibleName(), "6 of 6 devices");
  // A shortened title shows the one its file had.
  EXPECT_EQ(Grid()->model()->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(), "Program Memory KBytes");
  EXPECT_EQ(Grid()->model()->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(), "Pin Count");
  EXPECT_FALSE(Grid()->model()->headerData(2, Qt::Horizontal, Qt::ToolTipRole).isValid());  // "USB" as it was
}

TEST_F(FilterTest, ACellWiderThanItsColumnShowsItsWholeText) {
  QHeaderView *header = Grid()->horizontalHeader();
  const QRect cell = Grid()->visualRect(Grid()->model()->index(0, 2));  // "Full Speed"
  QHelpEvent narrowEnough(QEvent::ToolTip, cell.center(), Grid()->viewport()->mapToGlobal(cell.center()));
  QApplication::sendEvent(Grid()->viewport(), &narrowEnough);
  EXPECT_FALSE(QToolTip::isVisible());
  header->resizeSection(2, 12);
  const QRect narrow = Grid()->visualRect(Grid()->model()->index(0, 2));
  QHelpEvent tooNarrow(QEvent::ToolTip, narrow.center(), Grid()->viewport()->mapToGlobal(narrow.center()));
  QApplication::sendEvent(Grid()->viewport(), &tooNarrow);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), "Full Speed");
  QToolTip::hideText();
}

// Tab walks the inputs from the corner's on, also to inputs scrolled out of view.
TEST_F(FilterTest, TabWalksTheInputsColumnByColumn) {
  Window.resize(700, Window.height());  // about two columns in view
  for (int section = 0; section < 4; ++section) Grid()->horizontalHeader()->resizeSection(section, 300);
  QApplication::processEvents();
  Input(0)->setFocus();
  for (int col = 1; col <= 4; ++col) {
    QTest::keyClick(Window.focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(Window.focusWidget(), Input(col)) << col;
    EXPECT_TRUE(Grid()->horizontalHeader()->viewport()->rect().contains(Input(col)->geometry())) << col;
  }
  QTest::keyClick(Window.focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(Window.focusWidget(), Input(3));
}

// The README's picture: a sample family narrowed down by two filters.
TEST(FilterScreenshot, ASampleFamilyWithFiltersInUse) {
  TWorkFolder work;
  work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(PARTSCOPE_SAMPLE_DATA "/", "3"));
  TMainWindow window;
  window.show();
  TFilterHeader *header = window.Grid()->FilterHeader();
  int pins = -1;
  for (int col = 1; col < window.Form().StringGrid1.ColCount(); ++col)
    if (window.Form().StringGrid1.Cells(col, 0) == "Pins") pins = col;
  ASSERT_GT(pins, 0);
  QTest::keyClicks(header->Input(pins), ">=40");
  QTest::keyClicks(window.AnyColumnFilter(), "ECAN");
  ASSERT_GT(window.Grid()->model()->rowCount(), 0);
  EXPECT_LT(window.Grid()->model()->rowCount(), window.Form().StringGrid1.RowCount() - 1);
  EXPECT_TRUE(window.grab().save(QStringLiteral(PARTSCOPE_BUILD_DIR "/partscope-filters.png")));
}

}  // namespace
