#include "notesfile.h"

#include "plaintextfile.h"
#include "platform/clock.h"
#include "state/regularfile.h"

void NotesFile::LoadFile(const QString &FileToLoad, NotesTextBox &TextBoxToFill,
                         NotesTextBox::Done done)
{
    TextBoxToFill.replaceText([FileToLoad] { return PlainTextFile::read(FileToLoad); },
                              std::move(done));
}

std::optional<FileFailure> NotesFile::SaveFile(const QString &FileToSave,
                                               NotesTextBox &TextBoxToCopy)
{
    TextBoxToCopy.finishReplacing();
    const std::optional<FileFailure> failure =
        PlainTextFile::write(FileToSave, TextBoxToCopy.view());
    // A save killed half-way leaves its temporary file, as large as the text, beside the
    // file; saving the same file again is when the suite next looks in that folder.
    RegularFile::removeLeftovers(FileToSave, Clock::current().now());
    return failure;
}
