#pragma once
// Where the main window comes up: the place it was left in, where that fits on a screen that is
// there now, else its default place, the designed size fitted into the screen.
#include "StoredView.h"

#include <QList>
#include <QMargins>
#include <QRect>

#include <optional>

// `screens` are the available areas of the screens present. The stored place is taken when it
// lies wholly within one of them and is not too small to use; maximised is taken as stored.
TWindowGeometry PlaceWindow(const std::optional<TWindowGeometry> &stored, const QRect &defaultPlace,
                            const QList<QRect> &screens);

// Whether a window at `place` still stands where its default place put it: the same size, and
// moved by no more than its frame is wide, as the window system may shift a window to fit its
// frame or keep it on a screen. Only a window placed otherwise has a place worth keeping.
bool IsDefaultPlace(const QRect &place, const QRect &defaultPlace, const QMargins &frame);

// The default place, as the frame's top left and the inner size (as move() and resize() take
// them): the designed inner size where `available` (a screen's area less its panels) holds it
// with the frame, else cut to what it holds; the frame centred in `available`.
QRect FirstPlace(const QSize &designed, const QMargins &frame, const QRect &available);
