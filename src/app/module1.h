#pragma once

#include <QString>

class AlarmEngine;
struct DeskState;
class Form12;

// Start-up, and the procedures that several windows share.
namespace Module1 {
// Points the desk at "data.hrl" beside the executable, reads it and shows the splash window.
// When the file is there but cannot be read, says why and asks whether to start with an
// empty desk; returns false, with nothing shown or written, when the user declines.
bool StartUp(DeskState &desk);
// StartUp after the path is set: reads the file at `DataFilePath`, asks when it cannot be
// read, removes what interrupted writes left beside it and shows the splash window, which it
// returns; nothing when the user declined to start.
Form12 *StartFromDataFile(DeskState &desk);
// A signal asks the suite to end once the desk is read: keeps the desk as a confirmed exit
// does, without asking, and prints on the error output what could not be kept. Returns the
// process's exit status, a failure when something was not kept.
int EndOnSignal(DeskState &desk);
// The alarm checks that start-up runs before the main window is seen.
void RunStartChecks(AlarmEngine &engine);
} // namespace Module1
