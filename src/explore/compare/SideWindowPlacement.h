#pragma once
// Where a window that works beside the main window (the comparison) comes up: next to the main
// window where the screen has room for it, else over the main window's right half, and always
// within the screen's available area, so that neither window hides the other where that can be
// helped.
#include <QRect>
#include <QSize>

// `main` is the main window's frame, `size` the other window's frame size and `available` the
// available area of the main window's screen. Right of the main window first, then left of it;
// the tops level where the screen allows. A window larger than the area is made to fit it.
QRect PlaceBesideMainWindow(const QRect &main, const QSize &size, const QRect &available);
