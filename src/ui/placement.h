#pragma once

#include "state/deskstate.h"

#include <QPoint>
#include <QRect>

// Placements are outer frames in twips; windows are placed in pixels.
namespace Placement {
// A Height or Width that is not positive applies as the one in `firstRun`.
QRect toPixels(const FullPlacement &placement, const FullPlacement &firstRun);
void store(FullPlacement &placement, const QRect &frame);
QPoint toPixels(const CornerPlacement &placement);
void store(CornerPlacement &placement, const QPoint &corner);
} // namespace Placement
