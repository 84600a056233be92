#include "notescommands.h"

#include "form2.h"
#include "noteshost.h"
#include "notestextbox.h"
#include "platform/dialogs.h"
#include "platform/errorbox.h"

#include <QPointer>

namespace {
const QString TextFilter = QStringLiteral("Text files (*.txt)|*.txt|All files(*.*)|*.*");
constexpr int PathFileAccessError = 75;

Form2 *notesWindow(NotesHost &main)
{
    return static_cast<Form2 *>(main.loadChildWindow(ChildWindowKind::Notes));
}
} // namespace

void NotesCommands::Open(NotesHost &main)
{
    Form2 *notes = notesWindow(main);
    CommonDialog &dialog = notes->CommonDialog1;
    dialog.Filter = TextFilter;
    dialog.FilterIndex = 1;
    dialog.Flags = FileDialogFlags::FileMustExist;
    // No test for a cancel: the file name it leaves is loaded as it stands.
    dialog.ShowOpen(main.dialogParent());

    // The main window takes its child windows with it, so the notes window outliving the
    // read is enough to bring it forward afterwards.
    const QPointer<Form2> window = notes;
    main.LoadFile(dialog.FileName, notes->Text1,
                  [window](const std::optional<FileFailure> &failure) {
                      if (failure && failure->number != PathFileAccessError) {
                          Module1::ShowErrorBox(failure->description, qint16(failure->number));
                          return;
                      }
                      if (window && window->isLoaded())
                          window->bringForward();
                  });
}

void NotesCommands::Save(NotesHost &main)
{
    Form2 *notes = notesWindow(main);
    CommonDialog &dialog = notes->CommonDialog1;
    dialog.Filter = TextFilter;
    dialog.FilterIndex = 1;
    if (!dialog.ShowSave(main.dialogParent()))
        return;
    if (const std::optional<FileFailure> failure = main.SaveFile(dialog.FileName, notes->Text1))
        Module1::ShowErrorBox(failure->description, qint16(failure->number));
}
