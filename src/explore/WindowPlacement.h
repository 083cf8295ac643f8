#pragma once
// Where the main window comes up: the place it was left in, where that fits on a screen that is
// there now, else its default place.
#include "StoredView.h"

#include <QList>
#include <QRect>

#include <optional>

// `screens` are the available areas of the screens present. The stored place is taken when it
// lies wholly within one of them and is not too small to use; maximised is taken as stored.
TWindowGeometry PlaceWindow(const std::optional<TWindowGeometry> &stored, const QRect &defaultPlace,
                            const QList<QRect> &screens);
