#include "SideWindowPlacement.h"

#include <algorithm>

namespace {

// `from` moved as little as it takes to lie within [low, high - length].
int Within(int from, int length, int low, int high) { return std::clamp(from, low, std::max(low, high - length)); }

}  // namespace

QRect PlaceBesideMainWindow(const QRect &main, const QSize &size, const QRect &available) {
  const QSize fitted = size.boundedTo(available.size());
  const int areaRight = available.left() + available.width();  // one past the area
  int left = main.left() + main.width() / 2;                   // over the right half
  if (areaRight - (main.right() + 1) >= fitted.width())
    left = main.right() + 1;
  else if (main.left() - available.left() >= fitted.width())
    left = main.left() - fitted.width();
  left = Within(left, fitted.width(), available.left(), areaRight);
  const int top = Within(main.top(), fitted.height(), available.top(), available.top() + available.height());
  return QRect(QPoint(left, top), fitted);
}
