// Where the keyboard is in the grid, as the screen shows it: the current cell has a frame that
// stands out, in the highlighted row and in any other.
#include "FamilyWindow.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QItemSelectionModel>
#include <QTest>

#include <cmath>

namespace {

// After loading: 0 "Product", 1 "Progr (Kb)", 2 "Pins", 3 "USB".
const QByteArray kPic18 =
    "Product,Program Memory KBytes,Pin Count,USB\r\n"
    "A>PIC18F2550,32,28,Full Speed\r\n"
    "A>PIC18F4550,32,28,Full Speed\r\n"
    "A>PIC18F45K22,32,28,Full Speed\r\n";

// The relative luminance of a colour and the contrast of two, as accessibility guidelines reckon
// them; a focus indicator wants 3:1 against what is beside it.
double Luminance(QRgb rgb) {
  const auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}
double Contrast(QRgb a, QRgb b) {
  const double x = Luminance(a), y = Luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// The share of the cell's edge (its outer two pixels) where the framed picture stands out from
// the unframed one by 3:1.
double FramedShare(const QImage &framed, const QImage &unframed) {
  int points = 0, standing = 0;
  const int w = framed.width(), h = framed.height();
  const auto look = [&](int x, int y, int dx, int dy) {
    ++points;
    double best = 0;
    for (int inset = 0; inset < 2; ++inset)
      best = std::max(
          best, Contrast(framed.pixel(x + inset * dx, y + inset * dy), unframed.pixel(x + inset * dx, y + inset * dy)));
    if (best >= 3.0) ++standing;
  };
  for (int x = 2; x < w - 2; ++x) {
    look(x, 0, 0, 1);
    look(x, h - 1, 0, -1);
  }
  for (int y = 2; y < h - 2; ++y) {
    look(0, y, 1, 0);
    look(w - 1, y, -1, 0);
  }
  return double(standing) / points;
}

class GridCurrentCellTest : public TFamilyWindowTest {
protected:
  void SetUp() override { ShowPic18(kPic18); }

  QModelIndex Cell(int row, int col) { return Grid()->model()->index(row, col); }
  // The cell as the grid draws it now.
  QImage Drawn(const QModelIndex &cell) { return Grid()->viewport()->grab().toImage().copy(Grid()->visualRect(cell)); }
};

TEST_F(GridCurrentCellTest, TheCurrentCellIsFramedInTheHighlightedRowAndInAnyOther) {
  ClickCell(1, 0);  // highlights the second row, with the keyboard on its first cell
  ASSERT_EQ(Grid()->ShownHighlightedRow(), 2);
  ASSERT_TRUE(Grid()->hasFocus());
  // In the highlighted row, Tab moves the keyboard on to the next cell and Shift+Tab back.
  QTest::keyClick(Grid(), Qt::Key_Tab);
  ASSERT_EQ(Grid()->currentIndex(), Cell(1, 1));
  const QImage framed = Drawn(Cell(1, 1));
  SaveScreenshot(Grid(), QStringLiteral("current-cell"));
  QTest::keyClick(Grid(), Qt::Key_Backtab);
  ASSERT_EQ(Grid()->currentIndex(), Cell(1, 0));
  EXPECT_GE(FramedShare(framed, Drawn(Cell(1, 1))), 0.9);

  // A row not highlighted.
  Grid()->selectionModel()->setCurrentIndex(Cell(2, 1), QItemSelectionModel::NoUpdate);
  ASSERT_EQ(Grid()->ShownHighlightedRow(), 2);
  const QImage framedInOther = Drawn(Cell(2, 1));
  Grid()->selectionModel()->setCurrentIndex(Cell(2, 0), QItemSelectionModel::NoUpdate);
  EXPECT_GE(FramedShare(framedInOther, Drawn(Cell(2, 1))), 0.9);
}

}  // namespace
