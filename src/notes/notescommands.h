#pragma once

class NotesHost;

// File > Open and File > Save of the main window, which always work on the notes window.
namespace NotesCommands {
// Loads the notes window if it is closed, asks for a file and reads it into the text box.
// Error 75 (no name, or a folder) is passed over; any other failure shows the error box.
void Open(NotesHost &main);
// Asks for a file and writes the notes text to it; a cancel does nothing.
void Save(NotesHost &main);
} // namespace NotesCommands
