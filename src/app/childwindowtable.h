#pragma once

#include "state/deskstate.h"

#include <QLatin1String>
#include <Qt>

#include <array>

class AlarmHost;
class ChildForm;
class ChildWindowHost;

// What a new child window is built on: the desk it keeps its state in and the main window
// it lives in, through the narrow hosts the windows know.
struct ChildWindowContext {
    DeskState &desk;
    ChildWindowHost &windows;
    AlarmHost &alarms;
};

// How the main window offers and makes each kind of child window, one row a kind; what a
// window of the kind is (caption, icon, placement) is ChildWindowKinds.
struct ChildWindowTableRow {
    ChildWindowKind kind;
    // The View menu entry with its access key, and the letter of its Ctrl shortcut.
    QLatin1String menuCaption;
    Qt::Key shortcutKey;
    // A new window of the kind, not yet loaded or shown.
    ChildForm *(*create)(const ChildWindowContext &context);
};

namespace ChildWindowTable {
// One row a kind, in the order of the View menu and the launcher.
const std::array<ChildWindowTableRow, ChildWindowKindCount> &all();
const ChildWindowTableRow &row(ChildWindowKind kind);
} // namespace ChildWindowTable
