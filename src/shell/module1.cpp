/*
 * Start-up reads the data file beside the executable before the splash appears. Shared error
 * reporting goes through Dialogs, so a test can answer it.
 */
#include "module1.h"

#include "alarms/alarmengine.h"
#include "dialogs.h"
#include "form12.h"
#include "state/datafile.h"
#include "state/deskstate.h"

#include <QCoreApplication>

void Module1::StartUp()
{
    Desk().DataFilePath = QCoreApplication::applicationDirPath() + QStringLiteral("/data.hrl");
    ReadDataFile();
    auto *splash = new Form12;
    splash->show();
}

void Module1::RunStartChecks(AlarmHost &host)
{
    CheckAlarms(host);
    ExpireDefinedAlarm();
}

void Module1::ShowErrorBox(const QString &description, int number)
{
    // Only OK is offered, and the box's answer is ignored.
    Dialogs::current().messageBox(nullptr, description,
                                  QStringLiteral("Error ") + QString::number(number),
                                  MessageIcon::Critical, MessageButtons::Ok);
}
