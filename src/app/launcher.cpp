/*
 * Turns mouse events on a launcher icon into signals that carry its index and the position in
 * twips, and decides whether a dragging pointer counts as over the icon.
 */
#include "launcher.h"

#include "ui/twips.h"

#include <QMouseEvent>

bool launcherPointerInside(double x, double y, double width, double height)
{
    // The left edge is excluded and the top edge included: for a width of 300, x = 0 is outside
    // while x = 300 and y = 0 are inside.
    return 0 < x && x <= width && 0 <= y && y <= height;
}

LauncherIcon::LauncherIcon(int index, QWidget *parent) : QLabel(parent), m_index(index)
{
    setCursor(Qt::PointingHandCursor);
}

void LauncherIcon::click()
{
    emit clicked(m_index);
}

void LauncherIcon::mousePressEvent(QMouseEvent *event)
{
    // The widget-relative pixel position is scaled to twips.
    const QPointF pos = event->position() * Twips::perPixel();
    emit mouseDown(m_index, event->button(), event->modifiers(), pos.x(), pos.y());
}

void LauncherIcon::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pos = event->position() * Twips::perPixel();
    emit mouseMove(m_index, event->buttons(), event->modifiers(), pos.x(), pos.y());
}

void LauncherIcon::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF pos = event->position() * Twips::perPixel();
    emit mouseUp(m_index, event->button(), event->modifiers(), pos.x(), pos.y());
    // The mouseUp signal goes out first, and then a click only if the release lands within the
    // icon's rectangle.
    if (rect().contains(event->position().toPoint()))
        emit clicked(m_index);
}
