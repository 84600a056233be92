#pragma once

#include "childwindowtable.h"
#include "state/deskstate.h"

#include <QPointer>

#include <array>

class ChildForm;
class QMdiArea;
class QMdiSubWindow;

// The child windows in the main window's area: at most one open window of each kind, found
// by its kind, and windows of no kind shown alongside them.
class ChildRegistry {
public:
    // New windows are made on `context`.
    ChildRegistry(QMdiArea *area, const ChildWindowContext &context);

    // The open window of that kind, or null.
    ChildForm *find(ChildWindowKind kind) const;
    // The window of that kind, created, loaded and shown first if it is closed.
    ChildForm *load(ChildWindowKind kind);
    // Adds a new window to the area, runs its Load, shows it and makes it the active child.
    void show(ChildForm *form);
    // The area has made `window` its active child (null: none).
    void activated(QMdiSubWindow *window);
    // Each open window of a kind writes its placement (and the notes their text) to the desk.
    void storeOpenWindowsInDesk() const;
    // Each open window of a kind writes its placement into `desk`, which may be a copy.
    void storeOpenPlacementsIn(DeskState &desk) const;
    // Each window in the area keeps its title bar within reach of the area's new size.
    void keepTitleBarsInReach() const;

private:
    QMdiArea *m_area;
    ChildWindowContext m_context;
    QPointer<QMdiSubWindow> m_active;
    std::array<QPointer<ChildForm>, ChildWindowKindCount> m_windows;
};
