#include "shell/module1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Horalune"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    // The suite ends only through its confirmed exit, never because the splash window went
    // away before the main window was shown.
    QApplication::setQuitOnLastWindowClosed(false);
    Module1::StartUp();
    return app.exec();
}
