#pragma once

#include <functional>

class QWidget;
struct DeskState;

// The way out of the suite: the confirmation that every close request of the main window
// asks, the gathering of the desk, the one write of the data file, and the end of the
// process through ProcessExit.
namespace ExitFlow {
// Asks "This will exit Horalune."; on OK gathers the desk through `endData`, writes it and
// ends the process. Returns whether the main window may close: false on Cancel, and when
// the data file could not be written and the user chose to stay.
bool confirm(QWidget *parent, const DeskState &desk, const std::function<void()> &endData);

// Writes the data file. On failure shows why and asks whether to end anyway. Returns
// whether the process may end.
bool writeDesk(QWidget *parent, const DeskState &desk);

// The desktop session is ending and can no longer show a box: keeps the desk without
// asking. A failed write leaves the previous file whole.
void keepDeskWithoutAsking(const DeskState &desk, const std::function<void()> &endData);
} // namespace ExitFlow
