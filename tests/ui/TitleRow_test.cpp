// The titles as they reach the screen (the window's pixels as the platform holds them, not a
// fresh rendering): each title over its own column at any scroll position, and the corner's
// title ending at its edge like every other.
#include "FamilyWindow.h"
#include "FilterHeader.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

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

  QHeaderView *Header() { return Window.Grid()->horizontalHeader(); }
  int TitleHeight() { return Window.Grid()->FilterHeader()->TitleHeight(); }

  void ScrollTo(int value) {
    Window.Grid()->horizontalScrollBar()->setValue(value);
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
    QWidget *corner = Window.Grid()->findChild<QAbstractButton *>();
    ASSERT_NE(corner, nullptr);
    const QRect cornerEdge = InWindow(corner, QRect(corner->width() - 1, 0, 1, TitleHeight()));
    const int first = Header()->logicalIndexAt(0);  // the first title in view, and its edge
    const int right = Header()->sectionViewportPosition(first) + Header()->sectionSize(first) - 1;
    ASSERT_LT(right, Header()->viewport()->width());
    const QRect titleEdge = InWindow(Header()->viewport(), QRect(right, 0, 1, TitleHeight()));
    EXPECT_EQ(screen.copy(cornerEdge), screen.copy(titleEdge));
  }
}

}  // namespace
