#pragma once

#include "notestextbox.h"
#include "state/filefailure.h"

#include <QString>

#include <optional>

// Plain text files in and out of the notes text box.
namespace NotesFile {
// Reads the whole file into the box, replacing its text; `done` gets the failure, if any,
// and the box then keeps its text. The file is read on a worker thread.
void LoadFile(const QString &FileToLoad, NotesTextBox &TextBoxToFill, NotesTextBox::Done done);

// Writes the box's text followed by one CR LF, so that an interrupted write leaves the old
// file whole.
std::optional<FileFailure> SaveFile(const QString &FileToSave, NotesTextBox &TextBoxToCopy);
} // namespace NotesFile
