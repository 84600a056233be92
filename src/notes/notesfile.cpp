#include "notesfile.h"

#include "plaintextfile.h"
#include "platform/clock.h"
#include "state/deskstate.h"
#include "state/regularfile.h"

#include <memory>

void NotesFile::LoadFile(DeskState &desk, const QString &FileToLoad, NotesTextBox &TextBoxToFill,
                         NotesTextBox::Done done)
{
    // The worker finds the encoding, and this thread keeps it once the text is in.
    auto encoding = std::make_shared<TextEncoding>(TextEncoding::Utf8);
    TextBoxToFill.replaceText(
        [FileToLoad, encoding]() -> std::variant<QByteArray, FileFailure> {
            std::variant<PlainTextFile::Text, FileFailure> read = PlainTextFile::read(FileToLoad);
            if (auto *failure = std::get_if<FileFailure>(&read))
                return std::move(*failure);
            PlainTextFile::Text &text = std::get<PlainTextFile::Text>(read);
            *encoding = text.encoding;
            return std::move(text.utf8);
        },
        [&desk, encoding, done = std::move(done)](const std::optional<FileFailure> &failure) {
            if (!failure)
                desk.NotesFile.Encoding = *encoding;
            if (done)
                done(failure);
        });
}

std::optional<FileFailure> NotesFile::SaveFile(const DeskState &desk, const QString &FileToSave,
                                               NotesTextBox &TextBoxToCopy)
{
    TextBoxToCopy.finishReplacing();
    QByteArray copy;
    const std::optional<FileFailure> failure =
        PlainTextFile::write(FileToSave, TextBoxToCopy.view(copy), desk.NotesFile.Encoding);
    // A save killed half-way leaves its temporary file, as large as the text, beside the
    // file; saving the same file again is when the suite next looks in that folder.
    RegularFile::removeLeftovers(FileToSave, Clock::current().now());
    return failure;
}
