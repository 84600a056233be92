#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;
struct DeskState;

// The way out of the suite: the confirmation that every close request of the main window
// asks, the gathering of the desk, the saving of an edit that a window holds apart from the
// desk, the exit's write of the data file, and the end of the process through ProcessExit.
namespace ExitFlow {
// What the way out asks of the main window.
struct EndSteps {
    // EndData: the placements of the open windows and the notes text into the desk.
    std::function<void()> endData;
    // Saves what a window holds apart from the desk (the address book's edited record);
    // says why, in words for the user, when it could not.
    std::function<std::optional<QString>()> saveEdits;
};

// Asks "This will exit Horalune."; on OK saves the windows' edits, gathers the desk, writes
// it and ends the process. Returns whether the main window may close: false on Cancel, and
// when an edit or the data file could not be written and the user chose to stay.
bool confirm(QWidget *parent, const DeskState &desk, const EndSteps &steps);

// Writes the data file. On failure shows why and asks whether to end anyway. Returns
// whether the process may end.
bool writeDesk(QWidget *parent, const DeskState &desk);

// The desktop session is ending and can no longer show a box, or a signal asks the suite to
// end: keeps the desk and the windows' edits without asking, through the steps that are set.
// Returns what could not be kept, in words for the user; a failed write leaves the previous
// file whole.
QStringList keepDeskWithoutAsking(const DeskState &desk, const EndSteps &steps);
} // namespace ExitFlow
