#include "reach.h"

#include <algorithm>
#include <limits>

namespace {
int gripFor(int frameWidth, const QRect &area)
{
    return std::min({Reach::GripPixels, frameWidth, area.width()});
}

QRect movedInto(const QRect &frame, int titleHeight, const QRect &area)
{
    const QSize size = frame.size().boundedTo(area.size());
    const int grip = gripFor(size.width(), area);
    const int top = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - titleHeight));
    const int left = std::max(area.left() + grip - size.width(),
                              std::min(frame.left(), area.right() + 1 - grip));
    return {QPoint(left, top), size};
}
} // namespace

bool Reach::titleBarReachable(const QRect &frame, int titleHeight, const QRect &area)
{
    if (frame.top() < area.top() || frame.top() + titleHeight - 1 > area.bottom())
        return false;
    const int inside = std::min(frame.right(), area.right()) - std::max(frame.left(), area.left());
    return inside + 1 >= gripFor(frame.width(), area);
}

QRect Reach::withinReach(const QRect &frame, int titleHeight, const QList<QRect> &areas)
{
    QRect nearest = frame;
    qint64 shortest = std::numeric_limits<qint64>::max();
    for (const QRect &area : areas) {
        if (titleBarReachable(frame, titleHeight, area))
            return frame;
        const QRect moved = movedInto(frame, titleHeight, area);
        const qint64 distance =
            qAbs(qint64(moved.left()) - frame.left()) + qAbs(qint64(moved.top()) - frame.top());
        if (distance < shortest) {
            shortest = distance;
            nearest = moved;
        }
    }
    return nearest;
}
