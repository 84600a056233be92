#pragma once

#include "state/deskstate.h"

#include <QPointer>

#include <array>

class ChildForm;
class QMdiArea;

// The child windows in the main window's area: at most one open window of each kind, found
// by its kind, and windows of no kind shown alongside them.
class ChildRegistry {
public:
    explicit ChildRegistry(QMdiArea *area) : m_area(area) {}

    // The open window of that kind, or null.
    ChildForm *find(ChildWindowKind kind) const;
    // The window of that kind, created, loaded and shown first if it is closed.
    ChildForm *load(ChildWindowKind kind);
    // Adds a new window to the area, runs its Load, shows it and makes it the active child.
    void show(ChildForm *form);
    // Makes an open window the active child and gives it the focus.
    void bringForward(ChildForm *form);
    // Each open window of a kind writes its placement (and the notes their text) to the desk.
    void storeOpenWindowsInDesk() const;
    // Each window in the area keeps its title bar within reach of the area's new size.
    void keepTitleBarsInReach() const;

private:
    QMdiArea *m_area;
    std::array<QPointer<ChildForm>, ChildWindowKindCount> m_windows;
};
