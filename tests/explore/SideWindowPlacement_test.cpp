// Where the comparison window comes up beside the main window.
#include "SideWindowPlacement.h"

#include <gtest/gtest.h>

namespace {

// The checks pin down the order of choice: right of the main window, then left of it, then over it
// with the right edges aligned. With neither side free, a main window from x 300 and 1400 wide
// ends at 1700, so a window 700 wide starts at 1000.
TEST(SideWindowPlacement, BesideTheMainWindowWhereThereIsRoomElseOverItsRightHalf) {
  const QRect screen(0, 0, 1920, 1050);
  const struct {
    const char *what;
    QRect main;
    QSize size;
    // Its origin need not be zero: the second screen starts at 1920, 200, so the room on the left
    // is measured from there and not from 0.
    QRect available;
    // The top follows the main window's until the bottom would leave the screen: 800 becomes 1050
    // - 500 = 550. A size larger than the screen is cut down to it.
    QRect placed;
  } cases[] = {
      {"room on the right", QRect(100, 50, 800, 600), QSize(700, 500), screen, QRect(900, 50, 700, 500)},
      {"room on the right, just", QRect(0, 0, 1220, 600), QSize(700, 500), screen, QRect(1220, 0, 700, 500)},
      {"room on the left only", QRect(1000, 50, 800, 600), QSize(700, 500), screen, QRect(300, 50, 700, 500)},
      {"room on the left, just", QRect(700, 50, 1220, 600), QSize(700, 500), screen, QRect(0, 50, 700, 500)},
      {"room on neither side", QRect(300, 50, 1400, 600), QSize(700, 500), screen, QRect(1000, 50, 700, 500)},
      {"wider than the right half", QRect(0, 0, 1920, 1050), QSize(1200, 500), screen, QRect(720, 0, 1200, 500)},
      {"the main window low on the screen", QRect(100, 800, 800, 600), QSize(700, 500), screen,
       QRect(900, 550, 700, 500)},
      {"the main window above the screen", QRect(100, -100, 800, 600), QSize(700, 500), screen,
       QRect(900, 0, 700, 500)},
      {"the main window off the left edge", QRect(-500, 50, 800, 600), QSize(700, 500), screen,
       QRect(300, 50, 700, 500)},
      {"larger than the screen", QRect(100, 50, 800, 600), QSize(2500, 1200), screen, screen},
      {"a second screen, lower", QRect(2000, 300, 600, 500), QSize(600, 400), QRect(1920, 200, 1280, 1000),
       QRect(2600, 300, 600, 400)},
      {"a second screen, room on neither side", QRect(1950, 300, 1200, 500), QSize(600, 400),
       QRect(1920, 200, 1280, 1000), QRect(2550, 300, 600, 400)},
  };
  for (const auto &c : cases) {
    const QRect placed = PlaceBesideMainWindow(c.main, c.size, c.available);
    EXPECT_EQ(placed, c.placed) << c.what << ": " << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                                << placed.height();
    // Holds the table to the rule as well, since an expected rectangle that stuck out would fail
    // here.
    EXPECT_TRUE(c.available.contains(placed)) << c.what;
  }
}

}  // namespace
