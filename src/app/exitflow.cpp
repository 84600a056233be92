#include "exitflow.h"

#include "platform/dialogs.h"
#include "platform/errorbox.h"
#include "platform/processexit.h"
#include "state/datafile.h"
#include "state/deskstate.h"
#include "ui/busypointer.h"

namespace {
// An edit that cannot be saved is lost when the process ends; by default the suite stays,
// so the user can copy it out or free the file and exit again.
bool mayEndWithoutEdits(QWidget *parent, const ExitFlow::EndSteps &steps)
{
    const std::optional<QString> failure = steps.saveEdits();
    if (!failure)
        return true;
    BusyPointer::set(false);
    Dialogs::current().messageBox(parent, *failure, QString(), MessageIcon::Critical,
                                  MessageButtons::Ok);
    if (Dialogs::current().messageBox(
            parent,
            QStringLiteral("Exit anyway? The change to the address book record will be lost."),
            QString(), MessageIcon::Exclamation, MessageButtons::OkCancel) != MessageResult::Ok)
        return false;
    BusyPointer::set(true);
    return true;
}
} // namespace

bool ExitFlow::confirm(QWidget *parent, const DeskState &desk, const EndSteps &steps)
{
    BusyPointer::set(true);
    const MessageResult answer = Dialogs::current().messageBox(
        parent, QStringLiteral("This will exit Horalune."), QStringLiteral("Are you sure?"),
        MessageIcon::Information, MessageButtons::OkCancel);
    if (answer != MessageResult::Ok) {
        BusyPointer::set(false);
        return false;
    }
    if (!mayEndWithoutEdits(parent, steps))
        return false;
    steps.endData();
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

QStringList ExitFlow::keepDeskWithoutAsking(const DeskState &desk, const EndSteps &steps)
{
    QStringList failures;
    if (steps.saveEdits) {
        if (const std::optional<QString> failure = steps.saveEdits())
            failures.append(*failure);
    }
    if (steps.endData)
        steps.endData();
    if (const std::optional<FileFailure> failure = Module1::WriteDataFile(desk))
        failures.append(
            QStringLiteral("The desk could not be written to %1").arg(inOneLine(*failure)));
    return failures;
}
