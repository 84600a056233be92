/*
 * Converts desk placements between twips and pixels: a full placement carries a frame rectangle,
 * and a corner placement only its top-left point.
 */
#include "placement.h"

#include "state/numberform.h"
#include "twips.h"

QRect Placement::toPixels(const FullPlacement &placement)
{
    return Twips::toPixels(placement.Left.toFloat(), placement.Top.toFloat(), placement.Width,
                           placement.Height.toFloat());
}

void Placement::store(FullPlacement &placement, const QRect &frame)
{
    placement.Top.setFloat(float(Twips::fromPixels(frame.top())));
    placement.Left.setFloat(float(Twips::fromPixels(frame.left())));
    placement.Height.setFloat(float(Twips::fromPixels(frame.height())));
    // Width here, and Left for corners, are rounded into 16-bit integers, while the other fields
    // keep float twips. For example, at 96 dpi 640 pixels are stored as 9600.
    placement.Width = roundToInt16(Twips::fromPixels(frame.width()));
}

QPoint Placement::toPixels(const CornerPlacement &placement)
{
    return {Twips::toPixels(placement.Left), Twips::toPixels(placement.Top.toFloat())};
}

void Placement::store(CornerPlacement &placement, const QPoint &corner)
{
    placement.Top.setFloat(float(Twips::fromPixels(corner.y())));
    placement.Left = roundToInt16(Twips::fromPixels(corner.x()));
}
