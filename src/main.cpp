#include "app/desktopsound.h"
#include "app/freedesktopnotifier.h"
#include "app/module1.h"
#include "platform/signalwatcher.h"
#include "state/deskstate.h"
#include "ui/wayland.h"
#include "ui/widgetdialogs.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <optional>

int main(int argc, char *argv[])
{
    // The suite repaints a few pixels once a second all day. Over X11, shared-memory images
    // make each of those repaints a round trip to the server that wakes two threads; plain
    // images cost nothing while the window waits.
    qputenv("QT_XCB_NO_MITSHM", "1");
    SignalWatcher::blockEndSignals();
    // The one desk of the run; it outlives every window that works on it.
    DeskState desk;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Horalune"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    // The suite ends only through its confirmed exit, never because the splash window went
    // away before the main window was shown.
    QApplication::setQuitOnLastWindowClosed(false);
    WidgetDialogs dialogs;
    Dialogs::install(&dialogs);
    DesktopSound sound;
    AlarmSound::install(&sound);
    FreedesktopNotifier notifier;
    DesktopNotifier::install(&notifier);

    // A shutdown or the end of the session ends the suite as a confirmed exit would, without
    // asking. Before the desk is read, and while the user decides whether to start over an
    // unreadable data file, nothing of this run is there to keep.
    bool deskRead = false;
    std::optional<int> endedBySignal;
    SignalWatcher watcher;
    QObject::connect(&watcher, &SignalWatcher::received, [&](int) {
        if (endedBySignal)
            return;
        endedBySignal = deskRead ? Module1::EndOnSignal(desk) : EXIT_SUCCESS;
        QCoreApplication::exit(*endedBySignal);
    });
    const auto run = [&]() -> int {
        if (!Module1::StartUp(desk) || endedBySignal)
            return endedBySignal.value_or(EXIT_FAILURE);
        if (watcher.takePending())
            return EXIT_SUCCESS;
        deskRead = true;
        const int status = app.exec();
        // A box that was open when the signal came may have ended the loop with its own status.
        return endedBySignal.value_or(status);
    };
    const int status = run();
    // Tearing down Qt's Wayland connection can wait for good on its event thread. By now the
    // desk is written and nothing is left to do, so the process ends without it.
    if (Wayland::isPlatform()) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
