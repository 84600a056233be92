#pragma once

#include <QList>
#include <QRect>

// Whether a window can still be grabbed by its title bar, and where to move it when it
// cannot: a placement saved on another screen or at another scale can lie anywhere.
namespace Reach {
// How much of a title bar's width must lie inside the area; all of it for a narrower one.
inline constexpr int GripPixels = 100;

// Whether the title bar, the top `titleHeight` pixels of `frame`, lies inside `area` over its
// whole height and along at least GripPixels of its width.
bool titleBarReachable(const QRect &frame, int titleHeight, const QRect &area);

// `frame` itself while its title bar is reachable in one of the areas; otherwise `frame`
// moved the shortest distance that makes it reachable, its size kept where it fits in the
// area and cut to the area where it does not.
QRect withinReach(const QRect &frame, int titleHeight, const QList<QRect> &areas);

// `frame` itself while it lies wholly inside one of the areas; otherwise `frame` cut to the
// size of the nearest area where it is larger and moved the shortest distance into it.
QRect inside(const QRect &frame, const QList<QRect> &areas);
} // namespace Reach
