#pragma once

#include "notestextbox.h"
#include "state/filefailure.h"

#include <QString>

#include <optional>

struct DeskState;

// Plain text files in and out of the notes text box.
namespace NotesFile {
// Reads the whole file into the box, replacing its text; `done` gets the failure, if any,
// and the box then keeps its text. The file is read on a worker thread. The file's encoding
// is kept in `desk`, which outlives the box, for the saves that follow.
void LoadFile(DeskState &desk, const QString &FileToLoad, NotesTextBox &TextBoxToFill,
              NotesTextBox::Done done);

// Writes the box's text followed by one CR LF, in the encoding of the file that the last
// Open read, as `desk` keeps it, where the text fits it. A failed or interrupted write leaves
// the old file whole.
std::optional<FileFailure> SaveFile(const DeskState &desk, const QString &FileToSave,
                                    NotesTextBox &TextBoxToCopy);
} // namespace NotesFile
