/*
 * Computes Window-menu geometry: bands and columns from evenly split lengths, and icon positions
 * packed in rows upward from the bottom edge.
 */
#include "arrange.h"

namespace {
// Splits `length` into `count` parts whose sizes differ by at most one pixel and fill it.
int splitStart(int length, int count, int index)
{
    // The 64-bit product keeps large lengths from overflowing. For example, length 100 and count 3
    // give starts 0, 33, 66 and 100, so the parts are 33, 33 and 34.
    return int(qint64(length) * index / count);
}
} // namespace

QList<QRect> Arrange::stacked(const QSize &area, int count)
{
    QList<QRect> rects;
    for (int i = 0; i < count; ++i) {
        const int top = splitStart(area.height(), count, i);
        const int bottom = splitStart(area.height(), count, i + 1);
        rects.append(QRect(0, top, area.width(), bottom - top));
    }
    return rects;
}

QList<QRect> Arrange::sideBySide(const QSize &area, int count)
{
    QList<QRect> rects;
    for (int i = 0; i < count; ++i) {
        const int left = splitStart(area.width(), count, i);
        const int right = splitStart(area.width(), count, i + 1);
        rects.append(QRect(left, 0, right - left, area.height()));
    }
    return rects;
}

QList<QPoint> Arrange::iconsAlongBottom(const QSize &area, const QList<QSize> &icons)
{
    QList<QPoint> positions;
    int x = 0;
    int rowBottom = area.height();
    int rowHeight = 0;
    for (const QSize &icon : icons) {
        // A row wraps only when it already holds an icon, so an icon wider than the area is still
        // placed alone at x 0.
        if (x > 0 && x + icon.width() > area.width()) {
            // The new row sits on top of the tallest icon of the row below it.
            rowBottom -= rowHeight;
            x = 0;
            rowHeight = 0;
        }
        positions.append(QPoint(x, rowBottom - icon.height()));
        x += icon.width();
        rowHeight = std::max(rowHeight, icon.height());
    }
    return positions;
}
