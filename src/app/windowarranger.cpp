/*
 * Applies the Window menu's arrangements to an MDI area. Minimised windows are first moved to the
 * positions Arrange::iconsAlongBottom gives for their sizes. The visible, non-minimised windows
 * are then gathered in the requested order, restored if maximised, and handed with their size
 * limits to one of Arrange's layout functions, which lays them out over the viewport's width and
 * the height left above the icons. Each window then takes its rectangle and is raised in turn, so
 * the last one in the list ends up in front.
 */
#include "windowarranger.h"

#include "arrange.h"
#include "ui/childform.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

namespace {
using Layout = QList<QRect> (*)(const QSize &, const QList<ArrangeItem> &, int);

// A ChildForm supplies its own minimum and maximum for arranging; any other sub-window supplies
// only its minimum size hint.
ArrangeItem itemFor(const QMdiSubWindow *window)
{
    if (const auto *form = qobject_cast<const ChildForm *>(window))
        return {form->arrangeMinimum(), form->arrangeMaximum()};
    return {window->minimumSizeHint()};
}

// Lays the minimised windows along the bottom edge; returns the height left above them.
int iconsAndRoomAbove(QMdiArea *area)
{
    QList<QMdiSubWindow *> icons;
    QList<QSize> sizes;
    for (QMdiSubWindow *window : area->subWindowList(QMdiArea::CreationOrder)) {
        if (window->isVisible() && window->isMinimized()) {
            icons.append(window);
            sizes.append(window->size());
        }
    }
    const QSize client = area->viewport()->size();
    const QList<QPoint> positions = Arrange::iconsAlongBottom(client, sizes);
    // Starts at the full viewport height, so with no icons the whole client area is free; each
    // icon's top can only lower it.
    int room = client.height();
    for (qsizetype i = 0; i < icons.size(); ++i) {
        icons[i]->move(positions[i]);
        room = std::min(room, positions[i].y());
    }
    return room;
}

// `order` decides which window comes first in the layout; the last is in front.
void arrange(QMdiArea *area, Layout layout, QMdiArea::WindowOrder order)
{
    const int room = iconsAndRoomAbove(area);
    QList<QMdiSubWindow *> windows;
    QList<ArrangeItem> items;
    for (QMdiSubWindow *window : area->subWindowList(order)) {
        // Hidden and minimised windows keep their place and get no rectangle, so windows and items
        // stay index-aligned with the layout's result.
        if (!window->isVisible() || window->isMinimized())
            continue;
        if (window->isMaximized())
            window->showNormal();
        windows.append(window);
        items.append(itemFor(window));
    }
    if (windows.isEmpty())
        return;
    // The first window's style gives the title bar height, which is passed to the layout as the
    // same for every window.
    const int titleHeight =
        windows.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.first());
    const QList<QRect> rects = layout(QSize(area->viewport()->width(), room), items, titleHeight);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        windows[i]->setGeometry(rects[i]);
        windows[i]->raise();
    }
}
} // namespace

void WindowArranger::tileHorizontally(QMdiArea *area)
{
    arrange(area, &Arrange::tileHorizontally, QMdiArea::CreationOrder);
}

void WindowArranger::tileVertically(QMdiArea *area)
{
    arrange(area, &Arrange::tileVertically, QMdiArea::CreationOrder);
}

void WindowArranger::cascade(QMdiArea *area)
{
    // In stacking order, so that the active window stays in front.
    arrange(area, &Arrange::cascade, QMdiArea::StackingOrder);
}

void WindowArranger::arrangeIcons(QMdiArea *area)
{
    iconsAndRoomAbove(area);
}
