#pragma once

#include "state/deskstate.h"
#include "support/recordingdialogs.h"
#include "support/recordingexit.h"
#include "support/windows.h"
#include "ui/busypointer.h"

#include <QDir>
#include <QString>

// What every case of a window test starts from: an empty desk of its own whose data file lies
// in the given folder, with message boxes, file dialogs and the exit recorded instead of shown or
// done. Going, it deletes the windows the case left before the recorders they may still call
// go, and drops a busy pointer left set.
class TestDesk {
public:
    explicit TestDesk(const QString &folder)
    {
        state.DataFilePath = QDir(folder).filePath(QStringLiteral("data.hrl"));
    }
    ~TestDesk()
    {
        deleteTopLevelWindows();
        BusyPointer::set(false);
    }
    TestDesk(const TestDesk &) = delete;
    TestDesk &operator=(const TestDesk &) = delete;

    DeskState state;
    RecordingDialogs dialogs;
    RecordingExit exit;
};
