#include "childregistry.h"

#include "childwindowtable.h"
#include "ui/childform.h"
#include "ui/childwindowkinds.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <utility>

ChildRegistry::ChildRegistry(QMdiArea *area, const ChildWindowContext &context)
    : m_area(area), m_context(context)
{
    // Which window follows a maximised one into the maximised state is decided in activated().
    m_area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
}

ChildForm *ChildRegistry::find(ChildWindowKind kind) const
{
    ChildForm *form = m_windows[std::size_t(kind)];
    return form && form->isLoaded() ? form : nullptr;
}

ChildForm *ChildRegistry::load(ChildWindowKind kind)
{
    if (ChildForm *open = find(kind))
        return open;
    ChildForm *form = ChildWindowTable::row(kind).create(m_context);
    m_windows[std::size_t(kind)] = form;
    show(form);
    return form;
}

void ChildRegistry::show(ChildForm *form)
{
    m_area->addSubWindow(form);
    form->Form_Load();
    form->show();
    // A window of no kind has no saved place, and the area's own choice can put it partly
    // beyond the area's edges, its buttons out of sight; it opens in the middle instead,
    // its title bar inside where the area is too small for all of it.
    if (!form->hasKind()) {
        QRect frame = form->geometry();
        frame.moveCenter(m_area->viewport()->rect().center());
        form->move(std::max(frame.left(), 0), std::max(frame.top(), 0));
    }
    m_area->setActiveSubWindow(form);
}

// As the multiple-document convention has it, a window activated after a maximised one takes
// over the maximised state, and the other one goes back to its frame; a window that cannot be
// maximised keeps its own frame and place instead, in front of the maximised one.
void ChildRegistry::activated(QMdiSubWindow *window)
{
    const QPointer<QMdiSubWindow> previous = std::exchange(m_active, window);
    auto *form = qobject_cast<ChildForm *>(window);
    if (!form)
        return;
    form->bringIntoSight();
    if (!previous || previous == window || !previous->isMaximized() || !form->canMaximise() ||
        form->isMaximized() || form->isMinimized())
        return;
    // A window being closed hands the state on but must not be shown again.
    if (previous->isVisible())
        previous->showNormal();
    form->showMaximized();
}

void ChildRegistry::storeOpenWindowsInDesk() const
{
    for (const ChildWindowKindRow &row : ChildWindowKinds::all()) {
        if (openFlag(m_context.desk, row.kind))
            if (ChildForm *form = find(row.kind))
                form->storeInDesk();
    }
}

void ChildRegistry::storeOpenPlacementsIn(DeskState &desk) const
{
    for (const ChildWindowKindRow &row : ChildWindowKinds::all()) {
        if (openFlag(desk, row.kind))
            if (const ChildForm *form = find(row.kind))
                form->storePlacementIn(desk);
    }
}

void ChildRegistry::keepTitleBarsInReach() const
{
    for (QMdiSubWindow *window : m_area->subWindowList()) {
        if (auto *form = qobject_cast<ChildForm *>(window))
            form->keepTitleBarInReach();
    }
}
