#include "notescommands.h"

#include "form2.h"
#include "notestextbox.h"
#include "platform/dialogs.h"
#include "app/mdiform1.h"
#include "app/module1.h"

#include <QMdiArea>
#include <QPointer>

namespace {
const QString TextFilter = QStringLiteral("Text files (*.txt)|*.txt|All files(*.*)|*.*");
constexpr int PathFileAccessError = 75;

Form2 *notesWindow(MDIForm1 &main)
{
    return static_cast<Form2 *>(main.loadChildWindow(ChildWindowKind::Notes));
}
} // namespace

void NotesCommands::Open(MDIForm1 &main)
{
    Form2 *notes = notesWindow(main);
    CommonDialog &dialog = notes->CommonDialog1;
    dialog.Filter = TextFilter;
    dialog.FilterIndex = 1;
    dialog.Flags = FileDialogFlags::FileMustExist;
    // No test for a cancel: the file name it leaves is loaded as it stands.
    dialog.ShowOpen(&main);

    const QPointer<Form2> window = notes;
    const QPointer<MDIForm1> mainWindow = &main;
    main.LoadFile(dialog.FileName, notes->Text1,
                  [window, mainWindow](const std::optional<FileFailure> &failure) {
                      if (failure && failure->number != PathFileAccessError) {
                          Module1::ShowErrorBox(failure->description, qint16(failure->number));
                          return;
                      }
                      if (!window || !mainWindow || !window->isLoaded())
                          return;
                      mainWindow->mdiArea()->setActiveSubWindow(window);
                      window->setFocus();
                  });
}

void NotesCommands::Save(MDIForm1 &main)
{
    Form2 *notes = notesWindow(main);
    CommonDialog &dialog = notes->CommonDialog1;
    dialog.Filter = TextFilter;
    dialog.FilterIndex = 1;
    if (!dialog.ShowSave(&main))
        return;
    if (const std::optional<FileFailure> failure = main.SaveFile(dialog.FileName, notes->Text1))
        Module1::ShowErrorBox(failure->description, qint16(failure->number));
}
