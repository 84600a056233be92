/*
 * Draws the suite's icons from SVGs compiled into the executable, each onto a transparent square
 * pixmap at every size in IconSizes and gathered into one QIcon. The suite's own icon is the clock
 * alone. A child window's icon paints its kind's motif over the whole square and then the clock
 * over the lower-left 56 percent of it.
 */
#include "icons.h"

#include "childwindowkinds.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {
constexpr int IconSizes[] = {16, 24, 32, 48, 64};

QPixmap transparentPixmap(int size, qreal devicePixelRatio)
{
    // The buffer holds size times ratio device pixels, and setting the ratio lets the painting
    // below use logical sizes.
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap clockPixmap(int size)
{
    QPixmap pixmap = transparentPixmap(size, 1.0);
    QPainter painter(&pixmap);
    QSvgRenderer(QStringLiteral(":/icons/clock.svg")).render(&painter);
    return pixmap;
}
} // namespace

QIcon Icons::suite()
{
    QIcon icon;
    for (int size : IconSizes)
        icon.addPixmap(clockPixmap(size));
    return icon;
}

QPixmap Icons::childPixmap(ChildWindowKind kind, int size, qreal devicePixelRatio)
{
    QPixmap pixmap = transparentPixmap(size, devicePixelRatio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer(QString(ChildWindowKinds::row(kind).motif))
        .render(&painter, QRectF(0, 0, size, size));
    // At 32 pixels the clock is 17.92 pixels square, drawn from y 14.08 down to the bottom edge.
    const qreal clock = size * 0.56;
    QSvgRenderer(QStringLiteral(":/icons/clock.svg"))
        .render(&painter, QRectF(0, size - clock, clock, clock));
    return pixmap;
}

QIcon Icons::child(ChildWindowKind kind)
{
    QIcon icon;
    for (int size : IconSizes)
        icon.addPixmap(childPixmap(kind, size, 1.0));
    return icon;
}
