#pragma once

class NotesHost;

// File > Open and File > Save of the main window, which always work on the notes window.
namespace NotesCommands {
// Loads the notes window if it is closed and, unless its text is empty or already in a file,
// asks whether to save it first. Then asks for a file and reads it into the text box; a
// cancel changes nothing. Error 75 (a folder) is passed over; any other failure shows the
// error box.
void Open(NotesHost &main);
// Asks for a file, confirming the replacement of one that exists, and writes the notes text
// to it. Returns whether the text was written: false after a cancel or a failure, which the
// error box shows.
bool Save(NotesHost &main);
} // namespace NotesCommands
