/*
 * Converts window placements between the desk's twips and pixels, both for whole frames and for
 * top-left corners. Some fields are written with setFloat and others rounded to 16-bit integers,
 * each in the form it is read back in.
 */
#include "placement.h"

#include "state/numberform.h"
#include "twips.h"
#include "wayland.h"

namespace {
void storeSize(FullPlacement &placement, const QSize &frame)
{
    placement.Height.setFloat(float(Twips::fromPixels(frame.height())));
    placement.Width = roundToInt16(Twips::fromPixels(frame.width()));
}
} // namespace

bool Placement::suiteMovesTopLevels()
{
    // The suite positions top-level windows on every platform but Wayland.
    return !Wayland::isPlatform();
}

QRect Placement::toPixels(const FullPlacement &placement, const FullPlacement &firstRun)
{
    // A data file that ends early leaves the size at 0, and a window of no size is no window.
    const float height = placement.Height.toFloat();
    const qint16 width = placement.Width;
    return Twips::toPixels(placement.Left.toFloat(), placement.Top.toFloat(),
                           width > 0 ? width : firstRun.Width,
                           height > 0 ? height : firstRun.Height.toFloat());
}

void Placement::store(FullPlacement &placement, const QRect &frame)
{
    placement.Top.setFloat(float(Twips::fromPixels(frame.top())));
    placement.Left.setFloat(float(Twips::fromPixels(frame.left())));
    storeSize(placement, frame.size());
}

void Placement::storeTopLevel(FullPlacement &placement, const QRect &frame)
{
    // Otherwise the stored corner stays as it was and only the size is written.
    if (suiteMovesTopLevels())
        store(placement, frame);
    else
        storeSize(placement, frame.size());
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
