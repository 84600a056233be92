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

// A data file with both alarm slots empty, these open-windows flags and notes, and the
// placements of a first run: notes 120,120 4245x4470; calculator 120,4800; alarms 4500,120;
// database 1200,2400; calendar 3300,5400; main 600,1500 9000x12000 (top, left, height, width
// in twips: the main window 800 x 600 pixels at 100,40).
inline QByteArray deskFile(const QByteArray &flags, const QByteArray &notes = "notes")
{
    return "Undefined\r\n\r\n\r\n\r\nUndefined\r\n\r\n\r\n\r\n\r\n\r\n" + flags +
           "\r\n120\r\n120\r\n4245\r\n4470\r\n120\r\n4800\r\n4500\r\n120\r\n1200\r\n2400\r\n"
           "3300\r\n5400\r\n600\r\n1500\r\n9000\r\n12000\r\n" +
           notes + "\r\n";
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
