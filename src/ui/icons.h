#pragma once

#include "state/deskstate.h"

#include <QIcon>
#include <QPixmap>

// The suite's pictures, drawn from the SVGs compiled into the executable: the red alarm
// clock, and for each child window its motif with that clock small in the lower left corner.
namespace Icons {
QIcon suite();
QIcon child(ChildWindowKind kind);
QPixmap childPixmap(ChildWindowKind kind, int size, qreal devicePixelRatio);
} // namespace Icons
