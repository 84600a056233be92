#include "notesfile.h"

#include "state/datafile.h"
#include "state/regularfile.h"

QByteArray NotesFile::textOf(const QByteArray &bytes)
{
    // Valid UTF-8 decodes to itself; checking first spares a copy of the whole text.
    if (bytes.isValidUtf8())
        return bytes;
    return DataFile::decode(bytes).toUtf8();
}

void NotesFile::LoadFile(const QString &FileToLoad, NotesTextBox &TextBoxToFill,
                         NotesTextBox::Done done)
{
    TextBoxToFill.replaceText(
        [FileToLoad]() -> std::variant<QByteArray, FileFailure> {
            const RegularFile::Contents contents = RegularFile::read(FileToLoad);
            if (contents.failure)
                return *contents.failure;
            return textOf(contents.bytes);
        },
        std::move(done));
}

std::optional<FileFailure> NotesFile::SaveFile(const QString &FileToSave,
                                               NotesTextBox &TextBoxToCopy)
{
    TextBoxToCopy.finishReplacing();
    const QByteArrayView text = TextBoxToCopy.view();
    QByteArray bytes;
    bytes.reserve(text.size() + 2);
    bytes.append(text).append("\r\n");
    // A folder that takes no temporary file may still hold a file that can be rewritten.
    return RegularFile::write(FileToSave, bytes, RegularFile::DirectWrite::WhenFolderRefuses);
}
