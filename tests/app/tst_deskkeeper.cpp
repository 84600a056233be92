#include "app/backgroundwriter.h"
#include "app/deskkeeper.h"
#include "app/form12.h"
#include "app/module1.h"
#include "app/sidepanel.h"
#include "notes/form2.h"
#include "notes/notestextbox.h"
#include "state/datafile.h"
#include "support/filenodes.h"
#include "support/manualclock.h"
#include "support/testdesk.h"
#include "ui/childform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>

namespace {
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QByteArray TwoLines = "first line\r\nsecond line";

// A desk of a first run with the notes window open over `notes`.
QByteArray startFile(const QByteArray &notes = TwoLines)
{
    DeskState desk = DataFile::firstRunState();
    desk.NotesOpen = true;
    desk.NotesText = notes;
    return DataFile::compose(desk) + "\r\n";
}

// What a confirmed exit would write now, leaving the desk as it is.
QByteArray whatTheExitWrites(MDIForm1 &main, DeskState &desk)
{
    const DeskState kept = desk;
    main.EndData();
    const QByteArray written = DataFile::compose(desk) + "\r\n";
    desk = kept;
    return written;
}

Form2 *notesWindow(MDIForm1 &main)
{
    return static_cast<Form2 *>(main.childWindow(ChildWindowKind::Notes));
}

// The changes that the data file holds, each made as the windows make it.
void change(MDIForm1 &main, DeskState &desk, const QString &what)
{
    if (what == QLatin1String("notes typed")) {
        NotesTextBox *box = notesWindow(main)->Text1;
        QTest::keyClicks(box->viewport(), QStringLiteral("typed"));
        box->viewport()->repaint();
    } else if (what == QLatin1String("notes replaced from a file")) {
        NotesTextBox *box = notesWindow(main)->Text1;
        box->replaceText([] { return QByteArray("opened from a file"); }, {});
        QTRY_VERIFY(!box->isReplacing());
    } else if (what == QLatin1String("alarm set")) {
        desk.WeeklyAlarm = {QStringLiteral("07:30:00"), QStringLiteral("Thursday"),
                            QStringLiteral("Stand-up"), QString()};
    } else if (what == QLatin1String("window opened")) {
        main.loadChildWindow(ChildWindowKind::Calculator);
    } else if (what == QLatin1String("window closed")) {
        notesWindow(main)->close();
    } else if (what == QLatin1String("window moved")) {
        ChildForm *notes = notesWindow(main);
        notes->move(notes->pos() + QPoint(45, 30));
    } else if (what == QLatin1String("main window moved")) {
        main.move(main.pos() + QPoint(60, 20));
    } else {
        QFAIL(qPrintable(QStringLiteral("no such change: ") + what));
    }
}
} // namespace

class TestDeskKeeper : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void changeIsWrittenWithinSeconds_data();
    void changeIsWrittenWithinSeconds();
    void nothingIsWrittenWithoutAChange_data();
    void nothingIsWrittenWithoutAChange();
    void steadyTypingDoesNotPutTheWriteOff();
    void failingWritesAreToldWithoutABox();
    void startedOverUnreadableFileWritesOnlyAtExit();
    void alarmEmptiedAtStartIsWritten();
    void oneBackgroundWriteAtATime();

private:
    QString path() const { return m_desk->state.DataFilePath; }
    // Starts the main window over the start file and takes the desk as the run found it.
    MDIForm1 *start(const QByteArray &notes = TwoLines);
    void advance(int seconds);

    std::optional<QTemporaryDir> m_dir;
    std::optional<TestDesk> m_desk;
    std::optional<ManualClock> m_clock;
    MDIForm1 *m_main = nullptr;
};

void TestDeskKeeper::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    m_desk.emplace(m_dir->path());
    m_clock.emplace(QDateTime(QDate(2024, 5, 2), QTime(9, 0, 0)));
}

void TestDeskKeeper::cleanup()
{
    m_main = nullptr;
    m_desk.reset();
    m_clock.reset();
    m_dir.reset();
}

MDIForm1 *TestDeskKeeper::start(const QByteArray &notes)
{
    m_main = startMainWindowOver(m_desk->state, startFile(notes));
    if (!m_main || !QTest::qWaitForWindowExposed(m_main))
        return nullptr;
    m_main->deskKeeper().tick();
    return m_main;
}

// Moves the clock on second by second, with the tick of each second. The worker's jobs here
// end well within a second; the test waits for each, as a real second would.
void TestDeskKeeper::advance(int seconds)
{
    for (int i = 0; i < seconds; ++i) {
        m_clock->advanceMs(1000);
        m_main->deskKeeper().tick();
        m_main->deskKeeper().settle();
    }
}

void TestDeskKeeper::changeIsWrittenWithinSeconds_data()
{
    QTest::addColumn<QString>("what");
    for (const char *what : {"notes typed", "notes replaced from a file", "alarm set",
                             "window opened", "window closed", "window moved", "main window moved"})
        QTest::newRow(what) << QString::fromLatin1(what);
}

void TestDeskKeeper::changeIsWrittenWithinSeconds()
{
    QFETCH(QString, what);
    MDIForm1 *main = start();
    QVERIFY(main);
    const QByteArray before = readFile(path());

    change(*main, m_desk->state, what);
    const QByteArray deskAfterChange = DataFile::compose(m_desk->state);
    advance(1);
    QCOMPARE(readFile(path()), before);
    advance(DeskKeeper::WriteWithinSeconds - 1);
    const QByteArray written = readFile(path());
    QVERIFY(written != before);
    QCOMPARE(written, whatTheExitWrites(*main, m_desk->state));
    // The write came from a copy: the desk is as the change left it.
    QCOMPARE(DataFile::compose(m_desk->state), deskAfterChange);

    // Written once: without a further change nothing is written again.
    QVERIFY(QFile::remove(path()));
    advance(3 * DeskKeeper::WriteWithinSeconds);
    QVERIFY(!QFile::exists(path()));
}

void TestDeskKeeper::nothingIsWrittenWithoutAChange_data()
{
    QTest::addColumn<QByteArray>("notes");
    QTest::addColumn<bool>("moveTheCaret");
    QTest::newRow("nothing done") << TwoLines << false;
    QTest::newRow("caret moved and text scrolled") << TwoLines << true;
    // Notes of megabytes go into the box in the background, after Load took the desk.
    QTest::newRow("notes of megabytes put in the box") << QByteArray(3 << 20, 'n') << false;
}

void TestDeskKeeper::nothingIsWrittenWithoutAChange()
{
    QFETCH(QByteArray, notes);
    QFETCH(bool, moveTheCaret);
    MDIForm1 *main = start(notes);
    QVERIFY(main);
    QTRY_VERIFY(!notesWindow(*main)->Text1->isReplacing());
    QVERIFY(QFile::remove(path()));
    if (moveTheCaret) {
        NotesTextBox *box = notesWindow(*main)->Text1;
        QTest::keyClick(box->viewport(), Qt::Key_End);
        QTest::keyClick(box->viewport(), Qt::Key_Down);
        box->SendScintilla(QsciScintillaBase::SCI_LINESCROLL, 0UL, 1L);
        box->viewport()->repaint();
    }
    advance(60);
    QVERIFY(!QFile::exists(path()));
}

// In a text of megabytes, whose copies get memory made ready on the worker thread.
void TestDeskKeeper::steadyTypingDoesNotPutTheWriteOff()
{
    MDIForm1 *main = start();
    QVERIFY(main);
    NotesTextBox *box = notesWindow(*main)->Text1;
    const QByteArray line = "a line of notes, one of many\r\n";
    box->replaceText([&] { return line.repeated(70'000) + "second line"; }, {});
    QTRY_VERIFY(!box->isReplacing());
    advance(DeskKeeper::WriteWithinSeconds);
    QVERIFY(readFile(path()).size() > 2'000'000);
    QTest::keyClick(box->viewport(), Qt::Key_End, Qt::ControlModifier);
    const QByteArray before = readFile(path());
    QByteArray typed;
    int seconds = 0;
    while (readFile(path()) == before && seconds < 3 * DeskKeeper::WriteWithinSeconds) {
        const QByteArray word = "word" + QByteArray::number(seconds) + ' ';
        QTest::keyClicks(box->viewport(), QString::fromLatin1(word));
        box->viewport()->repaint();
        typed += word;
        advance(1);
        ++seconds;
    }
    QVERIFY2(seconds <= DeskKeeper::WriteWithinSeconds, qPrintable(QString::number(seconds)));
    QVERIFY(readFile(path()).endsWith("second line" + typed + "\r\n"));
}

void TestDeskKeeper::failingWritesAreToldWithoutABox()
{
    MDIForm1 *main = start();
    QVERIFY(main);
    QVERIFY(QFile::remove(path()));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("data.hrl")));
    const auto failAfter = [&](QPoint by) {
        main->move(main->pos() + by);
        advance(DeskKeeper::WriteWithinSeconds);
    };

    // One failure may pass (a disk full for a moment). It is tried again only at the next
    // change: a second failure would tell.
    failAfter({10, 0});
    advance(3 * DeskKeeper::WriteWithinSeconds);
    QCOMPARE(main->windowTitle(), QStringLiteral("Horalune!"));
    QVERIFY(main->Picture1->toolTip().isEmpty());

    failAfter({10, 0});
    QCOMPARE(main->windowTitle(), QStringLiteral("Horalune! - changes not saved"));
    QCOMPARE(
        main->Picture1->toolTip(),
        QStringLiteral("Your changes could not be saved to %1: %2. Horalune tries again at "
                       "your next change, and at exit.")
            .arg(QDir::toNativeSeparators(path()), QString::fromLocal8Bit(std::strerror(EISDIR))));
    QCOMPARE(main->Picture1->accessibleDescription(), main->Picture1->toolTip());
    // The clock tick keeps its caption and the notice with it.
    main->setWindowState(Qt::WindowMinimized);
    QVERIFY2(main->windowTitle().startsWith(QStringLiteral("Horalune  ")) &&
                 main->windowTitle().endsWith(QStringLiteral(" - changes not saved")),
             qPrintable(main->windowTitle()));
    main->setWindowState(Qt::WindowNoState);
    failAfter({10, 0});
    QVERIFY(m_desk->dialogs.asked.isEmpty());

    QVERIFY(QDir(m_dir->path()).rmdir(QStringLiteral("data.hrl")));
    failAfter({10, 0});
    QCOMPARE(main->windowTitle(), QStringLiteral("Horalune!"));
    QVERIFY(main->Picture1->toolTip().isEmpty());
    QCOMPARE(readFile(path()), whatTheExitWrites(*main, m_desk->state));
    QVERIFY(m_desk->dialogs.asked.isEmpty());
}

// A dated alarm whose moment passed while the suite was closed is emptied (and told) at
// start; the data file that still holds it is a change not yet written.
void TestDeskKeeper::alarmEmptiedAtStartIsWritten()
{
    DeskState desk = DataFile::firstRunState();
    desk.DefinedAlarm = {QStringLiteral("08:30:00"), QStringLiteral("05-01-2024"),
                         QStringLiteral("Dentist"), QString()};
    m_desk->dialogs.answers = {MessageResult::Ok};
    m_main = startMainWindowOver(m_desk->state, DataFile::compose(desk) + "\r\n");
    QVERIFY(m_main && QTest::qWaitForWindowExposed(m_main));
    QTRY_COMPARE(m_desk->dialogs.asked.size(), 1);
    QVERIFY(readFile(path()).contains("Dentist"));
    advance(DeskKeeper::WriteWithinSeconds);
    QVERIFY(!readFile(path()).contains("Dentist"));
    QCOMPARE(readFile(path()), whatTheExitWrites(*m_main, m_desk->state));
}

void TestDeskKeeper::startedOverUnreadableFileWritesOnlyAtExit()
{
    FileNodes::makeNode(QStringLiteral("write-only file"), path(), *m_dir);
    const QByteArray unread = readFile(path());
    m_desk->dialogs.answers = {MessageResult::Ok, MessageResult::Ok};
    QPointer<Form12> splash;
    {
        const FileNodes::AsOrdinaryUser user;
        splash = Module1::StartFromDataFile(m_desk->state);
    }
    QVERIFY(splash);
    m_main = new MDIForm1(m_desk->state);
    m_main->MDIForm_Load();
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    m_main->deskKeeper().tick();

    m_main->loadChildWindow(ChildWindowKind::Calculator);
    m_desk->state.NotesText = "typed after the question";
    advance(3 * DeskKeeper::WriteWithinSeconds);
    QCOMPARE(readFile(path()), unread);

    m_desk->dialogs.answers = {MessageResult::Ok};
    QVERIFY(m_main->close());
    QCOMPARE(m_desk->exit.requests, 1);
    QVERIFY(readFile(path()).endsWith("typed after the question\r\n"));
}

void TestDeskKeeper::oneBackgroundWriteAtATime()
{
    std::atomic<bool> release = false;
    std::atomic<int> ran = 0;
    int told = 0;
    std::optional<FileFailure> failure;
    {
        BackgroundWriter writer;
        QVERIFY(writer.start(
            [&]() -> std::optional<FileFailure> {
                while (!release)
                    QThread::msleep(1);
                ++ran;
                return FileFailure{FileError::DiskFull, QStringLiteral("Disk full")};
            },
            [&](const std::optional<FileFailure> &outcome) {
                failure = outcome;
                ++told;
            }));
        QVERIFY(writer.isWriting());
        QVERIFY(!writer.start([&] { return ++ran, std::optional<FileFailure>(); }, {}));

        // Waiting holds the caller until the write has ended, and tells its outcome then.
        std::thread releaser([&] {
            QThread::msleep(50);
            release = true;
        });
        writer.wait();
        releaser.join();
        QCOMPARE(ran.load(), 1);
        QCOMPARE(told, 1);
        QCOMPARE(failure->number, FileError::DiskFull);
        QVERIFY(!writer.isWriting());
        // The notice that the worker's end posted has nothing left to tell.
        QCoreApplication::processEvents();
        QCOMPARE(told, 1);

        // Without waiting, the outcome comes through the event loop.
        QVERIFY(writer.start([&] { return ++ran, std::optional<FileFailure>(); },
                             [&](const std::optional<FileFailure> &outcome) {
                                 failure = outcome;
                                 ++told;
                             }));
        QTRY_COMPARE(told, 2);
        QVERIFY(!failure);

        // A write still going on when the writer goes is waited for, and tells nobody.
        QVERIFY(writer.start(
            [&] {
                QThread::msleep(50);
                return ++ran, std::optional<FileFailure>();
            },
            [&](const std::optional<FileFailure> &) { ++told; }));
    }
    QCOMPARE(ran.load(), 3);
    QCOMPARE(told, 2);
}

QTEST_MAIN(TestDeskKeeper)
#include "tst_deskkeeper.moc"
