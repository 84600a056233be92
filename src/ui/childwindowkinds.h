#pragma once

#include "state/deskstate.h"

#include <QLatin1String>
#include <Qt>

#include <array>
#include <optional>

class ChildForm;

// Everything the shell knows about one kind of child window, in one row: what the window,
// its launcher cell and its View entry are called, its picture, where the desk keeps its
// placement (its open flag is openFlag()) and how to make one. Its character in the
// open-windows flags is the one at the kind's own index.
struct ChildWindowKindRow {
    ChildWindowKind kind;
    // The window's caption; also the name of its launcher cell.
    QLatin1String name;
    // The View menu entry with its access key, and the letter of its Ctrl shortcut.
    QLatin1String menuCaption;
    Qt::Key shortcutKey;
    // The motif drawn behind the small clock in the launcher icon and the window's icon.
    QLatin1String motif;
    // Exactly one of the two is set: the notes window keeps its whole frame, the others only
    // their corner and size themselves.
    FullPlacement DeskState::*fullPlacement;
    CornerPlacement DeskState::*cornerPlacement;
    // A new window of the kind, not yet loaded or shown.
    ChildForm *(*create)();
};

namespace ChildWindowKinds {
// One row a kind, in the order of the View menu and the launcher.
const std::array<ChildWindowKindRow, ChildWindowKindCount> &all();
const ChildWindowKindRow &row(ChildWindowKind kind);
// The kind at a View menu or launcher index; nothing for an index outside the five.
std::optional<ChildWindowKind> fromIndex(int index);
} // namespace ChildWindowKinds
