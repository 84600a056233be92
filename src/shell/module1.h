#pragma once

#include <QString>

class AlarmHost;

// Start-up, and the procedures that several windows share.
namespace Module1 {
// Points the desk at "data.hrl" beside the executable, reads it and shows the splash window.
void StartUp();
// The alarm checks that start-up runs before the main window is seen.
void RunStartChecks(AlarmHost &host);
// The suite's error box: title "Error " and the number, the description, the critical icon.
void ShowErrorBox(const QString &description, int number);
} // namespace Module1
