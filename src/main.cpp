#include "app/desktopsound.h"
#include "app/module1.h"
#include "state/deskstate.h"
#include "ui/widgetdialogs.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char *argv[])
{
    // The suite repaints a few pixels once a second all day. Over X11, shared-memory images
    // make each of those repaints a round trip to the server that wakes two threads; plain
    // images cost nothing while the window waits.
    qputenv("QT_XCB_NO_MITSHM", "1");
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
    if (!Module1::StartUp(desk))
        return EXIT_FAILURE;
    return app.exec();
}
