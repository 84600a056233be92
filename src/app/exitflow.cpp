#include "exitflow.h"

#include "platform/dialogs.h"
#include "platform/errorbox.h"
#include "platform/processexit.h"
#include "state/datafile.h"
#include "ui/busypointer.h"

bool ExitFlow::confirm(QWidget *parent, const DeskState &desk, const std::function<void()> &endData)
{
    BusyPointer::set(true);
    const MessageResult answer = Dialogs::current().messageBox(
        parent, QStringLiteral("This will exit Horalune."), QStringLiteral("Are you sure?"),
        MessageIcon::Information, MessageButtons::OkCancel);
    if (answer != MessageResult::Ok) {
        BusyPointer::set(false);
        return false;
    }
    endData();
    if (!writeDesk(parent, desk))
        return false;
    ProcessExit::current().end();
    return true;
}

bool ExitFlow::writeDesk(QWidget *parent, const DeskState &desk)
{
    const std::optional<FileFailure> failure = Module1::WriteDataFile(desk);
    if (!failure)
        return true;
    // Ending now would lose everything set up in this run, so by default the suite stays
    // and the user can free the disk or the file and exit again. Where the file can never
    // be written, ending without it must still be possible.
    BusyPointer::set(false);
    Module1::ShowErrorBox(failure->description, failure->number);
    return Dialogs::current().messageBox(
               parent, QStringLiteral("Exit anyway? What you set up in this run will be lost."),
               QString(), MessageIcon::Exclamation, MessageButtons::OkCancel) == MessageResult::Ok;
}

void ExitFlow::keepDeskWithoutAsking(const DeskState &desk, const std::function<void()> &endData)
{
    endData();
    Module1::WriteDataFile(desk);
}
