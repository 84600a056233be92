#pragma once

#include "state/deskstate.h"

class ChildForm;
class QWidget;

// What a child window may ask of the main window it lives in. The windows know the main
// window only through this, so they build and test without the application around them.
class ChildWindowHost {
public:
    virtual ~ChildWindowHost() = default;
    // The window of that kind, loaded and shown first if it is closed; this is what writing
    // to a closed window's controls does.
    virtual ChildForm *loadChildWindow(ChildWindowKind kind) = 0;
    // Shows a new child window of no kind (the add-alarm dialog) in the area: runs its
    // Load, shows it and makes it the active child. The area takes ownership.
    virtual void showChildWindow(ChildForm *form) = 0;
    // The window that file dialogs asked for a child window stand in front of.
    virtual QWidget *dialogParent() = 0;
};
