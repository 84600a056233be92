#pragma once

#include "app/mdiform1.h"
#include "state/datafile.h"
#include "state/deskstate.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPointer>
#include <QWidget>

// Deletes every top-level window a test left behind. A window that the one owning it
// deleted first is skipped rather than deleted twice.
inline void deleteTopLevelWindows()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        windows.append(window);
    for (const QPointer<QWidget> &window : windows)
        delete window.data();
}

// Starts the main window on `desk` as the suite does, over a data file with these bytes written
// at the desk's path: read, Load, shown. Null when the file cannot be written.
inline MDIForm1 *startMainWindowOver(DeskState &desk, const QByteArray &file)
{
    QFile out(desk.DataFilePath);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
        return nullptr;
    out.close();
    Module1::ReadDataFile(desk);
    auto *main = new MDIForm1(desk);
    main->MDIForm_Load();
    main->show();
    return main;
}
