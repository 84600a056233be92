#include "module1.h"

#include "alarms/alarmengine.h"
#include "alarms/clocktext.h"
#include "exitflow.h"
#include "form12.h"
#include "mdiform1.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/errorbox.h"
#include "state/datafile.h"
#include "state/deskstate.h"
#include "state/regularfile.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

bool Module1::StartUp(DeskState &desk)
{
    desk.DataFilePath = QCoreApplication::applicationDirPath() + QStringLiteral("/data.hrl");
    return StartFromDataFile(desk) != nullptr;
}

Form12 *Module1::StartFromDataFile(DeskState &desk)
{
    // A data file that is there but cannot be read would otherwise look like a first run,
    // and the next confirmed exit would replace what the user kept in it.
    if (const std::optional<FileFailure> failure = ReadDataFile(desk)) {
        ShowErrorBox(failure->description, failure->number);
        if (Dialogs::current().messageBox(
                nullptr,
                QStringLiteral("Start anyway with an empty desk? At exit the suite will try to "
                               "replace the data file."),
                QString(), MessageIcon::Exclamation, MessageButtons::OkCancel) != MessageResult::Ok)
            return nullptr;
        desk.DataFileReplacedOnlyAtExit = true;
    }
    RegularFile::removeLeftovers(desk.DataFilePath, Clock::current().now());
    auto *splash = new Form12(desk);
    splash->show();
    return splash;
}

int Module1::EndOnSignal(DeskState &desk)
{
    // While the splash window shows there is no main window yet, and the desk is as read.
    MDIForm1 *main = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<MDIForm1 *>(window))
            main = found;
    }
    const QStringList failures =
        main ? main->keepDeskWithoutAsking() : ExitFlow::keepDeskWithoutAsking(desk, {});
    for (const QString &failure : failures)
        std::fprintf(stderr, "Horalune: %s\n", qPrintable(failure));
    return failures.isEmpty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

void Module1::RunStartChecks(AlarmEngine &engine)
{
    engine.run(CurrentReading());
}
