#pragma once

// Writing the desk as the user goes. The confirmed exit writes the data file; until then
// everything set up in the run would live only in memory, and a crash, a kill or a power cut
// would lose it. So within seconds of the first change not yet written, the keeper writes
// what the exit would write at that moment, on a worker thread, through the same atomic
// write: a kill at any moment loses at most those seconds.
//
// It notices changes on the main window's clock tick, which runs every second anyway: the
// fields of the fixed lines that the exit would write (alarms, open windows, placements) are
// taken into a copy of the desk and compared with those last written, and the notes text box
// reports each change of its text as it repaints. Nothing more is armed while nothing changes. The
// desk itself is never touched: the snapshot is made from a copy, and the notes text is
// copied from the box only when it changed since the last write.

#include "backgroundwriter.h"

#include "state/deskstate.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class MDIForm1;
class NotesTextBox;
struct FileFailure;

class DeskKeeper : public QObject {
    Q_OBJECT

public:
    // The first change not yet written is written within this many seconds.
    static constexpr int WriteWithinSeconds = 5;

    // Keeps `desk`, the run's desk, which the main window works on.
    DeskKeeper(MDIForm1 &main, DeskState &desk);

    // The clock's second: notices what changed and writes once the first unwritten change
    // is due. The first tick, at the end of the main window's Load, takes the desk as the
    // run found it.
    void tick();
    // The alarms as the data file held them, before the start's checks emptied one that
    // passed: the first tick took the desk after those checks, and the file still holds it.
    void foundAlarms(const DefinedAlarmSlot &dated, const WeeklyAlarmSlot &weekly);
    // Waits for a background write in progress, so that the caller's write, newer, comes
    // after it.
    void settle();
    // Settles, and lets go of the last copy of the notes: the caller writes the desk with the
    // notes it takes from the box, which would otherwise be held three times for a moment. A
    // later write of the keeper's makes its copy afresh.
    void handOver();

private:
    // The desk with the placements of the windows as they stand, without the notes.
    DeskState deskNow() const;
    void watchNotesBox();
    void notesChanged();
    // Readies memory for the next copy of the box's text on the worker thread.
    void makeRoomForNotes();
    void startWrite(const DeskState &desk);
    void written(const std::optional<FileFailure> &failure);

    MDIForm1 &m_main;
    DeskState &m_desk;
    BackgroundWriter m_writer;
    bool m_started = false;
    bool m_stopped = false;
    // The desk of the last write started (or as the run found it), without the notes.
    DeskState m_deskWritten;
    QPointer<NotesTextBox> m_box;
    // The box's document: File > Open puts a new one in, without a repaint of changed text.
    void *m_document = nullptr;
    bool m_notesChanged = false;
    // The replacement that puts the notes the run found into the box after the first tick
    // took the desk: its text is no change.
    quint64 m_foundNotesComing = 0;
    // The box's text as last copied, for a write in which only the fixed lines changed.
    std::optional<QByteArray> m_boxNotes;
    std::optional<QDateTime> m_changedSince;
    int m_failuresInARow = 0;
};
