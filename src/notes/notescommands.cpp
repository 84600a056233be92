#include "notescommands.h"

#include "form2.h"
#include "noteshost.h"
#include "notestextbox.h"
#include "platform/dialogs.h"
#include "platform/errorbox.h"

#include <QPointer>

namespace {
const QString TextFilter = QStringLiteral("Text files (*.txt)|*.txt|All files(*.*)|*.*");
const QString SaveFirstQuestion = QStringLiteral("Save changes to the notes first?");

Form2 *notesWindow(NotesHost &main)
{
    return static_cast<Form2 *>(main.loadChildWindow(ChildWindowKind::Notes));
}

// Whether the text in the box may give way to a file: it is empty or in a file already, or
// the user has saved it or chosen to drop it.
bool mayReplaceText(NotesHost &main, Form2 &notes)
{
    // Notes of megabytes may still be on their way into the box.
    notes.Text1->finishReplacing();
    if (notes.Text1->length() == 0 || notes.matchesItsFile())
        return true;
    switch (Dialogs::current().messageBox(main.dialogParent(), SaveFirstQuestion, QString(),
                                          MessageIcon::Exclamation,
                                          MessageButtons::SaveDiscardCancel)) {
    case MessageResult::Save:
        return NotesCommands::Save(main);
    case MessageResult::Discard:
        return true;
    default:
        return false;
    }
}
} // namespace

void NotesCommands::Open(NotesHost &main)
{
    Form2 *notes = notesWindow(main);
    // The boxes and the dialog below run the event loop, in which the window could go; the
    // main window takes its child windows with it, so the notes window outliving them is
    // enough to go on, and to bring it forward once the file is read.
    const QPointer<Form2> window = notes;
    if (!mayReplaceText(main, *notes) || !window)
        return;
    CommonDialog &dialog = notes->CommonDialog1;
    dialog.Filter = TextFilter;
    dialog.FilterIndex = 1;
    dialog.Flags = FileDialogFlags::FileMustExist;
    const bool chosen = dialog.ShowOpen(main.dialogParent());
    if (!window)
        return;
    if (!chosen) {
        notes->bringForward();
        return;
    }

    main.LoadFile(dialog.FileName, notes->Text1,
                  [window](const std::optional<FileFailure> &failure) {
                      if (failure && failure->number != FileError::PathFileAccess) {
                          Module1::ShowErrorBox(failure->description, qint16(failure->number));
                          return;
                      }
                      if (!window)
                          return;
                      if (!failure)
                          window->markAsInItsFile();
                      if (window->isLoaded())
                          window->bringForward();
                  });
}

bool NotesCommands::Save(NotesHost &main)
{
    Form2 *notes = notesWindow(main);
    CommonDialog &dialog = notes->CommonDialog1;
    dialog.Filter = TextFilter;
    dialog.FilterIndex = 1;
    dialog.Flags |= FileDialogFlags::OverwritePrompt;
    if (!dialog.ShowSave(main.dialogParent()))
        return false;
    if (const std::optional<FileFailure> failure = main.SaveFile(dialog.FileName, notes->Text1)) {
        Module1::ShowErrorBox(failure->description, qint16(failure->number));
        return false;
    }
    notes->markAsInItsFile();
    return true;
}
