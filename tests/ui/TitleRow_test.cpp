// The titles as they reach the screen (the window's pixels as the platform holds them, not a
// fresh rendering): each title over its own column at any scroll position, and the corner's
// title ending at its edge like every other.
#include "FamilyWindow.h"
#include "FilterHeader.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QHeaderView>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

namespace {

// After loading: 0 "Product", 1 "Progr (Kb)", 2 "Pins", 3 "USB".
const QByteArray kPic18 =
    "Product,Program Memory KBytes,Pin Count,USB\r\n"
    "A>PIC18F2550,32,28,Full Speed\r\n"
    "A>PIC18F45K22,32,40,None\r\n";

class TitleRowTest : public TFamilyWindowTest {
protected:
  void SetUp() override {
    ShowPic18(kPic18);
    Window.resize(600, Window.height());
    for (int section = 0; section < 3; ++section) Header()->resizeSection(section, 300);
    Settle();
  }

  QHeaderView *Header() { return Grid()->horizontalHeader(); }
  int TitleHeight() { return Grid()->FilterHeader()->TitleHeight(); }

  void ScrollTo(int value) {
    Grid()->horizontalScrollBar()->setValue(value);
    Settle();
  }
  static void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }

  // What the screen shows of the window, and where a part of a widget lies in it.
  QImage Screen() { return Window.screen()->grabWindow(Window.winId()).toImage(); }
  QRect InWindow(QWidget *widget, const QRect &rect) {
    return QRect(widget->mapTo(&Window, rect.topLeft()), rect.size());
  }
};

TEST_F(TitleRowTest, ATitlePartlyScrolledOutStaysOverThePartOfItsColumnInView) {
  const int section = 1;  // "Pins"
  const int textWidth = Header()->fontMetrics().horizontalAdvance("Pins") + 8;
  QWidget *titles = Header()->viewport();
  const QRect before(Header()->sectionViewportPosition(section), 0, textWidth, TitleHeight());
  const QImage shown = Screen().copy(InWindow(titles, before));

  for (const int cut : {100, 200}) {
    SCOPED_TRACE(cut);
    ScrollTo(Header()->sectionPosition(section) + cut);
    ASSERT_EQ(Header()->sectionViewportPosition(section), -cut);
    const QRect after(0, 0, textWidth, TitleHeight());
    EXPECT_EQ(Screen().copy(InWindow(titles, after)), shown);
  }
}

TEST_F(TitleRowTest, TheCornerTitleEndsWithTheEdgeEveryTitleHas) {
  for (const int scroll : {0, 150}) {
    SCOPED_TRACE(scroll);
    ScrollTo(scroll);
    const QImage screen = Screen();
    QWidget *corner = Grid()->findChild<QAbstractButton *>();
    ASSERT_NE(corner, nullptr);
    const QRect cornerEdge = InWindow(corner, QRect(corner->width() - 1, 0, 1, TitleHeight()));
    const int first = Header()->logicalIndexAt(0);  // the first title in view, and its edge
    const int right = Header()->sectionViewportPosition(first) + Header()->sectionSize(first) - 1;
    ASSERT_LT(right, Header()->viewport()->width());
    const QRect titleEdge = InWindow(Header()->viewport(), QRect(right, 0, 1, TitleHeight()));
    EXPECT_EQ(screen.copy(cornerEdge), screen.copy(titleEdge));
  }
}

// A title click sorts ascending by its column, and its title says so; a second click sorts the
// same way, and the sign stays; it goes when another table comes into the grid.
TEST_F(TitleRowTest, TheTitleSortedByShowsAnAscendingSort) {
  ScrollTo(0);
  Header()->resizeSection(0, 80);
  Header()->resizeSection(1, 80);
  Settle();
  QAbstractButton *corner = Grid()->findChild<QAbstractButton *>();
  ASSERT_NE(corner, nullptr);
  const auto picture = [&](QWidget *widget, int x, int width) {
    return Screen().copy(InWindow(widget, QRect(x, 0, width, TitleHeight())));
  };
  const auto pins = [&] { return picture(Header()->viewport(), Header()->sectionViewportPosition(1), 80); };
  const auto cornerPicture = [&] { return picture(corner, 0, corner->width()); };
  const auto click = [&](QWidget *widget, int x) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(x, TitleHeight() / 2));
    Settle();
  };
  const auto clickPins = [&] { click(Header()->viewport(), Header()->sectionViewportPosition(1) + 20); };
  Work.Write(QStringLiteral("PIC16 MCU.csv"), kPic18);
  const auto reload = [&](int index) {
    QRadioButton *family = Window.FamilyButton(index);
    QTest::mouseClick(family, Qt::LeftButton, {}, QPoint(8, family->height() / 2));
    Settle();
  };
  const QImage pinsUnsorted = pins(), cornerUnsorted = cornerPicture();
  EXPECT_LT(Header()->sortIndicatorSection(), 0);

  for (int clicks = 1; clicks <= 2; ++clicks) {
    SCOPED_TRACE(clicks);
    clickPins();
    EXPECT_EQ(Header()->sortIndicatorSection(), 1);
    EXPECT_EQ(Header()->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_NE(pins(), pinsUnsorted);
    EXPECT_EQ(Cells().Cells(2, 1), "28");  // ascending
  }
  // The device names, by a click on the corner: the sign moves there.
  click(corner, 20);
  EXPECT_LT(Header()->sortIndicatorSection(), 0);
  EXPECT_EQ(pins(), pinsUnsorted);
  EXPECT_NE(cornerPicture(), cornerUnsorted);

  // Another table (the same texts in another family's file) is not sorted.
  reload(2);
  EXPECT_EQ(cornerPicture(), cornerUnsorted);
  clickPins();
  EXPECT_EQ(Header()->sortIndicatorSection(), 1);
  reload(3);
  EXPECT_LT(Header()->sortIndicatorSection(), 0);
}

}  // namespace
