#pragma once

#include "notestextbox.h"
#include "state/filefailure.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Plain text files in and out of the notes text box.
namespace NotesFile {
// The text of a file as UTF-8, read by the data file's rule: bytes that are valid UTF-8
// stand for themselves, any others are Windows-1252, so no byte is lost. Line ends stay.
QByteArray textOf(const QByteArray &bytes);

// Reads the whole file into the box, replacing its text; `done` gets the failure, if any,
// and the box then keeps its text. Only a regular file of at most 256 MB is read, on a
// worker thread.
void LoadFile(const QString &FileToLoad, NotesTextBox &TextBoxToFill, NotesTextBox::Done done);

// Writes the box's text in UTF-8 followed by one CR LF, through a temporary file that
// replaces the old one only when everything is written; where the folder refuses the
// temporary file, into the file itself.
std::optional<FileFailure> SaveFile(const QString &FileToSave, NotesTextBox &TextBoxToCopy);
} // namespace NotesFile
