#include "deskkeeper.h"

#include "mdiform1.h"
#include "notes/form2.h"
#include "notes/notestextbox.h"
#include "platform/clock.h"
#include "state/datafile.h"
#include "state/deskstate.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {
// A change of the fixed lines is noticed at the tick after it, up to a second late, and the
// ticks come a second apart; the half second spare keeps a tick that comes a little early
// from putting the write off by a whole second.
constexpr qint64 DueAfterMs = (DeskKeeper::WriteWithinSeconds - 1) * 1000 - 500;
// A copy of a shorter text costs little even in fresh memory; a longer one gets memory made
// ready beforehand, with room for the typing of many minutes.
constexpr qsizetype RoomMadeFrom = 1024 * 1024;
// A write that fails once (a disk full for a moment) is only tried again at the next change;
// the user hears of it when the next one fails too.
constexpr int TellAfterFailures = 2;

void *documentOf(const NotesTextBox *box)
{
    return reinterpret_cast<void *>(box->SendScintilla(QsciScintillaBase::SCI_GETDOCPOINTER));
}

} // namespace

DeskKeeper::DeskKeeper(MDIForm1 &main, DeskState &desk) : m_main(main), m_desk(desk)
{
    // However the event loop ends, no background write goes on past it.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        m_stopped = true;
        m_writer.wait();
    });
}

void DeskKeeper::tick()
{
    // After the start question for an unreadable data file the user was told that the exit
    // replaces it: nothing replaces it before.
    if (m_stopped || m_desk.DataFileReplacedOnlyAtExit)
        return;
    watchNotesBox();
    DeskState desk = deskNow();
    if (!m_started) {
        m_started = true;
        m_foundNotesComing = m_box ? m_box->replacementUnderWay() : 0;
        m_deskWritten = std::move(desk);
        m_notesChanged = false;
        m_changedSince.reset();
        return;
    }
    if (!m_notesChanged && DataFile::sameFixedLines(desk, m_deskWritten)) {
        m_changedSince.reset();
        return;
    }
    const QDateTime now = Clock::current().now();
    if (!m_changedSince)
        m_changedSince = now;
    // A text that File > Open is still putting into the box is written once it is in.
    if (m_writer.isWriting() || (m_box && m_box->isReplacing()))
        return;
    const qint64 waited = m_changedSince->msecsTo(now);
    // A clock set back would otherwise hold the write back as long.
    if (waited >= 0 && waited < DueAfterMs) {
        makeRoomForNotes();
        return;
    }
    startWrite(desk);
}

void DeskKeeper::foundAlarms(const DefinedAlarmSlot &dated, const WeeklyAlarmSlot &weekly)
{
    m_deskWritten.DefinedAlarm = dated;
    m_deskWritten.WeeklyAlarm = weekly;
}

void DeskKeeper::makeRoomForNotes()
{
    if (!m_box || !m_notesChanged || m_writer.isWriting())
        return;
    const auto length = qsizetype(m_box->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    if (length < RoomMadeFrom || (m_boxNotes && m_boxNotes->capacity() >= length))
        return;
    // Fresh memory costs a page fault a page when first written, several times what the copy
    // itself costs; the worker takes those faults while the user goes on typing. The copy
    // of the text is not touched until the worker is done.
    QByteArray *room = &(m_boxNotes ? *m_boxNotes : m_boxNotes.emplace());
    m_writer.start(
        [room, length]() -> std::optional<FileFailure> {
            *room = QByteArray();
            room->reserve(length + std::max(length / 16, RoomMadeFrom));
            room->resize(room->capacity());
            std::memset(room->data(), 0, size_t(room->size()));
            return std::nullopt;
        },
        {});
}

void DeskKeeper::settle()
{
    m_writer.wait();
}

void DeskKeeper::handOver()
{
    settle();
    m_boxNotes.reset();
}

DeskState DeskKeeper::deskNow() const
{
    DeskState desk = m_desk;
    // A copy that shared the notes would keep a former text alive after the desk let go.
    desk.NotesText = QByteArray();
    m_main.storePlacementsIn(desk);
    return desk;
}

void DeskKeeper::watchNotesBox()
{
    const auto *notes = qobject_cast<const Form2 *>(m_main.childWindow(ChildWindowKind::Notes));
    NotesTextBox *box = notes ? notes->Text1 : nullptr;
    if (box != m_box) {
        if (m_box)
            disconnect(m_box, nullptr, this, nullptr);
        m_box = box;
        m_document = box ? documentOf(box) : nullptr;
        // A box reports its text as changed when it is first painted; a box that came
        // since the last tick counts as changed below anyway.
        if (box)
            connect(box, &QsciScintillaBase::SCN_UPDATEUI, this,
                    [this, painted = false](int updated) mutable {
                        if (painted && (updated & QsciScintillaBase::SC_UPDATE_CONTENT))
                            notesChanged();
                        painted = true;
                    });
        // What was typed into a new box before this tick is in no copy yet.
        if (m_started)
            notesChanged();
        return;
    }
    if (box && documentOf(box) != m_document) {
        m_document = documentOf(box);
        if (box->lastReplacementIn() != std::exchange(m_foundNotesComing, 0))
            notesChanged();
    }
}

void DeskKeeper::notesChanged()
{
    m_notesChanged = true;
    if (!m_changedSince)
        m_changedSince = Clock::current().now();
    makeRoomForNotes();
}

void DeskKeeper::startWrite(const DeskState &desk)
{
    // The box goes on changing while the worker writes, so its text is copied, and only when
    // it changed; the desk's text is shared, and a change of it later makes its own copy.
    std::optional<QByteArray> boxNotes;
    QByteArray deskNotes;
    if (m_box) {
        if (m_notesChanged || !m_boxNotes)
            // Into the memory of the last copy when the worker is done with it, whose pages
            // need no faulting in.
            m_box->copyTo(m_boxNotes ? *m_boxNotes : m_boxNotes.emplace());
        boxNotes = m_boxNotes;
    } else {
        m_boxNotes.reset();
        deskNotes = m_desk.NotesText;
    }
    m_notesChanged = false;
    m_deskWritten = desk;
    m_changedSince.reset();
    const QString path = m_desk.DataFilePath;
    const QByteArray fixedLines = DataFile::fixedLines(desk);
    m_writer.start(
        [path, fixedLines, boxNotes, deskNotes] {
            return DataFile::write(path, fixedLines, boxNotes ? *boxNotes : deskNotes);
        },
        [this](const std::optional<FileFailure> &failure) { written(failure); });
}

void DeskKeeper::written(const std::optional<FileFailure> &failure)
{
    if (!failure) {
        if (m_failuresInARow >= TellAfterFailures)
            m_main.showUnwrittenNotice(std::nullopt);
        m_failuresInARow = 0;
        return;
    }
    if (++m_failuresInARow == TellAfterFailures)
        m_main.showUnwrittenNotice(failure);
}
