#include "notesfile.h"

#include "plaintextfile.h"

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
    return PlainTextFile::write(FileToSave, TextBoxToCopy.view());
}
