#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// A window to lay out: the least and the most outer size it may be given. A window that
// cannot be resized has one size for both; one whose controls stand at fixed places is given
// no more than they need.
struct ArrangeItem {
    static constexpr int Unbounded = 16777215;

    QSize minimum;
    QSize maximum{Unbounded, Unbounded};
};

// The layouts of the Window menu, as plain geometry in the client area. Every layout keeps
// each window between its least and its most size and each title bar, `titleHeight` pixels
// high, inside the area wherever the area is large enough. Later windows go in front.
namespace Arrange {
// Tile Horizontally: bands as wide as the area, stacked from top to bottom. When their least
// heights do not fit one column, the bands go into as few side-by-side columns as fit; when
// no split fits, the bands overlap, each showing at least its title bar above the next.
QList<QRect> tileHorizontally(const QSize &area, const QList<ArrangeItem> &items, int titleHeight);
// Tile Vertically: columns as high as the area, side by side from left to right, wrapped
// into rows or overlapping in the same way.
QList<QRect> tileVertically(const QSize &area, const QList<ArrangeItem> &items, int titleHeight);
// Cascade: each window one title bar lower and further right than the one before it, later
// ones in front, so that every title bar stays in sight.
QList<QRect> cascade(const QSize &area, const QList<ArrangeItem> &items, int titleHeight);
// Arrange Icons: minimised windows in rows along the bottom edge, left to right, a new row
// above when one is full.
QList<QPoint> iconsAlongBottom(const QSize &area, const QList<QSize> &icons);
} // namespace Arrange
