#pragma once

#include "app/mdiform1.h"
#include "notes/form2.h"
#include "state/deskstate.h"
#include "support/windows.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// The main window of the notes tests, started on the test's desk over a data file that holds
// the notes text and the open-window flags the test gives, and the files the tests read and
// write.
namespace NotesDesk {
inline const QByteArray Head = "Undefined\r\n\r\n\r\n\r\nUndefined\r\n\r\n\r\n\r\n\r\n\r\n";
// Lines 12 to 27: notes 120,120 4245x4470; the others anywhere; main 600,1500 9000x12000.
inline const QByteArray Placements =
    "120\r\n120\r\n4245\r\n4470\r\n120\r\n4800\r\n4500\r\n120\r\n"
    "1200\r\n2400\r\n3300\r\n5400\r\n600\r\n1500\r\n9000\r\n12000\r\n";

inline MDIForm1 *start(DeskState &desk, const QByteArray &flags, const QByteArray &notes)
{
    return startMainWindowOver(desk, Head + flags + "\r\n" + Placements + notes + "\r\n");
}

inline Form2 *notesWindow(MDIForm1 &main)
{
    return qobject_cast<Form2 *>(main.childWindow(ChildWindowKind::Notes));
}

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace NotesDesk
