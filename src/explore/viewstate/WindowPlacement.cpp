/*
 * Chooses and judges the main window's place by plain rectangle arithmetic, with no state and no
 * call to the window system. FirstPlace computes a default that the other two functions can take
 * as their yardstick.
 */
#include "WindowPlacement.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A window smaller than this shows too little of the table to be found again.
constexpr int kSmallestWidth = 300, kSmallestHeight = 200;

}  // namespace

TWindowGeometry PlaceWindow(const std::optional<TWindowGeometry> &stored, const QRect &defaultPlace,
                            const QList<QRect> &screens) {
  if (!stored) return {defaultPlace};
  const QRect &place = stored->Normal;
  const bool usable = place.width() >= kSmallestWidth && place.height() >= kSmallestHeight;
  // A window spread across two screens lies wholly in neither, so it goes to the default place.
  const bool fits =
      std::any_of(screens.begin(), screens.end(), [&](const QRect &screen) { return screen.contains(place); });
  return {usable && fits ? place : defaultPlace, stored->Maximized};
}

bool IsDefaultPlace(const QRect &place, const QRect &defaultPlace, const QMargins &frame) {
  // With frame sides of 8 and 8, a sideways shift of 16 still counts as the default place, 17 does
  // not.
  const QPoint shift = place.topLeft() - defaultPlace.topLeft();
  return place.size() == defaultPlace.size() && std::abs(shift.x()) <= frame.left() + frame.right() &&
         std::abs(shift.y()) <= frame.top() + frame.bottom();
}

QRect FirstPlace(const QSize &designed, const QMargins &frame, const QRect &available) {
  const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
  // A design of 1200 by 800 in an area of 1000 by 700, with a frame taking 16 by 39, is cut to 984
  // by 661.
  const QSize inner = designed.boundedTo(available.size() - frameSize);
  const QSize outer = inner + frameSize;
  const QPoint topLeft(available.left() + (available.width() - outer.width()) / 2,
                       available.top() + (available.height() - outer.height()) / 2);
  return QRect(topLeft, inner);
}
