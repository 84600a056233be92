#pragma once

#include "state/deskstate.h"

#include <QPoint>
#include <QRect>

// Placements are outer frames in twips; windows are placed in pixels.
namespace Placement {
// Whether the suite may move its top-level windows. A Wayland compositor places them itself
// and hands a client back only the position it asked for, so there the suite sets sizes only
// and keeps the main window's saved position as it was read.
bool suiteMovesTopLevels();

// A Height or Width that is not positive applies as the one in `firstRun`.
QRect toPixels(const FullPlacement &placement, const FullPlacement &firstRun);
void store(FullPlacement &placement, const QRect &frame);
// A top-level window's frame: all of it where the suite moves top-level windows, and
// elsewhere Height and Width only, leaving Top and Left as the last real position.
void storeTopLevel(FullPlacement &placement, const QRect &frame);
QPoint toPixels(const CornerPlacement &placement);
void store(CornerPlacement &placement, const QPoint &corner);
} // namespace Placement
