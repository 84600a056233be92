#pragma once

// The desk state: the one record of everything the suite keeps between runs, plus the open
// flags of the child windows. The application owns the one desk of a run and hands it to the
// windows it makes; the data file fills it once at start and writes it at a confirmed exit;
// in between the windows read and change its fields in place, on the one user-interface
// thread, so it has no accessors or notifications. What the file is to hold is also written
// while the suite runs, from a copy (DeskKeeper).

#include "layoutnumber.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

inline const QString UndefinedSentinel = QStringLiteral("Undefined");

struct DefinedAlarmSlot {
    QString Time;
    QString Date;
    QString Message;
    QString Comment;
};

struct WeeklyAlarmSlot {
    QString Time;
    QString Weekday;
    QString Message;
    QString Comment;
};

// Main and notes windows keep their whole frame; the last field is a 16-bit integer.
struct FullPlacement {
    LayoutNumber Top;
    LayoutNumber Left;
    LayoutNumber Height;
    qint16 Width = 0;
};

// The other child windows size themselves and keep only their corner.
struct CornerPlacement {
    LayoutNumber Top;
    qint16 Left = 0;
};

// Order of the View menu, the launcher and the characters of the open-windows flags.
enum class ChildWindowKind { Notes = 0, Calculator = 1, Alarms = 2, Calendar = 3, Database = 4 };
inline constexpr int ChildWindowKindCount = 5;

enum class TextEncoding { Utf8, Windows1252 };

// What the notes' File > Open and File > Save remember for the rest of the run. The data file
// does not keep it: notes that come from there count as never saved.
struct NotesFileMemory {
    // The encoding of the file that the last Open read; notes from no file are UTF-8.
    TextEncoding Encoding = TextEncoding::Utf8;
    // While the notes window is closed: whether NotesText is what the last Open read or the
    // last Save wrote.
    bool TextSaved = false;
};

struct DeskState {
    DefinedAlarmSlot DefinedAlarm;
    WeeklyAlarmSlot WeeklyAlarm;
    QString CarriedLine9;
    QString CarriedLine10;
    QString OpenWindowsFlags;
    FullPlacement NotesPlacement;
    CornerPlacement CalculatorPlacement;
    CornerPlacement AlarmsPlacement;
    CornerPlacement DatabasePlacement;
    CornerPlacement CalendarPlacement;
    FullPlacement MainPlacement;
    // UTF-8, the bytes the notes box holds, so that many megabytes of notes go from the data
    // file to the box and back without a copy in another form.
    QByteArray NotesText;
    bool NotesOpen = false;
    bool CalculatorOpen = false;
    bool AlarmsOpen = false;
    bool CalendarOpen = false;
    bool DatabaseOpen = false;
    QString DataFilePath;
    NotesFileMemory NotesFile;
    // The data file was there at start but could not be read, and the user chose to start
    // with an empty desk, told that the exit would replace the file: so only the exit does.
    bool DataFileReplacedOnlyAtExit = false;
};

bool &openFlag(DeskState &state, ChildWindowKind kind);
