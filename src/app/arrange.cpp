#include "arrange.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace {
// Where part `index` of `count` parts starts when `length` is split into parts whose sizes
// differ by at most one pixel and fill it.
int splitStart(int length, int count, int index)
{
    return int(qint64(length) * index / count);
}

// Lengths that fill `total`, each at least its minimum and otherwise as even as possible.
// The minimums must fit.
QList<int> share(int total, const QList<int> &minimums)
{
    const auto count = int(minimums.size());
    QList<bool> atMinimum(count, false);
    int left = total;
    int open = count;
    for (bool changed = true; changed && open > 0;) {
        changed = false;
        for (int i = 0; i < count; ++i) {
            if (!atMinimum[i] && qint64(minimums[i]) * open > left) {
                atMinimum[i] = true;
                left -= minimums[i];
                --open;
                changed = true;
            }
        }
    }
    QList<int> lengths;
    int part = 0;
    for (int i = 0; i < count; ++i) {
        if (atMinimum[i]) {
            lengths.append(minimums[i]);
        } else {
            lengths.append(splitStart(left, open, part + 1) - splitStart(left, open, part));
            ++part;
        }
    }
    return lengths;
}

// `size` made no smaller than the item's least size and no larger than its most.
QSize fitted(const QSize &size, const ArrangeItem &item)
{
    return size.expandedTo(item.minimum).boundedTo(item.maximum);
}

int sum(const QList<int> &values)
{
    return std::accumulate(values.begin(), values.end(), 0);
}

// The items in order, in `rows` rows of columns that share the area; nothing when their
// least sizes do not fit side by side.
std::optional<QList<QRect>> rowsOfColumns(const QSize &area, const QList<ArrangeItem> &items,
                                          int rows)
{
    const auto count = int(items.size());
    QList<int> rowMinimums;
    for (int row = 0; row < rows; ++row) {
        int height = 0;
        int width = 0;
        for (int i = splitStart(count, rows, row); i < splitStart(count, rows, row + 1); ++i) {
            height = std::max(height, items[i].minimum.height());
            width += items[i].minimum.width();
        }
        if (width > area.width())
            return std::nullopt;
        rowMinimums.append(height);
    }
    if (sum(rowMinimums) > area.height())
        return std::nullopt;

    QList<QRect> rects;
    const QList<int> heights = share(area.height(), rowMinimums);
    int y = 0;
    for (int row = 0; row < rows; ++row) {
        const int first = splitStart(count, rows, row);
        const int end = splitStart(count, rows, row + 1);
        QList<int> widthMinimums;
        for (int i = first; i < end; ++i)
            widthMinimums.append(items[i].minimum.width());
        const QList<int> widths = share(area.width(), widthMinimums);
        int x = 0;
        for (int i = first; i < end; ++i) {
            rects.append(
                QRect(QPoint(x, y), fitted(QSize(widths[i - first], heights[row]), items[i])));
            x += widths[i - first];
        }
        y += heights[row];
    }
    return rects;
}

// One row of columns as high as the area that overlap where their least widths do not fit
// side by side. Each starts where an even share of the width would, or further left where the
// windows after it must still end inside the area, yet at least `strip` pixels right of the
// one before it, so that the left end of every title bar shows.
QList<QRect> overlappingColumns(const QSize &area, const QList<ArrangeItem> &items, int strip)
{
    const auto count = int(items.size());
    QList<QSize> sizes;
    for (int i = 0; i < count; ++i) {
        const int share =
            splitStart(area.width(), count, i + 1) - splitStart(area.width(), count, i);
        sizes.append(fitted(QSize(share, area.height()), items[i]));
    }
    QList<int> lefts(count);
    for (int i = count - 1; i >= 0; --i) {
        lefts[i] = std::min(splitStart(area.width(), count, i), area.width() - sizes[i].width());
        if (i + 1 < count)
            lefts[i] = std::min(lefts[i], lefts[i + 1] - strip);
    }
    QList<QRect> rects;
    for (int i = 0; i < count; ++i) {
        lefts[i] = std::max(lefts[i], i > 0 ? lefts[i - 1] + strip : 0);
        rects.append(QRect(QPoint(lefts[i], 0), sizes[i]));
    }
    return rects;
}

QList<QRect> tiled(const QSize &area, const QList<ArrangeItem> &items, int strip)
{
    for (int rows = 1; rows <= items.size(); ++rows) {
        if (std::optional<QList<QRect>> rects = rowsOfColumns(area, items, rows))
            return *rects;
    }
    return overlappingColumns(area, items, strip);
}
} // namespace

QList<QRect> Arrange::tileVertically(const QSize &area, const QList<ArrangeItem> &items,
                                     int titleHeight)
{
    return tiled(area, items, titleHeight);
}

QList<QRect> Arrange::tileHorizontally(const QSize &area, const QList<ArrangeItem> &items,
                                       int titleHeight)
{
    // Bands stacked in columns are columns in rows, turned a quarter.
    QList<ArrangeItem> turned;
    for (const ArrangeItem &item : items)
        turned.append({item.minimum.transposed(), item.maximum.transposed()});
    const QList<QRect> rects = tiled(area.transposed(), turned, titleHeight);
    QList<QRect> bands;
    for (const QRect &rect : rects)
        bands.append(QRect(rect.y(), rect.x(), rect.height(), rect.width()));
    return bands;
}

QList<QRect> Arrange::cascade(const QSize &area, const QList<ArrangeItem> &items, int titleHeight)
{
    const auto count = int(items.size());
    // Each title bar shows below the one before it, down to where the last still fits.
    int step = titleHeight;
    if (count > 1 && (count - 1) * step > area.height() - titleHeight)
        step = std::max(0, (area.height() - titleHeight) / (count - 1));
    const int inset = (count - 1) * step;
    QList<QRect> rects;
    for (int i = 0; i < count; ++i) {
        const QSize size = fitted(QSize(area.width() - inset, area.height() - inset), items[i]);
        const int x = std::max(0, std::min(i * step, area.width() - size.width()));
        rects.append(QRect(QPoint(x, i * step), size));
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
        if (x > 0 && x + icon.width() > area.width()) {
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
