// Where the window comes up: as it was left where that fits on a screen present now.
#include "WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowPlacement, TheStoredPlaceIsTakenOnlyWhereItFitsOnAScreen) {
  const QRect defaultPlace(100, 50, 1075, 577);
  // Two screens side by side, the right one lower.
  const QList<QRect> screens = {QRect(0, 0, 1920, 1050), QRect(1920, 200, 1280, 1000)};
  struct Case {
    const char *what;
    QRect stored;
    QRect placed;
  } cases[] = {
      {"on the first screen", QRect(20, 30, 900, 600), QRect(20, 30, 900, 600)},
      {"on the second screen", QRect(2000, 300, 1000, 700), QRect(2000, 300, 1000, 700)},
      {"across both screens", QRect(1500, 300, 900, 600), defaultPlace},
      {"where a screen was", QRect(3300, 300, 900, 600), defaultPlace},
      {"above every screen", QRect(20, -700, 900, 600), defaultPlace},
      {"larger than any screen", QRect(0, 0, 4000, 3000), defaultPlace},
      {"too small to use", QRect(20, 30, 120, 80), defaultPlace},
  };
  for (const Case &c : cases) {
    const TWindowGeometry placed = PlaceWindow(TWindowGeometry{c.stored}, defaultPlace, screens);
    EXPECT_EQ(placed.Normal, c.placed) << c.what;
    EXPECT_FALSE(placed.Maximized) << c.what;
  }
  EXPECT_EQ(PlaceWindow(std::nullopt, defaultPlace, screens), TWindowGeometry{defaultPlace});
  EXPECT_EQ(PlaceWindow(TWindowGeometry{QRect(20, 30, 900, 600)}, defaultPlace, {}).Normal, defaultPlace);
  // Maximised stays maximised; un-maximised it comes back where it fits.
  EXPECT_EQ(PlaceWindow(TWindowGeometry{QRect(3300, 300, 900, 600), true}, defaultPlace, screens),
            (TWindowGeometry{defaultPlace, true}));
}

// The first place: the designed size where the screen's available area holds it with the frame,
// else as much of it as the area holds; centred in the area, frame and all.
TEST(WindowPlacement, TheFirstPlaceFitsTheDesignedSizeIntoTheAvailableArea) {
  const QSize designed(1075, 577);
  const QMargins frame(2, 30, 2, 2);  // the frame is 1079 x 609 around the designed size
  struct Case {
    const char *what;
    QRect available;
    QRect placed;  // the frame's top left, the inner size
  } cases[] = {
      {"a large screen", QRect(0, 0, 1920, 1050), QRect(420, 220, 1075, 577)},
      {"exactly the frame's size", QRect(0, 0, 1079, 609), QRect(0, 0, 1075, 577)},
      {"1024 x 768, a panel at the bottom", QRect(0, 0, 1024, 740), QRect(0, 65, 1020, 577)},
      {"800 x 600, a panel at the top", QRect(0, 24, 800, 576), QRect(0, 24, 796, 544)},
      {"a second screen, to the right and lower", QRect(1920, 200, 1024, 768), QRect(1920, 279, 1020, 577)},
      {"a screen left of the first", QRect(-1280, 0, 1280, 1024), QRect(-1180, 207, 1075, 577)},
  };
  for (const Case &c : cases) {
    const QRect placed = FirstPlace(designed, frame, c.available);
    EXPECT_EQ(placed, c.placed) << c.what;
    EXPECT_TRUE(c.available.contains(placed.marginsAdded(frame).translated(frame.left(), frame.top()))) << c.what;
  }
}

// The window system may shift a new window by its frame; that is still the default place.
TEST(WindowPlacement, AWindowShiftedByItsFrameIsStillInItsDefaultPlace) {
  const QRect defaultPlace(100, 50, 1075, 577);
  const QMargins frame(2, 30, 2, 2);
  struct Case {
    QRect place;
    bool isDefault;
  } cases[] = {
      {defaultPlace, true},
      {defaultPlace.translated(4, 32), true},
      {defaultPlace.translated(-4, -32), true},
      {defaultPlace.translated(5, 0), false},
      {defaultPlace.translated(0, 33), false},
      {QRect(100, 50, 1075, 578), false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(IsDefaultPlace(c.place, defaultPlace, frame), c.isDefault)
        << c.place.x() << "," << c.place.y() << " " << c.place.width() << "x" << c.place.height();
}

}  // namespace
