// The bar above the grid, through the real window: the filter for any column as wide as there is
// room, the count of devices on one line and under it the records the loader left out; the
// family group keeps its place and size beside it.
#include "FamilyWindow.h"
#include "FilterHeader.h"
#include "GridView.h"
#include "MainWindow.h"
#include "QtPrinters.h"
#include "SettingsBytes.h"
#include "UiSupport.h"
#include "WorkFolder.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

constexpr int kPic12 = 1, kPic16 = 2, kPic18 = 3;

class FilterBarTest : public TFamilyWindowTest {
protected:
  void SetUp() override {
    Work.Write(QStringLiteral("PIC16 MCU.csv"), "Product,Pin Count\r\nB>PIC16F84A,18\r\nB>PIC16F877A,40\r\n");
    Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(Work.Path() + "/"));
  }

  // What a screen reader hears of a label.
  static QString Heard(QLabel *label) {
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(label);
    return node && !node->state().invisible ? node->text(QAccessible::Name) : QStringLiteral("(not shown)");
  }

  // The place of a control in the window's client area.
  QRect PlaceOf(QWidget *widget) { return QRect(widget->mapTo(Window.centralWidget(), QPoint(0, 0)), widget->size()); }

  int Scaled(int pixels) { return pixels * Window.logicalDpiX() / 96; }
};

TEST_F(FilterBarTest, TheCountSaysNoFamilyChosenUntilATableIsShown) {
  Window.show();
  EXPECT_EQ(Count(), "No family chosen");
  EXPECT_EQ(Heard(Window.ShownCount()), "No family chosen");
  QTest::keyClicks(Window.AnyColumnFilter(), "877");  // filters the empty grid's rows away
  EXPECT_EQ(Grid()->model()->rowCount(), 0);
  EXPECT_EQ(Count(), "No family chosen");

  // A family whose file is missing shows no table either.
  const auto box = WatchErrorBox();
  Choose(kPic12);
  EXPECT_TRUE(box->Seen);
  EXPECT_EQ(Count(), "No family chosen");

  Choose(kPic16);
  EXPECT_EQ(Count(), "1 of 2 devices");
  EXPECT_EQ(Heard(Window.ShownCount()), "1 of 2 devices");
}

TEST_F(FilterBarTest, RecordsWithoutADeviceNameAreCountedUnderTheCount) {
  struct TCase {
    int Family;
    QByteArray File;
    QString Count, LeftOut;
  };
  const TCase cases[] = {
      {kPic18, "Product,Pins\r\nA,1\r\n,2\r\nB,3\r\n  ,4\r\nC,5\r\n", "3 of 3 devices",
       "2 records without a device name left out"},
      {kPic16, "Product,Pins\r\nA,1\r\nB,2\r\n", "2 of 2 devices", "(not shown)"},
      {kPic12, "Product,Pins\r\nA,1\r\n,2\r\n", "1 of 1 devices", "1 record without a device name left out"},
  };
  Window.show();
  EXPECT_EQ(Heard(Window.LeftOutRecords()), "(not shown)");
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.LeftOut.toStdString());
    Work.Write(Window.Form().RadioGroup1.Items()[c.Family] + ".csv", c.File);
    Choose(c.Family);
    EXPECT_EQ(Count(), c.Count);
    EXPECT_EQ(Heard(Window.LeftOutRecords()), c.LeftOut);
    // The count itself says only the devices; the line of its own is under it.
    if (Window.LeftOutRecords()->isVisible()) {
      EXPECT_EQ(Window.LeftOutRecords()->text(), c.LeftOut);
      EXPECT_GE(PlaceOf(Window.LeftOutRecords()).top(), PlaceOf(Window.ShownCount()).bottom());
    }
  }
}

TEST_F(FilterBarTest, TheFilterForAnyColumnIsWideAndTheCountKeepsToOneLine) {
  QByteArray large = "Product,Pin Count\r\n";
  for (int i = 0; i < 10000; ++i) large += "PIC" + QByteArray::number(i) + ",28\r\n";
  Work.Write(QStringLiteral("PIC16 MCU.csv"), large);
  Window.show();
  Choose(kPic16);
  QLabel *count = Window.ShownCount();
  ASSERT_EQ(count->text(), "10000 of 10000 devices");

  int narrowField = 0;
  for (const int wider : {0, 500}) {
    SCOPED_TRACE(wider);
    Window.resize(Scaled(1075) + wider, Window.height());
    QApplication::processEvents();
    const QRect grid = PlaceOf(Grid()), field = PlaceOf(Window.AnyColumnFilter());
    EXPECT_GT(field.width(), grid.width() / 2);
    if (wider == 0) narrowField = field.width();
    EXPECT_EQ(field.width(), narrowField + wider);
    EXPECT_LT(field.bottom(), grid.top());  // above the grid
    EXPECT_GE(count->width(), count->fontMetrics().horizontalAdvance(count->text()));
    EXPECT_LT(count->height(), 2 * count->fontMetrics().height());
    EXPECT_EQ(PlaceOf(Window.findChild<QWidget *>("RadioGroup1")),
              QRect(Scaled(962) + wider, Scaled(8), Scaled(105), Scaled(233)));
  }
}

// A device name wider than the grid makes the device names' column wider than the grid: its
// filter input still ends inside the grid, clear of the family group.
TEST_F(FilterBarTest, TheDeviceNamesInputStaysInsideTheGrid) {
  Work.Write(QStringLiteral("PIC16 MCU.csv"), "Product,Pin Count\r\nB>PIC16F84A" + QByteArray(300, 'X') + ",18\r\n");
  Window.show();
  Choose(kPic16);
  QApplication::processEvents();  // the grid lays out its headers
  ASSERT_GT(Cells().ColWidths(0), Grid()->width());
  QLineEdit *input = Input(0);
  ASSERT_TRUE(input->isVisible());
  const QRect grid = PlaceOf(Grid()), shown = PlaceOf(input) & PlaceOf(input->parentWidget());
  EXPECT_TRUE(grid.contains(shown)) << shown.right() << " past " << grid.right();
  EXPECT_FALSE(shown.intersects(PlaceOf(Window.findChild<QWidget *>("RadioGroup1"))));
  // The names are cut so that the other columns can still be scrolled into view.
  const QModelIndex pins = Grid()->model()->index(0, 0);
  Grid()->scrollTo(pins);
  EXPECT_TRUE(Grid()->viewport()->rect().intersects(Grid()->visualRect(pins)));
  EXPECT_LT(Grid()->verticalHeader()->width(), Grid()->width());
}

// The README's examples for the filter in any column, on the sample families that ship.
TEST(FilterBarSamples, TheReadmesExamplesFindDevices) {
  struct TCase {
    int Family;
    QString Input;
    QStringList Words;
  } const cases[] = {
      {kPic18, "ECAN QFN", {"ECAN", "QFN"}},
      {kPic18, "\"full speed\" ssop", {"FULL SPEED", "SSOP"}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Input.toStdString());
    TWorkFolder work;
    work.Write(QStringLiteral("Partscope.ini"),
               SettingsFileBytes(PARTSCOPE_SAMPLE_DATA "/", QByteArray::number(c.Family)));
    TMainWindow window;
    window.show();
    QTest::keyClicks(window.AnyColumnFilter(), c.Input);
    const TStringGrid &grid = window.Form().StringGrid1;
    const std::vector<int> &shown = window.Grid()->ShownRows();
    EXPECT_GT(shown.size(), 1u);
    EXPECT_LT(shown.size(), size_t(grid.RowCount() - 1));
    for (const int row : shown)
      for (const QString &word : c.Words) {
        bool found = false;
        for (int col = 0; col < grid.ColCount(); ++col) found = found || grid.Cells(col, row).toUpper().contains(word);
        EXPECT_TRUE(found) << grid.Cells(0, row).toStdString() << " has no " << word.toStdString();
      }
  }
}

}  // namespace
