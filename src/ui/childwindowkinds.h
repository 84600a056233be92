#pragma once

#include "state/deskstate.h"

#include <QLatin1String>

#include <array>
#include <optional>

// What a child window of one kind is, in one row: its caption, its picture and where the
// desk keeps its placement (its open flag is openFlag()). Its character in the open-windows
// flags is the one at the kind's own index. How the main window offers and makes each kind
// is the application's own table, ChildWindowTable.
struct ChildWindowKindRow {
    ChildWindowKind kind;
    // The window's caption; also the name of its launcher cell.
    QLatin1String name;
    // The motif drawn behind the small clock in the launcher icon and the window's icon.
    QLatin1String motif;
    // Exactly one of the two is set: the notes window keeps its whole frame, the others only
    // their corner and size themselves.
    FullPlacement DeskState::*fullPlacement;
    CornerPlacement DeskState::*cornerPlacement;
};

namespace ChildWindowKinds {
// One row a kind, in the order of the View menu and the launcher.
const std::array<ChildWindowKindRow, ChildWindowKindCount> &all();
const ChildWindowKindRow &row(ChildWindowKind kind);
// The kind at a View menu or launcher index; nothing for an index outside the five.
std::optional<ChildWindowKind> fromIndex(int index);

// Whether a table of the kinds has one row a kind, in the kinds' order, so that a row is
// found by its kind's index; for the tables' compile-time checks.
template <typename Row>
constexpr bool inKindOrder(const std::array<Row, ChildWindowKindCount> &rows)
{
    for (int i = 0; i < ChildWindowKindCount; ++i) {
        if (int(rows[i].kind) != i)
            return false;
    }
    return true;
}
} // namespace ChildWindowKinds
