/*
 * Drives the desk's main window through Qt Test, checking what it shows, what it keeps in the desk
 * state and what it writes to the data file. Each slot starts a main window over a fresh TestDesk
 * in a temporary directory. It then acts on the window through its menu handlers, launcher, timer
 * tick, session end or close. Message boxes take their answers from a queue in the desk's dialogs
 * and are recorded as they are asked; exit requests are counted, and the event loop is checked to
 * keep running afterwards. Table-driven slots take their rows from the matching _data slots.
 * Helpers in the anonymous namespace read the data file back as CRLF lines, count paints and list
 * window captions.
 */
#include "addressbook/addresstable.h"
#include "app/form12.h"
#include "app/launcher.h"
#include "app/mdiform1.h"
#include "app/sidepanel.h"
#include "app/statusbox.h"
#include "notes/form2.h"
#include "notes/notestextbox.h"
#include "state/datafile.h"
#include "state/deskstate.h"
#include "support/manualclock.h"
#include "support/testdesk.h"
#include "support/windows.h"
#include "ui/busypointer.h"
#include "ui/childform.h"

#include <QAccessible>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

// Lets ChildWindowKind be held in a QVariant.
Q_DECLARE_METATYPE(ChildWindowKind)

namespace {
// Returns the whole file, or an empty array when it cannot be opened, so an unreadable file
// compares unequal to any non-empty expected content instead of stopping inside the helper.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Splits on CRLF only, so a file ending in CRLF gives a trailing empty string:
// "first\r\nsecond\r\n" becomes {"first", "second", ""}, which is why exitOkWritesTheDesk expects
// a final "".
QStringList lines(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
}

// Whether an event loop started now still runs until it is told to quit; ending the process
// inside a test would make every later loop return at once.
bool eventLoopStillWaits()
{
    QEventLoop loop;
    bool ran = false;
    // The zero-delay timer can only fire once exec runs; a loop that returned at once would leave
    // ran false.
    QTimer::singleShot(0, &loop, [&] {
        ran = true;
        loop.quit();
    });
    loop.exec();
    return ran;
}

// A window that keeps the busy pointer after its Load and notes what its Unload saw first.
class SlowForm : public ChildForm {
public:
    // Registers as the Database kind with a fixed dialog frame, so showing and closing it updates
    // DatabaseOpen and DatabasePlacement the way a real address book window does.
    explicit SlowForm(DeskState &desk)
        : ChildForm(desk, ChildWindowKind::Database, Frame::FixedDialog)
    {
    }

    // Filled by beforeUnload with what the desk held when Unload began; childWindowHooks expects
    // the window still marked open and the top still at the desk's earlier 1200.
    bool openAtBeforeUnload = false;
    QString topAtBeforeUnload;

protected:
    // Without this override the pointer would not stay busy after Load; childWindowHooks checks
    // that it does.
    void loadContents() override { keepBusyPointerAfterLoad(); }
    void beforeUnload() override
    {
        openAtBeforeUnload = desk().DatabaseOpen;
        topAtBeforeUnload = desk().DatabasePlacement.Top.fileText();
    }
};

// Counts the paint events each watched widget receives.
class PaintCounter : public QObject {
public:
    // Holds a reference, so the map must outlive the filter; tickRepaintsOnlyTheBoxesThatChange
    // declares the map first so it is destroyed after the counter.
    explicit PaintCounter(QMap<QObject *, int> &paints) : m_paints(paints) {}

protected:
    // Returning false lets every event, paints included, still reach the widget; the filter only
    // counts.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_paints[watched];
        return false;
    }

private:
    QMap<QObject *, int> &m_paints;
};

// Creation order lists windows in the order they were opened, independent of which one is active
// or on top, so the expected lists can be written as opening sequences.
QStringList captions(const QMdiArea *area)
{
    QStringList list;
    for (const QMdiSubWindow *window : area->subWindowList(QMdiArea::CreationOrder))
        list << window->windowTitle();
    return list;
}
} // namespace

// Each private slot is one test; QTest calls init before and cleanup after every slot, and a _data
// slot before its namesake to build its rows.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void reopensWindowsOfLastRun_data();
    void reopensWindowsOfLastRun();
    void placementRestoredAndStored();
    void absurdPlacementsStillOpen_data();
    void absurdPlacementsStillOpen();
    void exitOkWritesTheDesk();
    void unexpectedBoxFailsTheTest();
    void exitCancelChangesNothing();
    void exitWriteFailureKeepsSuiteRunning();
    void exitAfterFailureWritesOnceTheFileCanBeWritten();
    void sessionEndAsksOrKeepsTheDesk();
    void deskKeptDuringLoadIsTheDeskRead();
    void fileMenuFollowsActiveChild();
    void closeMenuClosesActiveChild();
    void launcherFaces_data();
    void launcherFaces();
    void launcherClickOpensOnlyWhenReleasedOverIcon();
    void openingAnOpenWindowBringsItForward();
    void childWindowHooks();
    void viewShortcutsActFromNotesText_data();
    void viewShortcutsActFromNotesText();
    void windowMenuArranges();
    void arrangeKeepsWindowsUsable_data();
    void arrangeKeepsWindowsUsable();
    void captionFollowsWindowStateAtOnce();
    void tickReadsTheClockOnce_data();
    void tickReadsTheClockOnce();
    void tickRepaintsOnlyTheBoxesThatChange();
    void splashHandsOverOnSecondTick();
    void controlsHaveAccessibleNames();
    void launcherReadsAsButtons();

private:
    // Also stores the window in m_main, so the refusing-exit helper and the splash test can reach
    // it after the start.
    MDIForm1 *startMainWindow(const QByteArray &file);
    // Starts with the data file out of reach, asks to exit, and refuses to leave without
    // it; returns where the file could be written.
    QString refuseFirstExitAfterFailedWrite();

    // Made once for the whole run, so every test's desk lives in the same directory; init builds a
    // new TestDesk over it each time.
    QTemporaryDir m_dir;
    // A QPointer becomes null when the window is deleted, which tests check before touching it
    // again.
    QPointer<MDIForm1> m_main;
    // Emplaced in init and reset in cleanup, so no desk state, queued answer or exit count carries
    // from one test to the next.
    std::optional<TestDesk> m_desk;
};

void TestMainWindow::init()
{
    // A failed check here ends the current test before any desk is built over an unusable
    // directory.
    QVERIFY(m_dir.isValid());
    m_desk.emplace(m_dir.path());
    // The address book opens the file beside the data file; an empty one opens quietly.
    QVERIFY(!AddressTable::createIfMissing(m_dir.filePath(QStringLiteral("database.mdb"))));
}

void TestMainWindow::cleanup()
{
    // Drops the desk, and with it the queued answers and recorded boxes, before the next init.
    m_desk.reset();
}

MDIForm1 *TestMainWindow::startMainWindow(const QByteArray &file)
{
    m_main = startMainWindowOver(m_desk->state, file);
    return m_main;
}

void TestMainWindow::reopensWindowsOfLastRun_data()
{
    // Five characters, one per kind in the order Notes, Calculator, Alarms, Calendar, Database;
    // only a '1' reopens that window.
    QTest::addColumn<QByteArray>("flags");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("none") << QByteArray("00000") << QStringList{};
    QTest::newRow("all five in order")
        << QByteArray("11111")
        << QStringList{"Notes", "Calculator", "Alarms", "Calendar", "Database"};
    QTest::newRow("notes and calendar") << QByteArray("10010") << QStringList{"Notes", "Calendar"};
    // Only positions 0 and 2 hold '1', so Notes and Alarms open; the absent positions count as
    // closed.
    QTest::newRow("short damaged line") << QByteArray("1x1") << QStringList{"Notes", "Alarms"};
    // The '2' in the Notes position is not '1', so Notes stays closed while Calculator, Alarms and
    // Database open.
    QTest::newRow("other digits stay closed")
        << QByteArray("21101") << QStringList{"Calculator", "Alarms", "Database"};
}

void TestMainWindow::reopensWindowsOfLastRun()
{
    QFETCH(QByteArray, flags);
    QFETCH(QStringList, opened);
    // deskFile puts the flags on the data file's open-windows line, the one at index 10 that
    // absurdPlacementsStillOpen reads back.
    MDIForm1 *main = startMainWindow(deskFile(flags));
    QVERIFY(main);
    QCOMPARE(captions(main->mdiArea()), opened);
    const QMdiSubWindow *active = main->mdiArea()->currentSubWindow();
    // The window opened last is active; for the empty row value(-1) gives an empty QString,
    // matching no current window.
    QCOMPARE(active ? active->windowTitle() : QString(), opened.value(opened.size() - 1));
    // The flags rebuilt from the desk mark exactly the windows shown, damaged or odd input
    // reducing to '0'.
    QCOMPARE(Module1::BuildOpenWindowsFlags(m_desk->state).count(QLatin1Char('1')), opened.size());
    // The address book ends the pointer once it has opened its file, just after it shows.
    QTRY_VERIFY(!BusyPointer::isBusy());
    // The side panel's first box holds the time as hh:mm:ss, eight characters, like "08:30:00" in
    // tickReadsTheClockOnce.
    QCOMPARE(main->Picture1->Text1->text().size(), 8);
}

void TestMainWindow::placementRestoredAndStored()
{
    MDIForm1 *main = startMainWindow(deskFile("10000"));
    QVERIFY(main);
    // deskFile's main height and width lines are 9000 and 12000 twips; at 15 twips a pixel that is
    // 600 by 800 pixels.
    QCOMPARE(main->frameGeometry(), QRect(100, 40, 800, 600));
    ChildForm *notes = main->childWindow(ChildWindowKind::Notes);
    QCOMPARE(notes->geometry(), QRect(8, 8, 298, 283));

    // Opens through the same integer entry point the View menu uses, with the kind converted to
    // its index.
    main->OpenChildWindow(int(ChildWindowKind::Calculator));
    ChildForm *calculator = main->childWindow(ChildWindowKind::Calculator);
    QCOMPARE(calculator->pos(), QPoint(320, 8));
    QCOMPARE(calculator->widget()->size(), QSize(218, 198));
    const QSize calculatorFrame = calculator->size();
    calculator->move(30, 45);
    calculator->close();
    QVERIFY(!m_desk->state.CalculatorOpen);
    // Moving to (30, 45) pixels stores 45 * 15 = 675 twips as the top and 30 * 15 = 450 as the
    // left once the window closes.
    QCOMPARE(m_desk->state.CalculatorPlacement.Top.fileText(), QStringLiteral("675"));
    QCOMPARE(int(m_desk->state.CalculatorPlacement.Left), 450);

    main->OpenChildWindow(int(ChildWindowKind::Calculator));
    calculator = main->childWindow(ChildWindowKind::Calculator);
    QCOMPARE(calculator->pos(), QPoint(30, 45));

    // A fixed frame cannot be resized, yet minimises to its title bar and comes back whole.
    calculator->resize(400, 400);
    // The fixed frame ignores the resize and keeps the size it had at Load.
    QCOMPARE(calculator->size(), calculatorFrame);
    calculator->showMinimized();
    QVERIFY(calculator->height() < calculatorFrame.height());
    calculator->showNormal();
    QCOMPARE(calculator->size(), calculatorFrame);
    // Closed while minimised, it keeps the placement it had as a window, not its icon's.
    calculator->showMinimized();
    // The minimised icon sits elsewhere than the window's normal position, so the next checks show
    // the stored placement comes from the normal geometry.
    QVERIFY(calculator->pos() != QPoint(30, 45));
    calculator->close();
    QCOMPARE(m_desk->state.CalculatorPlacement.Top.fileText(), QStringLiteral("675"));
    QCOMPARE(int(m_desk->state.CalculatorPlacement.Left), 450);

    // The address book's record area, 5550 x 3300 twips, and the bar of its vCard buttons.
    main->OpenChildWindow(int(ChildWindowKind::Database));
    // 5550 / 15 = 370 pixels wide and 3300 / 15 = 220 high, leaving 244 - 220 = 24 pixels for the
    // vCard button bar.
    QCOMPARE(main->childWindow(ChildWindowKind::Database)->widget()->size(), QSize(370, 244));

    // The alarms window opens at its designed size, or larger where the font's texts need
    // it, on every Load, whatever size the user left it at.
    main->OpenChildWindow(int(ChildWindowKind::Alarms));
    ChildForm *alarms = main->childWindow(ChildWindowKind::Alarms);
    const QSize alarmsLoaded = alarms->size();
    // The designed size is 457 by 137 pixels; a larger font may only make it bigger.
    QVERIFY(alarmsLoaded.width() >= 457 && alarmsLoaded.height() >= 137);
    alarms->resize(300, 300);
    alarms->close();
    main->OpenChildWindow(int(ChildWindowKind::Alarms));
    // The 300 by 300 the user left is ignored; Load sets the size again.
    QCOMPARE(main->childWindow(ChildWindowKind::Alarms)->size(), alarmsLoaded);
}

void TestMainWindow::absurdPlacementsStillOpen_data()
{
    // Lines 12 to 27: notes top, left, height, width; the corners of calculator, alarms,
    // database and calendar (top, left); main top, left, height, width. In twips.
    QTest::addColumn<QByteArrayList>("placements");
    // Placements whose title bars are in reach come back exactly; empty: only the rule.
    QTest::addColumn<QRect>("exactMain");
    QTest::addColumn<QRect>("exactNotes");
    // Empty, "x", "nan", "1e30" and out-of-range numbers must all still give a usable layout; no
    // exact rectangle is expected.
    QTest::newRow("damaged and extreme values")
        << QByteArrayList{"-99999", "1e30", "-5",      "-32768", "nan",      "32767",     "",   "x",
                          "0",      "0",    "-0.0001", "40000",  "99999999", "-99999999", "-1", "0"}
        << QRect() << QRect();
    QTest::newRow("everything far below and to the right")
        << QByteArrayList{"99999999", "99999999", "4245",     "4470",  "99999999", "32767",
                          "99999999", "32767",    "99999999", "32767", "99999999", "32767",
                          "99999999", "99999999", "9000",     "12000"}
        << QRect() << QRect();
    QTest::newRow("saved on a larger screen, beyond this one's corner")
        << QByteArrayList{"9000", "9000", "4245", "4470", "9000", "9000",  "9000", "9000",
                          "9000", "9000", "9000", "9000", "9000", "10500", "9000", "12000"}
        << QRect() << QRect();
    // Main top 4500, left 25500, height 4500, width 6000 twips are 300, 1700, 300 and 400 pixels;
    // it comes back at x 1520, where its 400-pixel width ends at 1920. The notes' 120, 3000, 4245,
    // 4470 become (200, 8, 298, 283) unchanged.
    QTest::newRow("main partly off the screen moves onto it, a child within reach stays")
        << QByteArrayList{"120", "3000", "4245", "4470", "120",  "120",   "3000", "120",
                          "600", "600",  "900",  "900",  "4500", "25500", "4500", "6000"}
        << QRect(1520, 300, 400, 300) << QRect(200, 8, 298, 283);
}

void TestMainWindow::absurdPlacementsStillOpen()
{
    QFETCH(QByteArrayList, placements);
    QFETCH(QRect, exactMain);
    QFETCH(QRect, exactNotes);
    // Ten leading lines fill the places before the open-windows flags at index 10, here all five
    // open; the sixteen placements follow.
    QByteArray file = "Undefined\r\n\r\n\r\n\r\nUndefined\r\n\r\n\r\n\r\n\r\n\r\n11111\r\n";
    for (const QByteArray &line : placements)
        file += line + "\r\n";
    MDIForm1 *main = startMainWindow(file);
    QVERIFY(main);
    QCOMPARE(main->mdiArea()->subWindowList().size(), 5);
    QVERIFY(main->isVisible());

    // The main window lies on the screen; at least 100 pixels of each child's title bar, all
    // of it for a narrower window, lie inside the client area.
    auto titleBarInReach = [](const QRect &frame, int titleHeight, const QRect &area) {
        // The title strip is the frame's top titleHeight rows; it must lie fully inside the area
        // in height and for at least min(100, width) pixels in width, so an 80-pixel-wide window
        // needs all 80.
        const QRect inside = QRect(frame.topLeft(), QSize(frame.width(), titleHeight)) & area;
        return inside.height() == titleHeight && inside.width() >= qMin(100, frame.width());
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(screen.contains(main->frameGeometry()),
             qPrintable(QStringLiteral("main at %1,%2").arg(main->x()).arg(main->y())));
    if (!exactMain.isEmpty())
        QCOMPARE(main->frameGeometry(), exactMain);
    // Child geometries are relative to the MDI viewport, so its own rect, not the main window's,
    // is the client area.
    const QRect client = main->mdiArea()->viewport()->rect();
    for (QMdiSubWindow *window : main->mdiArea()->subWindowList()) {
        const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
        QVERIFY2(titleBarInReach(window->geometry(), title, client),
                 qPrintable(window->windowTitle()));
    }
    if (!exactNotes.isEmpty())
        QCOMPARE(main->childWindow(ChildWindowKind::Notes)->geometry(), exactNotes);

    // One OK answers the exit confirmation; close then rewrites the file, whose open-windows line
    // must still mark all five.
    m_desk->dialogs.answers = {MessageResult::Ok};
    QVERIFY(main->close());
    QCOMPARE(m_desk->exit.requests, 1);
    QCOMPARE(lines(readBytes(m_desk->state.DataFilePath)).at(10), QStringLiteral("11111"));
}

void TestMainWindow::exitOkWritesTheDesk()
{
    MDIForm1 *main = startMainWindow(deskFile("01000"));
    QVERIFY(main);
    main->OpenChildWindow(int(ChildWindowKind::Notes));
    auto *notes = qobject_cast<Form2 *>(main->childWindow(ChildWindowKind::Notes));
    // The text is given with CRLF and must come back as separate lines after the placements.
    notes->setText("first\r\nsecond");
    notes->setGeometry(15, 30, 300, 200);
    main->childWindow(ChildWindowKind::Calculator)->move(60, 75);
    main->move(120, 90);

    m_desk->dialogs.answers = {MessageResult::Ok};
    QVERIFY(main->close());
    QCOMPARE(m_desk->dialogs.asked.size(), 1);
    const AskedBox &box = m_desk->dialogs.asked.first();
    QCOMPARE(box.text, QStringLiteral("This will exit Horalune."));
    QCOMPARE(box.title, QStringLiteral("Are you sure?"));
    QCOMPARE(box.icon, MessageIcon::Information);
    QCOMPARE(box.buttons, MessageButtons::OkCancel);

    const QStringList written = lines(readBytes(m_desk->state.DataFilePath));
    // Index 10 holds the flags; notes top 30 * 15 = 450, left 15 * 15 = 225, height 200 * 15 =
    // 3000, width 300 * 15 = 4500; then the calculator top 75 * 15 = 1125.
    QCOMPARE(written.mid(10, 6), (QStringList{"11000", "450", "225", "3000", "4500", "1125"}));
    // Calculator left: 60 * 15 = 900.
    QCOMPARE(written.mid(16, 1), QStringList{"900"});
    // The alarms, database and calendar corners, which the test never moved.
    QCOMPARE(written.mid(17, 6), (QStringList{"4500", "120", "1200", "2400", "3300", "5400"}));
    // Main top 90 * 15 = 1350 and left 120 * 15 = 1800, its size still 9000 by 12000.
    QCOMPARE(written.mid(23, 4), (QStringList{"1350", "1800", "9000", "12000"}));
    QCOMPARE(written.mid(27), (QStringList{"first", "second", ""}));
    // The process ends with its child windows still marked open.
    QVERIFY(m_desk->state.NotesOpen && m_desk->state.CalculatorOpen);
    QCOMPARE(m_desk->exit.requests, 1);
    // The exit request must not have ended or poisoned the event loop, or every later test's loops
    // would return at once.
    QVERIFY(eventLoopStillWaits());
}

void TestMainWindow::unexpectedBoxFailsTheTest()
{
    MDIForm1 *main = startMainWindow(deskFile("00000"));
    QVERIFY(main);
    // With Continue, the next failing check counts as expected and the checks after it still run,
    // recording the asked box and no exit request.
    QEXPECT_FAIL("", "no answer was queued for the exit confirmation", Continue);
    QVERIFY(!main->close());
    QCOMPARE(m_desk->dialogs.asked.size(), 1);
    QCOMPARE(m_desk->exit.requests, 0);
}

void TestMainWindow::exitCancelChangesNothing()
{
    const QByteArray file = deskFile("11000");
    MDIForm1 *main = startMainWindow(file);
    QVERIFY(main);
    main->childWindow(ChildWindowKind::Calculator)->move(60, 75);
    m_desk->dialogs.answers = {MessageResult::Cancel};
    QVERIFY(!main->close());
    QVERIFY(main->isVisible());
    QCOMPARE(captions(main->mdiArea()), (QStringList{"Notes", "Calculator"}));
    // Cancel leaves the data file byte for byte as it started, although the calculator had moved.
    QCOMPARE(readBytes(m_desk->state.DataFilePath), file);
    QVERIFY(!BusyPointer::isBusy());
    QCOMPARE(m_desk->exit.requests, 0);

    // A later OK writes the state of that later moment.
    main->childWindow(ChildWindowKind::Calculator)->move(90, 105);
    m_desk->dialogs.answers = {MessageResult::Ok};
    QVERIFY(main->close());
    QCOMPARE(m_desk->exit.requests, 1);
    // After the move to (90, 105), the calculator top is 105 * 15 = 1575 and its left 90 * 15 =
    // 1350, at indices 15 and 16.
    QCOMPARE(lines(readBytes(m_desk->state.DataFilePath)).mid(15, 2),
             (QStringList{"1575", "1350"}));
}

QString TestMainWindow::refuseFirstExitAfterFailedWrite()
{
    m_main = startMainWindow(deskFile("10000"));
    const QString writablePath = m_desk->state.DataFilePath;
    // The subdirectory does not exist, so writing the data file fails and the error path is taken.
    m_desk->state.DataFilePath = m_dir.filePath(QStringLiteral("missing/data.hrl"));
    // In order: OK to the exit confirmation, OK to the error box, Cancel to the question whether
    // to exit anyway.
    m_desk->dialogs.answers = {MessageResult::Ok, MessageResult::Ok, MessageResult::Cancel};
    // Guarded so a failed start does not dereference a null window; the caller checks m_main
    // itself.
    if (m_main)
        m_main->close();
    return writablePath;
}

void TestMainWindow::exitWriteFailureKeepsSuiteRunning()
{
    refuseFirstExitAfterFailedWrite();
    QVERIFY(m_main);
    QCOMPARE(m_desk->dialogs.asked.size(), 3);
    const AskedBox &error = m_desk->dialogs.asked.at(1);
    // "Error " is six characters, so mid(6) is the number that follows it.
    QVERIFY(error.title.startsWith(QStringLiteral("Error ")));
    QVERIFY(error.title.mid(6).toInt() > 0);
    QVERIFY(!error.text.isEmpty());
    QCOMPARE(error.icon, MessageIcon::Critical);
    QCOMPARE(error.buttons, MessageButtons::Ok);
    const AskedBox &anyway = m_desk->dialogs.asked.at(2);
    QCOMPARE(anyway.icon, MessageIcon::Exclamation);
    QCOMPARE(anyway.buttons, MessageButtons::OkCancel);
    // The refused exit leaves the window and its notes child in place, the pointer released and no
    // exit requested.
    QVERIFY(m_main->isVisible());
    QVERIFY(m_main->childWindow(ChildWindowKind::Notes));
    QVERIFY(!BusyPointer::isBusy());
    QCOMPARE(m_desk->exit.requests, 0);

    // Where the file can never be written, the user may still end without it.
    m_desk->dialogs.answers = {MessageResult::Ok, MessageResult::Ok, MessageResult::Ok};
    QVERIFY(m_main->close());
    QCOMPARE(m_desk->exit.requests, 1);
}

void TestMainWindow::exitAfterFailureWritesOnceTheFileCanBeWritten()
{
    const QString writablePath = refuseFirstExitAfterFailedWrite();
    QVERIFY(m_main && m_main->isVisible());
    m_desk->state.DataFilePath = writablePath;
    // With the path writable again one OK suffices: no error box follows and the file gets flags
    // "10000".
    m_desk->dialogs.answers = {MessageResult::Ok};
    QVERIFY(m_main->close());
    QCOMPARE(lines(readBytes(writablePath)).at(10), QStringLiteral("10000"));
    QCOMPARE(m_desk->exit.requests, 1);
}

void TestMainWindow::sessionEndAsksOrKeepsTheDesk()
{
    const QByteArray file = deskFile("00000");
    MDIForm1 *main = startMainWindow(file);
    QVERIFY(main);
    main->OpenChildWindow(int(ChildWindowKind::Calendar));

    m_desk->dialogs.answers = {MessageResult::Cancel};
    // With a box allowed, the session end asks the same exit question; Cancel refuses the end and
    // keeps the file unchanged.
    QVERIFY(!main->sessionEnding(true));
    QCOMPARE(m_desk->dialogs.asked.size(), 1);
    QCOMPARE(m_desk->dialogs.asked.first().text, QStringLiteral("This will exit Horalune."));
    QCOMPARE(readBytes(m_desk->state.DataFilePath), file);
    QVERIFY(main->isVisible());

    // A session that can no longer show a box still keeps what was set up.
    QVERIFY(main->sessionEnding(false));
    QCOMPARE(m_desk->dialogs.asked.size(), 1);
    QCOMPARE(lines(readBytes(m_desk->state.DataFilePath)).at(10), QStringLiteral("00010"));
    QCOMPARE(m_desk->exit.requests, 0);

    m_desk->dialogs.answers = {MessageResult::Ok};
    QVERIFY(main->sessionEnding(true));
    QCOMPARE(m_desk->exit.requests, 1);
}

// An alarm's box at start stands before Load has placed the main window and reopened the
// child windows; a signal or a session end that keeps the desk then keeps it as read.
void TestMainWindow::deskKeptDuringLoadIsTheDeskRead()
{
    ManualClock clock(QDateTime(QDate(1998, 12, 24), QTime(8, 30, 0, 5)));
    QByteArray file = deskFile("10100");
    // Writes an alarm over the leading 15 bytes for 08:30:00 on 12-24-1998, the moment the clock
    // shows, so Load meets a due alarm.
    file.replace(0, 15, "08:30:00\r\n12-24-1998\r\nWake up\r\n");
    QFile out(m_desk->state.DataFilePath);
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write(file) == file.size());
    out.close();
    // The test needs the read to report no failure before Load runs.
    QVERIFY(!Module1::ReadDataFile(m_desk->state));
    QCOMPARE(m_desk->state.DefinedAlarm.Message, QStringLiteral("Wake up"));
    // Built directly and loaded below, not through startMainWindow, so the box comes up in the
    // middle of Load.
    m_main = new MDIForm1(m_desk->state);
    // Starts non-empty so an empty list proves whileOpen ran and the keep reported no failure.
    QStringList failures{QStringLiteral("not kept")};
    m_desk->dialogs.answers = {MessageResult::Ok};
    m_desk->dialogs.whileOpen = [&](const AskedBox &) {
        // Kept anew, not left as it was.
        QFile::remove(m_desk->state.DataFilePath);
        failures = m_main->keepDeskWithoutAsking();
    };
    m_main->MDIForm_Load();
    QCOMPARE(m_desk->dialogs.asked.size(), 1);
    QCOMPARE(failures, QStringList());
    // The alarm still set: under its box no later second has emptied it yet.
    QCOMPARE(readBytes(m_desk->state.DataFilePath), file);
}

void TestMainWindow::fileMenuFollowsActiveChild()
{
    MDIForm1 *main = startMainWindow(deskFile("00000"));
    QVERIFY(main);
    // The visible entries of the File menu, a separator as "-".
    auto fileMenu = [main] {
        QStringList entries;
        for (const QAction *action : main->mnuFile->actions()) {
            if (action->isVisible())
                entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return entries;
    };
    // Shown when no child is active, and also for the calendar, which has no file entries of its
    // own.
    const QStringList nothingOpen = {"&Open text-file", "-", "E&xit"};
    QCOMPARE(fileMenu(), nothingOpen);
    main->OpenChildWindow(int(ChildWindowKind::Notes));
    QCOMPARE(fileMenu(), (QStringList{"&Open", "&Save", "&Close", "-", "E&xit"}));
    main->OpenChildWindow(int(ChildWindowKind::Calculator));
    // The calculator offers only Close beside opening a text file.
    QCOMPARE(fileMenu(), (QStringList{"&Open text-file", "&Close", "-", "E&xit"}));
    main->OpenChildWindow(int(ChildWindowKind::Calendar));
    QCOMPARE(fileMenu(), nothingOpen);
    // Opening an already open notes window makes it active again, and the menu follows.
    main->OpenChildWindow(int(ChildWindowKind::Notes));
    QCOMPARE(fileMenu(), (QStringList{"&Open", "&Save", "&Close", "-", "E&xit"}));
    for (QMdiSubWindow *window : main->mdiArea()->subWindowList())
        window->close();
    QCOMPARE(fileMenu(), nothingOpen);
}

void TestMainWindow::closeMenuClosesActiveChild()
{
    MDIForm1 *main = startMainWindow(deskFile("10100"));
    QVERIFY(main);
    // Alarms opened after notes, so it is the active child the menu closes.
    main->mnuClose_Click();
    // Waits, since the window may only disappear once queued events run.
    QTRY_VERIFY(!main->childWindow(ChildWindowKind::Alarms));
    QVERIFY(!m_desk->state.AlarmsOpen);
    QVERIFY(m_desk->state.NotesOpen);
    QCOMPARE(captions(main->mdiArea()), QStringList{"Notes"});
    // Only Notes remains marked open.
    QCOMPARE(Module1::BuildOpenWindowsFlags(m_desk->state), QStringLiteral("10000"));
}

void TestMainWindow::launcherFaces_data()
{
    // Steps: "down", "up", or "move <buttons> <x> <y>" with L, R or LR held; positions in
    // twips relative to the 480 x 480 icon. The last column is the face after each step.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("pressed");
    QTest::newRow("press and release") << QStringList{"down", "up"} << "PR";
    QTest::newRow("drag off and back")
        << QStringList{"down", "move L 600 240", "move L 240 240", "up"} << "PRPR";
    // 0 twips maps to pixel column 0, counted outside, and 15 twips to column 1, inside; the face
    // turns R then P.
    QTest::newRow("left edge column counts as outside")
        << QStringList{"down", "move L 0 240", "move L 15 240"} << "PRP";
    // -15 twips is above the icon (R), while row 0 is inside (P).
    QTest::newRow("top edge row counts as inside")
        << QStringList{"down", "move L 240 -15", "move L 240 0"} << "PRP";
    // Face string PPRR: 480 twips (pixel 32) on either edge is inside; 495 (pixel 33) on either
    // axis is outside.
    QTest::newRow("right and bottom edges are inside")
        << QStringList{"down", "move L 480 480", "move L 495 480", "move L 480 495"} << "PPRR";
    // A drag with only the right button never changes the face; only the release lifts it.
    QTest::newRow("right button drag changes nothing")
        << QStringList{"down", "move R 600 240", "move R 240 600", "up"} << "PPPR";
    QTest::newRow("two buttons held change nothing")
        << QStringList{"down", "move LR 600 240", "up"} << "PPR";
}

void TestMainWindow::launcherFaces()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, pressed);
    MDIForm1 *main = startMainWindow(deskFile("00000"));
    QVERIFY(main);
    // Cell 2 is the launcher slot at index 2, the Alarms kind.
    const int cell = 2;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QStringList step = steps[i].split(QLatin1Char(' '));
        if (step[0] == QLatin1String("down")) {
            // Every row's first face is P although this press passes the right button, so the
            // press handler raises the face whatever the button.
            main->Picture2_MouseDown(cell, Qt::RightButton, {}, 240, 240);
        } else if (step[0] == QLatin1String("up")) {
            // Released over the centre with the left button, the face comes back up.
            main->Picture2_MouseUp(cell, Qt::LeftButton, {}, 240, 240);
        } else {
            Qt::MouseButtons buttons;
            if (step[1].contains(QLatin1Char('L')))
                buttons |= Qt::LeftButton;
            if (step[1].contains(QLatin1Char('R')))
                buttons |= Qt::RightButton;
            main->Picture2_MouseMove(cell, buttons, {}, step[2].toDouble(), step[3].toDouble());
        }
        const bool expectPressed = pressed[i] == QLatin1Char('P');
        QCOMPARE(main->Picture1->isPressed(cell), expectPressed);
        // The Command1 face for the cell is hidden exactly while the pressed picture shows.
        QCOMPARE(main->Picture1->Command1[cell]->isHidden(), expectPressed);
    }
    // Only the touched cell changes; its neighbour stays unpressed.
    QVERIFY(!main->Picture1->isPressed(cell - 1));
}

void TestMainWindow::launcherClickOpensOnlyWhenReleasedOverIcon()
{
    MDIForm1 *main = startMainWindow(deskFile("00000"));
    QVERIFY(main);
    QWidget *icon = main->Picture1->Picture2[int(ChildWindowKind::Calendar)];
    QTest::mousePress(icon, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(main->Picture1->isPressed(int(ChildWindowKind::Calendar)));
    // Released at x 100, outside the icon, so no window opens.
    QTest::mouseRelease(icon, Qt::LeftButton, {}, QPoint(100, 10));
    QVERIFY(!main->Picture1->isPressed(int(ChildWindowKind::Calendar)));
    QVERIFY(captions(main->mdiArea()).isEmpty());

    // A click pressed and released on the icon opens the Calendar and leaves the face up.
    QTest::mouseClick(icon, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(captions(main->mdiArea()), QStringList{"Calendar"});
    QVERIFY(!main->Picture1->isPressed(int(ChildWindowKind::Calendar)));
}

void TestMainWindow::openingAnOpenWindowBringsItForward()
{
    MDIForm1 *main = startMainWindow(deskFile("11000"));
    QVERIFY(main);
    QCOMPARE(main->mdiArea()->currentSubWindow()->windowTitle(), QStringLiteral("Calculator"));
    // Set by hand so the next step can show that bringing a window forward leaves the pointer as
    // it was.
    BusyPointer::set(true);
    main->mnuViewList_Click(int(ChildWindowKind::Notes));
    QCOMPARE(main->mdiArea()->currentSubWindow()->windowTitle(), QStringLiteral("Notes"));
    QVERIFY(BusyPointer::isBusy()); // bringing forward leaves the pointer alone
    QCOMPARE(main->mdiArea()->subWindowList().size(), 2);

    main->mnuViewList_Click(int(ChildWindowKind::Database));
    QTRY_VERIFY(!BusyPointer::isBusy()); // the new window ended the busy pointer once ready
    QCOMPARE(main->mdiArea()->currentSubWindow()->windowTitle(), QStringLiteral("Database"));

    // Reaching a closed window's controls loads it first; an open one is used as it is.
    ChildForm *alarms = main->loadChildWindow(ChildWindowKind::Alarms);
    QVERIFY(alarms && alarms->isVisible() && m_desk->state.AlarmsOpen);
    QCOMPARE(main->loadChildWindow(ChildWindowKind::Alarms), alarms);
    // Notes, Calculator, Database and Alarms: the second load reused the alarms window.
    QCOMPARE(main->mdiArea()->subWindowList().size(), 4);

    // An index outside the five kinds opens nothing.
    for (int index : {-1, ChildWindowKindCount, 99})
        main->OpenChildWindow(index);
    QCOMPARE(main->mdiArea()->subWindowList().size(), 4);
    // Notes, Calculator, Alarms and Database marked open.
    QCOMPARE(Module1::BuildOpenWindowsFlags(m_desk->state), QStringLiteral("11101"));
}

void TestMainWindow::childWindowHooks()
{
    MDIForm1 *main = startMainWindow(deskFile("00000"));
    QVERIFY(main);
    BusyPointer::set(true);
    auto *slow = new SlowForm(m_desk->state);
    // showChildWindow marks the Database kind open at once, before Load has finished.
    main->showChildWindow(slow);
    QVERIFY(m_desk->state.DatabaseOpen);
    QVERIFY(BusyPointer::isBusy()); // until the window says it is ready
    slow->move(30, 45);
    slow->close();
    QVERIFY(slow->openAtBeforeUnload);
    // beforeUnload ran while the desk still held the 1200 top read at start, before the close
    // stored the new placement.
    QCOMPARE(slow->topAtBeforeUnload, QStringLiteral("1200"));
    // The move to y 45 is stored as 45 * 15 = 675 twips.
    QCOMPARE(m_desk->state.DatabasePlacement.Top.fileText(), QStringLiteral("675"));
    QVERIFY(!m_desk->state.DatabaseOpen);

    // A window of no kind keeps nothing in the desk and leaves the pointer alone.
    const QByteArray before = DataFile::compose(m_desk->state);
    auto *dialog = new ChildForm(QStringLiteral("Add alarm"), ChildForm::Frame::FixedDialog);
    main->showChildWindow(dialog);
    QVERIFY(!dialog->hasKind());
    QCOMPARE(main->mdiArea()->currentSubWindow(), dialog);
    QVERIFY(BusyPointer::isBusy());
    // With a kindless window active, the File menu shows no Close entry.
    QVERIFY(!main->mnuClose->isVisible());
    dialog->move(60, 60);
    dialog->close();
    QCOMPARE(DataFile::compose(m_desk->state), before);
    QCOMPARE(Module1::BuildOpenWindowsFlags(m_desk->state), QStringLiteral("00000"));
}

void TestMainWindow::viewShortcutsActFromNotesText_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("active");
    // Ctrl+A must open Alarms instead of selecting the notes text.
    QTest::newRow("Ctrl+A alarms, not select-all") << int(Qt::Key_A) << "Alarms";
    QTest::newRow("Ctrl+L calculator") << int(Qt::Key_L) << "Calculator";
    QTest::newRow("Ctrl+E calendar") << int(Qt::Key_E) << "Calendar";
    QTest::newRow("Ctrl+D database") << int(Qt::Key_D) << "Database";
}

void TestMainWindow::viewShortcutsActFromNotesText()
{
    QFETCH(int, key);
    QFETCH(QString, active);
    MDIForm1 *main = startMainWindow(deskFile("10000", "some notes"));
    QVERIFY(main);
    main->activateWindow();
    // Shortcuts only fire in an active window, so the test waits for activation first.
    QVERIFY(QTest::qWaitForWindowActive(main));
    auto *text = main->childWindow(ChildWindowKind::Notes)->findChild<NotesTextBox *>();
    QVERIFY(text);
    text->setFocus();
    QVERIFY(text->hasFocus());
    QTest::keyClick(text, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(main->mdiArea()->currentSubWindow()->windowTitle(), active);
    // The selection is still empty, so the text box did not take the key as select-all.
    QVERIFY(text->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEMPTY));
}

void TestMainWindow::windowMenuArranges()
{
    // Notes, Alarms and Calendar open.
    MDIForm1 *main = startMainWindow(deskFile("10110"));
    QVERIFY(main);
    const QSize area = main->mdiArea()->viewport()->size();
    const QSize alarmsSize = main->childWindow(ChildWindowKind::Alarms)->size();
    const QSize calendarSize = main->childWindow(ChildWindowKind::Calendar)->size();
    main->mnuTileHor_Click();
    // Bands fill the area from the top in the order the windows opened; the notes take its
    // whole width, the alarms window and the calendar no more room than their controls need.
    int nextTop = 0;
    for (QMdiSubWindow *window : main->mdiArea()->subWindowList(QMdiArea::CreationOrder)) {
        QCOMPARE(window->x(), 0);
        QVERIFY(window->y() >= nextTop);
        nextTop = window->y() + window->height();
    }
    // The last band ends exactly at the area's bottom, leaving no gap.
    QCOMPARE(nextTop, area.height());
    QCOMPARE(main->childWindow(ChildWindowKind::Notes)->width(), area.width());
    QCOMPARE(main->childWindow(ChildWindowKind::Alarms)->size(), alarmsSize);
    QCOMPARE(main->childWindow(ChildWindowKind::Calendar)->size(), calendarSize);

    main->childWindow(ChildWindowKind::Notes)->showMinimized();
    main->childWindow(ChildWindowKind::Calendar)->showMinimized();
    main->mnuArrIcons_Click();
    const QMdiSubWindow *notes = main->childWindow(ChildWindowKind::Notes);
    const QMdiSubWindow *calendar = main->childWindow(ChildWindowKind::Calendar);
    // Minimised icons line up along the bottom from the left in opening order; QRect::bottom is
    // top + height - 1, hence the - 1.
    QCOMPARE(notes->geometry().bottom(), area.height() - 1);
    QCOMPARE(notes->x(), 0);
    QCOMPARE(calendar->x(), notes->width());
    QCOMPARE(calendar->geometry().bottom(), area.height() - 1);

    main->mnuCascade_Click();
    // Cascade leaves the normal alarms window shown.
    QVERIFY(main->childWindow(ChildWindowKind::Alarms)->isVisible());
}

void TestMainWindow::arrangeKeepsWindowsUsable_data()
{
    QTest::addColumn<QByteArray>("flags");
    QTest::addColumn<int>("minimised");
    QTest::addColumn<QSize>("mainSize");
    QTest::addColumn<bool>("mayOverlap");
    QTest::addColumn<QString>("mode");
    // minimised is a ChildWindowKind index, or -1 for none.
    struct Mix {
        const char *name;
        QByteArray flags;
        int minimised;
        QSize mainSize;
        bool mayOverlap;
    };
    const QSize large(1600, 1000);
    const QSize small(800, 600);
    // In the small window the least sizes of all five cannot lie side by side.
    const Mix mixes[] = {
        {"all five", "11111", -1, large, false},
        {"the two fixed ones alone", "01001", -1, small, false},
        {"notes with the calculator", "11000", -1, small, false},
        {"one minimised", "11111", int(ChildWindowKind::Calendar), large, false},
        {"all five crowded", "11111", -1, small, true},
    };
    for (const Mix &mix : mixes) {
        for (const char *mode : {"cascade", "tile horizontally", "tile vertically"}) {
            // Five mixes times three modes give fifteen rows, each named after its mix and mode.
            QTest::addRow("%s, %s", mix.name, mode) << mix.flags << mix.minimised << mix.mainSize
                                                    << mix.mayOverlap << QString::fromLatin1(mode);
        }
    }
}

void TestMainWindow::arrangeKeepsWindowsUsable()
{
    QFETCH(QByteArray, flags);
    QFETCH(int, minimised);
    QFETCH(QSize, mainSize);
    QFETCH(bool, mayOverlap);
    QFETCH(QString, mode);
    QByteArray file = deskFile(flags);
    // Replaces the main height and width lines, 9000 and 12000 twips, with the wanted size times
    // 15, e.g. 1000 and 1600 pixels give 15000 and 24000.
    file.replace("\r\n9000\r\n12000\r\n", "\r\n" + QByteArray::number(mainSize.height() * 15) +
                                              "\r\n" + QByteArray::number(mainSize.width() * 15) +
                                              "\r\n");
    MDIForm1 *main = startMainWindow(file);
    QVERIFY(main);
    QCOMPARE(main->frameGeometry().size(), mainSize);
    QMap<QString, QSize> fixedSizes;
    for (const QMdiSubWindow *window : main->mdiArea()->subWindowList()) {
        // A window whose least and greatest sizes are equal cannot be resized.
        if (window->minimumSize() == window->maximumSize())
            fixedSizes.insert(window->windowTitle(), window->size());
    }
    // The calculator and the address book cannot be resized.
    QCOMPARE(fixedSizes.size(), int(flags.at(1) == '1') + int(flags.at(4) == '1'));
    if (minimised >= 0)
        main->childWindow(ChildWindowKind(minimised))->showMinimized();
    if (mode == QLatin1String("cascade"))
        main->mnuCascade_Click();
    else if (mode == QLatin1String("tile horizontally"))
        main->mnuTileHor_Click();
    else
        main->mnuTileVer_Click();

    const QRect client = main->mdiArea()->viewport()->rect();
    // Stacking order runs from the back, so an index j above i means window j lies in front of i.
    QList<const QMdiSubWindow *> shown; // from back to front
    QList<QRect> titleBars;
    for (const QMdiSubWindow *window : main->mdiArea()->subWindowList(QMdiArea::StackingOrder)) {
        if (window->isMinimized())
            continue;
        const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
        shown << window;
        titleBars << QRect(window->pos(), QSize(window->width(), title));
        // Each shown window's whole title bar must lie inside the client area.
        QVERIFY2(client.contains(titleBars.last()), qPrintable(window->windowTitle()));
    }
    // Every window flagged '1' is shown except the one minimised.
    QCOMPARE(shown.size(), flags.count('1') - (minimised >= 0 ? 1 : 0));
    if (minimised >= 0)
        QVERIFY(main->childWindow(ChildWindowKind(minimised))->isMinimized());

    // No window is smaller than its Load makes it; the fixed ones keep their size.
    for (const QMdiSubWindow *window : shown) {
        const QString caption = window->windowTitle();
        if (fixedSizes.contains(caption))
            QCOMPARE(window->size(), fixedSizes.value(caption));
        else if (caption == QLatin1String("Alarms"))
            QVERIFY(window->width() >= 457 && window->height() >= 137);
        else if (caption == QLatin1String("Calendar"))
            QVERIFY(window->width() >= 284 && window->height() >= 240);
        else {
            const auto *text = window->findChild<NotesTextBox *>();
            QVERIFY(text);
            // The notes window, the only other kind, must still show at least three lines of text.
            QVERIFY(text->viewport()->height() >= 3 * text->fontMetrics().lineSpacing());
        }
    }

    for (qsizetype i = 0; i < shown.size(); ++i) {
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            const QString pair = shown[i]->windowTitle() + " and " + shown[j]->windowTitle();
            // A window in front never hides the title bar of one behind it.
            if (mode == QLatin1String("cascade"))
                QVERIFY2(!shown[j]->geometry().intersects(titleBars[i]), qPrintable(pair));
            else if (!mayOverlap)
                QVERIFY2(!shown[j]->geometry().intersects(shown[i]->geometry()), qPrintable(pair));
        }
    }
}

void TestMainWindow::captionFollowsWindowStateAtOnce()
{
    // 12 December 1998 was a Saturday, the day the side panel shows.
    ManualClock clock(QDateTime(QDate(1998, 12, 12), QTime(0, 11, 49)));
    MDIForm1 *main = startMainWindow(deskFile("00000"));
    QVERIFY(main);
    QCOMPARE(main->windowTitle(), QStringLiteral("Horalune!"));
    QCOMPARE(main->Picture1->Text2->text(), QStringLiteral("Saturday"));
    QCOMPARE(main->Picture1->Text3->text(), QStringLiteral("12-12-1998"));
    // The long caption with date and time appears as soon as the window is maximised, before any
    // timer tick.
    main->setWindowState(Qt::WindowMaximized);
    QCOMPARE(main->windowTitle(),
             QStringLiteral("Horalune  Saturday the 12th of December 1998  00:11:49"));
    main->setWindowState(Qt::WindowNoState);
    QCOMPARE(main->windowTitle(), QStringLiteral("Horalune!"));
}

void TestMainWindow::tickReadsTheClockOnce_data()
{
    QTest::addColumn<bool>("alarmDue");
    QTest::addColumn<int>("reads");
    QTest::newRow("new second, long caption") << false << 1;
    // The weekly check after an alarm's box reads the clock again: the box may have stood
    // open into a later second.
    QTest::newRow("alarm box") << true << 2;
}

void TestMainWindow::tickReadsTheClockOnce()
{
    QFETCH(bool, alarmDue);
    QFETCH(int, reads);
    // 08:29:59.005; one second on is 08:30:00.005, so the tick shows a new second.
    ManualClock clock(QDateTime(QDate(1998, 12, 24), QTime(8, 29, 59, 5)));
    MDIForm1 *main = startMainWindow(deskFile("00000"));
    QVERIFY(main);
    main->setWindowState(Qt::WindowMaximized);
    if (alarmDue) {
        // Time, date, message and a last empty field; the alarm matches the tick's moment, so its
        // box is due and answered OK.
        m_desk->state.DefinedAlarm = {QStringLiteral("08:30:00"), QStringLiteral("12-24-1998"),
                                      QStringLiteral("Wake up"), QString()};
        m_desk->dialogs.answers = {MessageResult::Ok};
    }
    clock.advanceMs(1000);
    // Counts only the reads made by the tick itself.
    clock.reads = 0;
    main->Timer1_Timer();
    QCOMPARE(clock.reads, reads);
    QCOMPARE(main->Picture1->Text1->text(), QStringLiteral("08:30:00"));
    QCOMPARE(main->windowTitle(),
             QStringLiteral("Horalune  Thursday the 24th of December 1998  08:30:00"));
    QCOMPARE(m_desk->dialogs.asked.size(), alarmDue ? 1 : 0);
}

void TestMainWindow::tickRepaintsOnlyTheBoxesThatChange()
{
    // 23:59:58.005: the first tick reaches 23:59:59 and the second reaches midnight, changing day
    // and date.
    ManualClock clock(QDateTime(QDate(1998, 12, 24), QTime(23, 59, 58, 5)));
    MDIForm1 *main = startMainWindow(deskFile("00000"));
    QVERIFY(main);
    // Widgets only receive paint events once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(main));
    const SidePanel *panel = main->Picture1;
    QMap<QObject *, int> paints;
    PaintCounter counter(paints);
    for (StatusBox *box : {panel->Text1, panel->Text2, panel->Text3})
        box->installEventFilter(&counter);

    clock.advanceMs(1000);
    main->Timer1_Timer();
    QCOMPARE(panel->Text1->text(), QStringLiteral("23:59:59"));
    // The time box repaints, while the day and date boxes, whose text is unchanged, must not.
    QVERIFY(paints.value(panel->Text1) > 0);
    QCOMPARE(paints.value(panel->Text2), 0);
    QCOMPARE(paints.value(panel->Text3), 0);

    clock.advanceMs(1000);
    main->Timer1_Timer();
    QCOMPARE(panel->Text2->text(), QStringLiteral("Friday"));
    QVERIFY(paints.value(panel->Text2) > 0);
    // At midnight the day becomes Friday and the date box changes too, so both repaint.
    QVERIFY(paints.value(panel->Text3) > 0);
}

void TestMainWindow::splashHandsOverOnSecondTick()
{
    QFile out(m_desk->state.DataFilePath);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(deskFile("00100"));
    out.close();
    // Reads flags "00100", so the main window handed over must open only Alarms.
    Module1::ReadDataFile(m_desk->state);

    QPointer<Form12> splash = new Form12(m_desk->state);
    splash->show();
    // The splash starts disabled with the pointer busy.
    QVERIFY(!splash->isEnabled());
    QVERIFY(BusyPointer::isBusy());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Centred on the screen within one pixel, since an odd size cannot split evenly.
    QVERIFY(qAbs(splash->frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(splash->frameGeometry().center().y() - screen.center().y()) <= 1);
    QVERIFY(qAbs(splash->Label6->geometry().center().x() - splash->width() / 2) <= 1);

    // The first tick only waits; the second builds and shows the main window.
    splash->Timer1_Timer();
    QVERIFY(!splash->mainWindow());
    QVERIFY(splash->isVisible());
    splash->Timer1_Timer();
    m_main = splash->mainWindow();
    QVERIFY(m_main);
    QVERIFY(m_main->isVisible());
    QCOMPARE(captions(m_main->mdiArea()), QStringList{"Alarms"});
    QVERIFY(!BusyPointer::isBusy());
    // The splash deletes itself later, so the QPointer is polled until it goes null.
    QTRY_VERIFY(!splash);
}

void TestMainWindow::controlsHaveAccessibleNames()
{
    MDIForm1 *main = startMainWindow(deskFile("00000"));
    QVERIFY(main);
    // Never shown; only its child controls are checked for names.
    auto *splash = new Form12(m_desk->state);
    QList<QWidget *> controls = main->Picture1->findChildren<QWidget *>();
    controls += splash->findChildren<QWidget *>();
    // At least 21 controls between the side panel and the splash, so an empty search cannot pass.
    QVERIFY(controls.size() >= 21);
    for (QWidget *control : controls) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible);
        QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
    }
    QAccessibleInterface *time = QAccessible::queryAccessibleInterface(main->Picture1->Text1);
    // The time box exposes its text as the accessible Value, not only as its Name.
    QCOMPARE(time->text(QAccessible::Value), main->Picture1->Text1->text());
}

void TestMainWindow::launcherReadsAsButtons()
{
    MDIForm1 *main = startMainWindow(deskFile("00000"));
    QVERIFY(main);
    QAccessibleInterface *panel = QAccessible::queryAccessibleInterface(main->Picture1);
    QVERIFY(panel);
    QStringList buttons;
    QStringList separators;
    for (int i = 0; i < panel->childCount(); ++i) {
        QAccessibleInterface *child = panel->child(i);
        QVERIFY(child);
        // Each child must map back to its own index.
        QCOMPARE(panel->indexOfChild(child), i);
        const QString name = child->text(QAccessible::Name);
        // Only what can be seen and used is read out: no hidden or disabled face.
        QVERIFY2(!child->state().invisible && !child->state().disabled, qPrintable(name));
        if (child->role() == QAccessible::Button) {
            QVERIFY2(!child->text(QAccessible::Description).isEmpty(), qPrintable(name));
            buttons << name;
        }
        if (child->role() == QAccessible::Separator)
            separators << child->object()->objectName();
    }
    // One button per kind, in kind order.
    QCOMPARE(buttons, (QStringList{"Notes", "Calculator", "Alarms", "Calendar", "Database"}));
    QCOMPARE(separators, QStringList{"Frame1"});

    // Pressing a launcher button opens its window as a click does.
    QAccessibleInterface *calendar =
        QAccessible::queryAccessibleInterface(main->Picture1->Picture2[3]);
    QAccessibleActionInterface *actions = calendar->actionInterface();
    QVERIFY(actions);
    // Press is the only action offered.
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(captions(main->mdiArea()), QStringList{"Calendar"});
}

// Creates the application and runs every private slot; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
