/*
 * Checks a window frame against a list of screen areas and, where needed, moves it into one of
 * them. The two public moves differ only in the hold rule given to nearest(): titleBarGrip asks
 * for the title rows along up to GripPixels, and wholeFrame asks for the entire frame.
 */
#include "reach.h"

#include <algorithm>
#include <limits>

namespace {
// What of a frame must lie inside an area: its top `height` pixels, along at least `width`
// pixels.
struct Hold {
    int height;
    int width;
};
using HoldRule = Hold (*)(const QSize &frame, int titleHeight, const QRect &area);

Hold titleBarGrip(const QSize &frame, int titleHeight, const QRect &area)
{
    return {titleHeight, std::min({Reach::GripPixels, frame.width(), area.width()})};
}

Hold wholeFrame(const QSize &frame, int, const QRect &)
{
    return {frame.height(), frame.width()};
}

// QRect's right and bottom are inclusive, hence the -1 and +1; under wholeFrame the width test
// passes only when the frame lies wholly inside horizontally.
bool holds(const QRect &frame, Hold hold, const QRect &area)
{
    if (frame.top() < area.top() || frame.top() + hold.height - 1 > area.bottom())
        return false;
    const int inside = std::min(frame.right(), area.right()) - std::max(frame.left(), area.left());
    return inside + 1 >= hold.width;
}

QRect movedInto(const QRect &frame, int titleHeight, const QRect &area, HoldRule rule)
{
    const QSize size = frame.size().boundedTo(area.size());
    const Hold hold = rule(size, titleHeight, area);
    const int top = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - hold.height));
    // Example: an 800-wide frame at left -750 in a 1920-wide area at 0 needs 100 pixels, so left =
    // max(0+100-800, min(-750, 1820)) = -700, and pixels 0 to 99 lie inside.
    const int left = std::max(area.left() + hold.width - size.width(),
                              std::min(frame.left(), area.right() + 1 - hold.width));
    return {QPoint(left, top), size};
}

QRect nearest(const QRect &frame, int titleHeight, const QList<QRect> &areas, HoldRule rule)
{
    QRect nearest = frame;
    // With no areas the frame comes back unchanged, and on a tie the earlier area wins; 64-bit
    // sums keep far-off coordinates from overflowing.
    qint64 shortest = std::numeric_limits<qint64>::max();
    for (const QRect &area : areas) {
        if (holds(frame, rule(frame.size(), titleHeight, area), area))
            return frame;
        const QRect moved = movedInto(frame, titleHeight, area, rule);
        const qint64 distance =
            qAbs(qint64(moved.left()) - frame.left()) + qAbs(qint64(moved.top()) - frame.top());
        if (distance < shortest) {
            shortest = distance;
            nearest = moved;
        }
    }
    return nearest;
}
} // namespace

bool Reach::titleBarReachable(const QRect &frame, int titleHeight, const QRect &area)
{
    return holds(frame, titleBarGrip(frame.size(), titleHeight, area), area);
}

QRect Reach::withinReach(const QRect &frame, int titleHeight, const QList<QRect> &areas)
{
    return nearest(frame, titleHeight, areas, &titleBarGrip);
}

QRect Reach::inside(const QRect &frame, const QList<QRect> &areas)
{
    return nearest(frame, 0, areas, &wholeFrame);
}
