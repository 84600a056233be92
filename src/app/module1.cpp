#include "module1.h"

#include "alarms/alarmengine.h"
#include "alarms/clocktext.h"
#include "form12.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/errorbox.h"
#include "state/datafile.h"
#include "state/deskstate.h"
#include "state/regularfile.h"

#include <QCoreApplication>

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
    }
    RegularFile::removeLeftovers(desk.DataFilePath, Clock::current().now());
    auto *splash = new Form12(desk);
    splash->show();
    return splash;
}

void Module1::RunStartChecks(AlarmEngine &engine)
{
    engine.run(CurrentReading());
}
