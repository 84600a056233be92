/*
 * Drives the alarms child window (Form5) and its add-alarm dialog (Form6) inside the main MDI
 * window, over a desk state kept in a temporary directory, with a manual clock and recording sound
 * and notifier objects. Each test writes a data file with one dated and one weekly alarm slot,
 * starts the main window over it, and then moves the clock, calls timer ticks, clicks and types by
 * hand. Message boxes take their answers from m_desk->dialogs.answers, and the whileOpen callback
 * samples state while a box stands, which is how tests tell what happens before and after each
 * box. init builds the clock, sound and notifier for every test function and cleanup deletes them
 * once the desk is reset.
 */
#include "alarms/form5.h"
#include "alarms/form6.h"
#include "app/form12.h"
#include "app/mdiform1.h"
#include "app/sidepanel.h"
#include "app/statusbox.h"
#include "state/datafile.h"
#include "state/deskstate.h"
#include "support/alarmslots.h"
#include "support/manualclock.h"
#include "support/recordingnotifier.h"
#include "support/recordingsound.h"
#include "support/testdesk.h"
#include "support/textroom.h"
#include "support/windows.h"
#include "ui/busypointer.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {
// Slot texts in the order time, date or weekday, message, comment, as a slot holds them once
// emptied; tests compare slots against this after Remove or after an alarm rings.
const QStringList EmptySlot = {QStringLiteral("Undefined"), QString(), QString(), QString()};

// A data file with the given alarm slots and open-windows flags; the alarms window was
// last at top 4500, left 120 twips.
QByteArray dataFile(const QStringList &dated, const QStringList &weekly,
                    const QByteArray &flags = "00000")
{
    // Lines go four dated texts, four weekly texts, two empty lines, the flags, then a fixed tail
    // that every test shares, each line ending in CR LF.
    QByteArray file;
    for (const QString &line : dated + weekly)
        file += line.toUtf8() + "\r\n";
    // Indexes 0 to 7 hold the slots and 8 and 9 are empty, so the flags always land at index 10,
    // where the exit test reads them back.
    file += "\r\n\r\n" + flags + "\r\n";
    file += "120\r\n120\r\n4245\r\n4470\r\n120\r\n4800\r\n4500\r\n120\r\n"
            "1200\r\n2400\r\n3300\r\n5400\r\n600\r\n1500\r\n9000\r\n12000\r\nnotes\r\n";
    return file;
}

// Splitting on CR LF keeps the indexes of dataFile's layout; an unreadable file gives an empty
// list, so later lookups such as value(10) yield empty strings.
QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
}

// Creation order gives the order in which the child windows were opened, not how they are stacked.
QStringList captions(const QMdiArea *area)
{
    QStringList list;
    for (const QMdiSubWindow *window : area->subWindowList(QMdiArea::CreationOrder))
        list << window->windowTitle();
    return list;
}

// Thursday 24 December 1998.
QDateTime christmasEve(const QString &time, int ms = 0)
{
    // With "10:00:00" and ms 40 this gives 10:00:00.040, a moment just inside the alarm's second;
    // an ill-formed time text gives an invalid QTime.
    return QDateTime(QDate(1998, 12, 24), QTime::fromString(time, QStringLiteral("HH:mm:ss")))
        .addMSecs(ms);
}
} // namespace

// Each private slot is a test function, run between init and cleanup; each _data slot fills the
// row table that its namesake reads with QFETCH.
class TestAlarmsWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rowsShowTheSlots_data();
    void rowsShowTheSlots();
    void removeEmptiesOneRow();
    void boxesPassFocusOnAndEnterCloses();
    void firingWhileClosedOpensTheWindowAndExitKeepsItOpen();
    void firingAtStartUp();
    void firingRestoresMinimisedWindow_data();
    void firingRestoresMinimisedWindow();
    void clockGoesOnWhileAlarmBoxIsOpen();
    void missedAtStartUpToldOnceTheWindowIsShown();
    void missedWhileRunningToldAfterTheTicksChecks();
    void missedAlarmsStandOnTheDesktopWhileTheirBoxes();

    void dialogOpensWithInitialTexts();
    void dialogFillsFromSlots_data();
    void dialogFillsFromSlots();
    void dialogDoneStoresItsPage_data();
    void dialogDoneStoresItsPage();
    void dialogRefusesAlarmsThatCannotRing_data();
    void dialogRefusesAlarmsThatCannotRing();
    void dialogCancelAndEscapeStoreNothing_data();
    void dialogCancelAndEscapeStoreNothing();
    void dialogTodayLimitsAndSelection();
    void dialogOpensInsideTheArea_data();
    void dialogOpensInsideTheArea();
    void alarmFiringUnderDialogRefreshesRowsOnly();
    void controlsHaveAccessibleNames();
    void textsFitTheirControls_data();
    void textsFitTheirControls();

private:
    MDIForm1 *startMainWindow(const QByteArray &file);
    Form5 *openAlarmsWindow();
    Form6 *openDialog();

    // One directory serves every test function because it lives as long as the test object; each
    // init builds a new desk over the same path.
    QTemporaryDir m_dir;
    // Guarded, so tests that close or replace the main window can still check it for null.
    QPointer<MDIForm1> m_main;
    ManualClock *m_clock = nullptr;
    // Optional so that init can build a fresh desk for each test function and cleanup can destroy
    // it on its own.
    std::optional<TestDesk> m_desk;
    RecordingSound *m_sound = nullptr;
    RecordingNotifier *m_notifier = nullptr;
};

void TestAlarmsWindow::init()
{
    QVERIFY(m_dir.isValid());
    m_desk.emplace(m_dir.path());
    // The clock starts at 09:00:00.300 on Thursday 24 December 1998, the moment tst_alarminput
    // also checks against: the dialog refuses 09:00:00 that day as passed, while 09:00:01 is the
    // next second to ring.
    m_clock = new ManualClock(christmasEve(QStringLiteral("09:00:00"), 300));
    m_sound = new RecordingSound;
    m_notifier = new RecordingNotifier;
}

void TestAlarmsWindow::cleanup()
{
    m_desk.reset();
    delete m_notifier;
    delete m_sound;
    delete m_clock;
}

MDIForm1 *TestAlarmsWindow::startMainWindow(const QByteArray &file)
{
    // startMainWindowOver builds the main window over the desk state from these bytes; it is kept
    // in m_main and returned so callers can QVERIFY it.
    m_main = startMainWindowOver(m_desk->state, file);
    return m_main;
}

Form5 *TestAlarmsWindow::openAlarmsWindow()
{
    // Opening by kind and then looking the window up returns null when nothing opened, which
    // callers check with QVERIFY.
    m_main->OpenChildWindow(int(ChildWindowKind::Alarms));
    return static_cast<Form5 *>(m_main->childWindow(ChildWindowKind::Alarms));
}

Form6 *TestAlarmsWindow::openDialog()
{
    Form5 *alarms = openAlarmsWindow();
    if (!alarms)
        return nullptr;
    // Command1 on the alarms window opens the add dialog; with no alarms window this returns null
    // without clicking.
    alarms->Command1->click();
    return alarms->addAlarmDialog();
}

void TestAlarmsWindow::rowsShowTheSlots_data()
{
    QTest::addColumn<QStringList>("dated");
    QTest::addColumn<QStringList>("weekly");
    QTest::addColumn<QStringList>("rows"); // Text3, Text5, Text4, Text6
    // An empty dated row reads "Undefined " and an empty weekly row " Undefined": the dated row
    // joins time and date, the weekly row joins day and time, and the empty part sits on the other
    // side of the blank. Text5 and Text6 show the slot's fourth text, the comment.
    QTest::newRow("both empty") << EmptySlot << EmptySlot
                                << QStringList{"Undefined ", "", " Undefined", ""};
    // The weekly row keeps three letters of the day, so "Thursday" becomes "Thu 18:00:00", while a
    // shorter day such as "Mo" stays whole.
    QTest::newRow("both set") << QStringList{"08:30:00", "12-24-1998", "Wake", "early"}
                              << QStringList{"18:00:00", "Thursday", "Bins", "green"}
                              << QStringList{"08:30:00 12-24-1998", "early", "Thu 18:00:00",
                                             "green"};
    QTest::newRow("weekday shorter than three letters")
        << EmptySlot << QStringList{"07:00:00", "Mo", "m", ""}
        << QStringList{"Undefined ", "", "Mo 07:00:00", ""};
    QTest::newRow("comments wider than their boxes")
        << QStringList{"08:30:00", "12-24-1998", "m", "Dentist appointment at the clinic downtown"}
        << QStringList{"18:00:00", "Thursday", "m", "Take the green bins out to the kerb"}
        << QStringList{"08:30:00 12-24-1998", "Dentist appointment at the clinic downtown",
                       "Thu 18:00:00", "Take the green bins out to the kerb"};
    // Empty time texts are not the "Undefined" word, so each row still joins its two empty parts
    // with one blank.
    QTest::newRow("empty time texts") << QStringList{"", "", "", ""} << QStringList{"", "", "", ""}
                                      << QStringList{" ", "", " ", ""};
}

void TestAlarmsWindow::rowsShowTheSlots()
{
    QFETCH(QStringList, dated);
    QFETCH(QStringList, weekly);
    QFETCH(QStringList, rows);
    // Flags "00100" have the alarms window open at start-up, so it is looked up here rather than
    // opened.
    QVERIFY(startMainWindow(dataFile(EmptySlot, EmptySlot, "00100")));
    auto *alarms = static_cast<Form5 *>(m_main->childWindow(ChildWindowKind::Alarms));
    QVERIFY(alarms);
    QCOMPARE(alarms->Text1->text(), QStringLiteral("Defined time"));
    QCOMPARE(alarms->Text2->text(), QStringLiteral("Weekly message"));
    // Slots are set after start-up and the rows redrawn by Define and Week, so the start-up checks
    // never see alarms such as 08:30:00 on 24 December, already passed at 09:00:00.300.
    m_desk->state.DefinedAlarm = {dated[0], dated[1], dated[2], dated[3]};
    m_desk->state.WeeklyAlarm = {weekly[0], weekly[1], weekly[2], weekly[3]};
    m_main->Define();
    m_main->Week();
    QCOMPARE((QStringList{alarms->Text3->text(), alarms->Text5->text(), alarms->Text4->text(),
                          alarms->Text6->text()}),
             rows);
    // Every box shows the start of its text, however wide the text is.
    for (QLineEdit *box :
         {alarms->Text1, alarms->Text2, alarms->Text3, alarms->Text4, alarms->Text5, alarms->Text6})
        QCOMPARE(box->cursorPosition(), 0);
}

void TestAlarmsWindow::removeEmptiesOneRow()
{
    // The dated alarm is on 25 December, still ahead of the clock, so start-up leaves both slots
    // as written.
    const QStringList dated = {"08:30:00", "12-25-1998", "Wake", "early"};
    const QStringList weekly = {"18:00:00", "Thursday", "Bins", "green"};
    QVERIFY(startMainWindow(dataFile(dated, weekly)));
    Form5 *alarms = openAlarmsWindow();
    QVERIFY(alarms);

    // Command2 empties only the dated slot and Command4 only the weekly one; each rewrites its own
    // row at once.
    alarms->Command2->click();
    QCOMPARE(datedSlot(m_desk->state), EmptySlot);
    QCOMPARE(weeklySlot(m_desk->state), weekly);
    QCOMPARE(alarms->Text3->text(), QStringLiteral("Undefined "));
    QCOMPARE(alarms->Text5->text(), QString());
    QCOMPARE(alarms->Text4->text(), QStringLiteral("Thu 18:00:00"));

    alarms->Command4->click();
    QCOMPARE(weeklySlot(m_desk->state), EmptySlot);
    QCOMPARE(alarms->Text4->text(), QStringLiteral(" Undefined"));
    QCOMPARE(alarms->Text6->text(), QString());

    // On an empty row Remove rewrites the same texts.
    alarms->Command2->click();
    QCOMPARE(datedSlot(m_desk->state), EmptySlot);
    QCOMPARE(alarms->Text3->text(), QStringLiteral("Undefined "));
    // No box is asked at any point, so Remove never asks for confirmation.
    QVERIFY(m_desk->dialogs.asked.isEmpty());
}

void TestAlarmsWindow::boxesPassFocusOnAndEnterCloses()
{
    QVERIFY(startMainWindow(dataFile(EmptySlot, EmptySlot)));
    QApplication::setActiveWindow(m_main);
    Form5 *alarms = openAlarmsWindow();
    QVERIFY(alarms);
    // Focus is set to Command3 before each click, so finding it on Command1 proves the click into
    // the read-only box moved it there rather than an earlier pass.
    for (QLineEdit *box : {alarms->Text1, alarms->Text2, alarms->Text3, alarms->Text4,
                           alarms->Text5, alarms->Text6}) {
        QVERIFY(box->isReadOnly());
        alarms->Command3->setFocus();
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY2(alarms->Command1->hasFocus(), qPrintable(box->objectName()));
    }
    // Command3 is the default button, which the keypad Enter below uses to close the window.
    QVERIFY(alarms->Command3->isDefault());

    // Enter presses the button that has the focus, and Close when none has it.
    alarms->Command1->setFocus();
    // Return on a focused Command1 opens the add dialog just as a click does.
    QTest::keyClick(alarms->Command1, Qt::Key_Return);
    QPointer<Form6> dialog = alarms->addAlarmDialog();
    QVERIFY(dialog);
    // Command4 dismisses the dialog; whether it is deleted or only hidden, the next check passes.
    dialog->Command4->click();
    QVERIFY(!dialog || !dialog->isVisible());
    alarms->widget()->setFocus();
    // With the client area focused and no button holding focus, keypad Enter presses the default
    // Close, which clears AlarmsOpen and removes the child window.
    QTest::keyClick(alarms->widget(), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!m_desk->state.AlarmsOpen);
    QVERIFY(!m_main->childWindow(ChildWindowKind::Alarms));
}

void TestAlarmsWindow::firingWhileClosedOpensTheWindowAndExitKeepsItOpen()
{
    // Flags "00000" start with the alarms window closed; the dated alarm rings at 10:00:00 that
    // day.
    QVERIFY(startMainWindow(
        dataFile({"10:00:00", "12-24-1998", "Call Anna", "re: lunch"}, EmptySlot, "00000")));
    QVERIFY(!m_desk->state.AlarmsOpen);
    bool openUnderBox = true;
    m_desk->dialogs.answers = {MessageResult::Ok, MessageResult::Ok};
    m_desk->dialogs.whileOpen = [&](const AskedBox &) { openUnderBox = m_desk->state.AlarmsOpen; };

    // Moving the clock to 10:00:00.040 and calling one tick by hand rings the alarm at once,
    // without waiting for the main window's timer.
    m_clock->set(christmasEve(QStringLiteral("10:00:00"), 40));
    m_main->Timer1_Timer();
    QCOMPARE(m_desk->dialogs.asked.size(), 1);
    QCOMPARE(m_desk->dialogs.asked[0].text, QStringLiteral("Call Anna"));
    QCOMPARE(m_desk->dialogs.asked[0].parent, m_main.data());
    QCOMPARE(m_sound->plays, 1);
    // The window appears once the box is dismissed, at its saved place.
    QVERIFY(!openUnderBox);
    auto *alarms = static_cast<Form5 *>(m_main->childWindow(ChildWindowKind::Alarms));
    QVERIFY(alarms);
    QVERIFY(alarms->isVisible());
    // At 15 twips to the pixel, the saved left 120 and top 4500 twips give 8 and 300 pixels.
    QCOMPARE(alarms->pos(), QPoint(8, 300));
    QCOMPARE(alarms->Text3->text(), QStringLiteral("Undefined "));
    QCOMPARE(alarms->Text5->text(), QString());

    // Closing requests exit once and writes the data file: the rung slot is stored empty, and the
    // flags at index 10 now read "00100" because the alarms window stayed open.
    m_main->close();
    QCOMPARE(m_desk->exit.requests, 1);
    const QStringList lines = fileLines(m_desk->state.DataFilePath);
    QCOMPARE(lines.mid(0, 4), (QStringList{"Undefined", "", "", ""}));
    QCOMPARE(lines.value(10), QStringLiteral("00100"));
}

// The start-up checks run inside the splash window's second tick, before the main window
// is shown: the box stands in front of the splash, and the alarms window opens once, ahead
// of the windows that were open at the last exit.
void TestAlarmsWindow::firingAtStartUp()
{
    // Start-up here goes through the splash window rather than startMainWindow, so the file is
    // written and read into the state by hand.
    QFile out(m_desk->state.DataFilePath);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // Flags "11110" reopen four windows; the 09:00:00 alarm shares its second with the clock at
    // 09:00:00.300 and rings with its own message rather than being told as missed.
    out.write(dataFile({"09:00:00", "12-24-1998", "Good morning", ""}, EmptySlot, "11110"));
    out.close();
    Module1::ReadDataFile(m_desk->state);

    QPointer<Form12> splash = new Form12(m_desk->state);
    splash->show();
    bool splashInFront = false;
    // These start on values that fail the checks below, so a callback that never runs cannot pass.
    bool mainShown = true;
    QStringList childrenUnderBox{"not asked"};
    m_desk->dialogs.answers = {MessageResult::Ok};
    m_desk->dialogs.whileOpen = [&](const AskedBox &box) {
        splashInFront = splash && box.parent == splash.data() && splash->isVisible();
        mainShown = splash->mainWindow() && splash->mainWindow()->isVisible();
        childrenUnderBox.clear();
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *main = qobject_cast<MDIForm1 *>(window))
                childrenUnderBox = captions(main->mdiArea());
    };
    // The first tick asks nothing; only the second builds the main window and runs the alarm
    // checks.
    splash->Timer1_Timer();
    QVERIFY(m_desk->dialogs.asked.isEmpty());
    splash->Timer1_Timer();
    m_main = splash->mainWindow();
    QVERIFY(m_main);

    QCOMPARE(m_desk->dialogs.asked.size(), 1);
    QCOMPARE(m_desk->dialogs.asked[0].text, QStringLiteral("Good morning"));
    QVERIFY(splashInFront);
    QVERIFY(!mainShown);
    QCOMPARE(childrenUnderBox, QStringList{});
    // After the box the alarms window is first in creation order, ahead of the windows the flags
    // reopened.
    QCOMPARE(captions(m_main->mdiArea()),
             (QStringList{"Alarms", "Notes", "Calculator", "Calendar"}));
    QCOMPARE(datedSlot(m_desk->state), EmptySlot);
    auto *alarms = static_cast<Form5 *>(m_main->childWindow(ChildWindowKind::Alarms));
    QCOMPARE(alarms->Text3->text(), QStringLiteral("Undefined "));
    QVERIFY(m_main->isVisible());
}

void TestAlarmsWindow::firingRestoresMinimisedWindow_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::newRow("normal before minimising") << false;
    QTest::newRow("maximised before minimising") << true;
}

void TestAlarmsWindow::firingRestoresMinimisedWindow()
{
    QFETCH(bool, maximised);
    // 24 December 1998 is a Thursday, so this weekly 10:00:00 alarm rings at the tick below.
    QVERIFY(startMainWindow(dataFile(EmptySlot, {"10:00:00", "Thursday", "Tea", ""}, "00100")));
    if (maximised)
        m_main->showMaximized();
    m_main->showMinimized();
    // Minimising goes through the window system, so the state is polled until it shows.
    QTRY_VERIFY(m_main->isMinimized());
    Qt::WindowStates underBox;
    m_desk->dialogs.answers = {MessageResult::Ok};
    m_desk->dialogs.whileOpen = [&](const AskedBox &) { underBox = m_main->windowState(); };

    m_clock->set(christmasEve(QStringLiteral("10:00:00"), 40));
    m_main->Timer1_Timer();
    QCOMPARE(m_desk->dialogs.asked.size(), 1);
    // Under the box the window is no longer minimised, and it is maximised only if it was before
    // minimising.
    QVERIFY(!(underBox & Qt::WindowMinimized));
    QCOMPARE(bool(underBox & Qt::WindowMaximized), maximised);
    // A weekly alarm that has rung is emptied, just as a dated one is.
    QCOMPARE(weeklySlot(m_desk->state), EmptySlot);
}

// The main window's own timer drives this test: while the first alarm's box is open the
// clock moves on, the side panel must follow, and the weekly alarm of that next second
// fires from the tick that runs under the box.
void TestAlarmsWindow::clockGoesOnWhileAlarmBoxIsOpen()
{
    // The dated alarm rings at 09:00:01 and the weekly one a second later on this Thursday; the
    // side panel shows the clock's 09:00:00 at start.
    QVERIFY(startMainWindow(dataFile({"09:00:01", "12-24-1998", "First", ""},
                                     {"09:00:02", "Thursday", "Second", ""}, "00100")));
    QCOMPARE(m_main->Picture1->Text1->text(), QStringLiteral("09:00:00"));
    QStringList panelUnderFirstBox;
    m_desk->dialogs.answers = {MessageResult::Ok, MessageResult::Ok};
    // Only the first box moves the clock, twice, waiting each time for the panel, so the main
    // window's timer must keep ticking while that box is modal.
    m_desk->dialogs.whileOpen = [&](const AskedBox &box) {
        if (box.text != QStringLiteral("First"))
            return;
        // From 09:00:01.300 to 09:00:02.300; the tick that shows 09:00:02 also rings the weekly
        // alarm, whose box opens over the first.
        m_clock->advanceMs(1000);
        QTRY_COMPARE_WITH_TIMEOUT(m_main->Picture1->Text1->text(), QStringLiteral("09:00:02"),
                                  3000);
        panelUnderFirstBox << m_main->Picture1->Text1->text();
        m_clock->advanceMs(1000);
        QTRY_COMPARE_WITH_TIMEOUT(m_main->Picture1->Text1->text(), QStringLiteral("09:00:03"),
                                  3000);
        panelUnderFirstBox << m_main->Picture1->Text1->text();
    };
    // From 09:00:00.300 to 09:00:01.300; the main window's own timer then rings the dated alarm,
    // and the timeout leaves room for both boxes.
    m_clock->advanceMs(1000);
    QTRY_COMPARE_WITH_TIMEOUT(m_desk->dialogs.asked.size(), 2, 8000);
    QCOMPARE(panelUnderFirstBox, (QStringList{"09:00:02", "09:00:03"}));
    QCOMPARE(m_desk->dialogs.asked[1].text, QStringLiteral("Second"));
    QCOMPARE(datedSlot(m_desk->state), EmptySlot);
    QCOMPARE(weeklySlot(m_desk->state), EmptySlot);
    // Waiting past another tick shows that the emptied slots do not ring again.
    QTest::qWait(1200);
    QCOMPARE(m_desk->dialogs.asked.size(), 2);
}

// A dated alarm whose moment passed while the suite was closed (or killed under its box) is
// told in a box of its own once the main window is seen; a weekly one waits for its next
// week without a word.
void TestAlarmsWindow::missedAtStartUpToldOnceTheWindowIsShown()
{
    const QStringList weekly = {"08:00:00", "Thursday", "Tea", ""};
    // The dated alarm passed four days before; the weekly one passed at 08:00 this Thursday and is
    // kept for next week without a box.
    QVERIFY(startMainWindow(dataFile({"23:00:00", "12-20-1998", "Call Anna", ""}, weekly)));
    QVERIFY(m_desk->dialogs.asked.isEmpty());
    bool shownUnderBox = false;
    m_desk->dialogs.answers = {MessageResult::Ok};
    m_desk->dialogs.whileOpen = [&](const AskedBox &) { shownUnderBox = m_main->isVisible(); };

    // The box comes from the event loop once the window is shown, so its arrival is polled rather
    // than expected at once.
    QTRY_COMPARE(m_desk->dialogs.asked.size(), 1);
    const AskedBox box = m_desk->dialogs.asked[0];
    // A missed text is "Alarm missed: ", the date and time, a line break, then the message.
    QCOMPARE(box.text, QStringLiteral("Alarm missed: 12-20-1998 23:00:00\nCall Anna"));
    QCOMPARE(box.title, QStringLiteral("Horalune"));
    QCOMPARE(box.icon, MessageIcon::Information);
    QCOMPARE(box.buttons, MessageButtons::Ok);
    QCOMPARE(box.parent, m_main.data());
    QVERIFY(shownUnderBox);
    // A missed alarm plays no sound.
    QCOMPARE(m_sound->plays, 0);
    QCOMPARE(datedSlot(m_desk->state), EmptySlot);
    QCOMPARE(weeklySlot(m_desk->state), weekly);

    // A further second and tick ask nothing more.
    m_clock->advanceMs(1000);
    m_main->Timer1_Timer();
    QCOMPARE(m_desk->dialogs.asked.size(), 1);
}

// Each missed alarm's box has a desktop notification beside it, at normal urgency, withdrawn
// when the box is dismissed; activating it brings the suite forward.
void TestAlarmsWindow::missedAlarmsStandOnTheDesktopWhileTheirBoxes()
{
    // At 11:00:05.040 both the 10:00:00 dated and 10:30:00 weekly alarms have passed without a
    // tick, so one tick tells both.
    QVERIFY(startMainWindow(dataFile({"10:00:00", "12-24-1998", "Call Anna", ""},
                                     {"10:30:00", "Thursday", "Tea", ""})));
    QStringList standingUnderBoxes;
    m_desk->dialogs.answers = {MessageResult::Ok, MessageResult::Ok};
    // Under each box this records how many notifications stand and the latest text, checks the
    // latest matches the box, then minimises the main window and activates the notification to see
    // the window restored.
    m_desk->dialogs.whileOpen = [&](const AskedBox &box) {
        standingUnderBoxes << QStringLiteral("%1 shown, %2 withdrawn: %3")
                                  .arg(m_notifier->shown.size())
                                  .arg(m_notifier->withdrawn.size())
                                  .arg(m_notifier->shown.value(m_notifier->shown.size() - 1));
        QCOMPARE(m_notifier->shown.last(), box.text);
        m_main->showMinimized();
        QVERIFY(m_notifier->activate(m_notifier->last()));
        QVERIFY(!m_main->isMinimized());
    };

    m_clock->set(christmasEve(QStringLiteral("11:00:05"), 40));
    m_main->Timer1_Timer();
    // The weekly alarm is told first, and the first notification is withdrawn before the second
    // box opens, so each box has its own.
    QCOMPARE(standingUnderBoxes,
             (QStringList{"1 shown, 0 withdrawn: Alarm missed: Thursday 10:30:00\nTea",
                          "2 shown, 1 withdrawn: Alarm missed: 12-24-1998 10:00:00\nCall Anna"}));
    // Tickets 1 and 2 are withdrawn in the order they were shown.
    QCOMPARE(m_notifier->withdrawn, (QList<DesktopNotifier::Ticket>{1, 2}));
    QCOMPARE(m_notifier->urgencies,
             (QList<DesktopNotifier::Urgency>{DesktopNotifier::Urgency::Normal,
                                              DesktopNotifier::Urgency::Normal}));
}

// The machine slept from 09:00 to 11:00 past both alarms. The boxes come after the tick's
// checks and expiry: the dated slot is already empty under the first.
void TestAlarmsWindow::missedWhileRunningToldAfterTheTicksChecks()
{
    const QStringList weekly = {"10:30:00", "Thursday", "Tea", ""};
    QVERIFY(startMainWindow(dataFile({"10:00:00", "12-24-1998", "Call Anna", ""}, weekly)));
    QStringList datedUnderFirstBox;
    m_desk->dialogs.answers = {MessageResult::Ok, MessageResult::Ok};
    m_desk->dialogs.whileOpen = [&](const AskedBox &) {
        if (datedUnderFirstBox.isEmpty())
            datedUnderFirstBox = datedSlot(m_desk->state);
    };

    m_clock->set(christmasEve(QStringLiteral("11:00:05"), 40));
    m_main->Timer1_Timer();
    QCOMPARE(m_desk->dialogs.asked.size(), 2);
    // Weekly before dated here too, with the weekday or the date placed before the time.
    QCOMPARE(m_desk->dialogs.asked[0].text, QStringLiteral("Alarm missed: Thursday 10:30:00\nTea"));
    QCOMPARE(m_desk->dialogs.asked[1].text,
             QStringLiteral("Alarm missed: 12-24-1998 10:00:00\nCall Anna"));
    for (const AskedBox &box : m_desk->dialogs.asked)
        QCOMPARE(box.parent, m_main.data());
    QCOMPARE(datedUnderFirstBox, EmptySlot);
    QCOMPARE(m_sound->plays, 0);
    // A missed weekly alarm keeps its slot for next week, while the dated slot is emptied.
    QCOMPARE(weeklySlot(m_desk->state), weekly);

    m_clock->advanceMs(1000);
    m_main->Timer1_Timer();
    QCOMPARE(m_desk->dialogs.asked.size(), 2);
}

void TestAlarmsWindow::dialogOpensWithInitialTexts()
{
    QVERIFY(startMainWindow(dataFile(EmptySlot, EmptySlot)));
    Form6 *dialog = openDialog();
    QVERIFY(dialog);
    auto *alarms = static_cast<Form5 *>(m_main->childWindow(ChildWindowKind::Alarms));
    // While the dialog is open the alarms window is disabled and the dialog is the active
    // sub-window.
    QVERIFY(!alarms->isEnabled());
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Add alarm"));
    // The designed 4485 x 4110 twips, grown where the font's texts need more; fixed.
    QVERIFY2(dialog->width() >= 299 && dialog->height() >= 274,
             qPrintable(QStringLiteral("%1 x %2").arg(dialog->width()).arg(dialog->height())));
    // 4485 and 4110 twips at 15 to the pixel are the 299 and 274 pixel floors checked above.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    // The dated page (Option1, Frame1) is chosen at opening, with its Done button Command1 as
    // default.
    QVERIFY(dialog->Option1->isChecked());
    QVERIFY(dialog->Frame1->isVisible());
    QVERIFY(!dialog->Frame2->isVisible());
    QVERIFY(dialog->Command1->isDefault());
    QCOMPARE((QStringList{dialog->Text1->text(), dialog->Text2->text(), dialog->Text3->text(),
                          dialog->Text4->text()}),
             (QStringList{"00:00:00", "00-00-0000", "Write your message here.",
                          "Write a small comment here."}));
    QCOMPARE((QStringList{dialog->Text5->text(), dialog->Combo1->currentText(),
                          dialog->Text6->text(), dialog->Text7->text()}),
             (QStringList{"00:00:00", "Monday", "Write your message here.",
                          "Write a small comment here."}));
    // The texts are wider than their boxes; the boxes the user is not in show their start.
    for (QLineEdit *box :
         {dialog->Text2, dialog->Text3, dialog->Text4, dialog->Text6, dialog->Text7})
        QCOMPARE(box->cursorPosition(), 0);
    QVERIFY(!dialog->Combo1->isEditable());
    // Seven fixed weekday items, Monday at index 0 through Sunday at index 6.
    QCOMPARE(dialog->Combo1->count(), 7);
    QCOMPARE(dialog->Combo1->itemText(6), QStringLiteral("Sunday"));

    // Switching pages moves the default button to that page's Done, Command2 for the weekly page,
    // and back again.
    QTest::mouseClick(dialog->Option2, Qt::LeftButton);
    QVERIFY(!dialog->Frame1->isVisible());
    QVERIFY(dialog->Frame2->isVisible());
    QVERIFY(dialog->Command2->isDefault());
    QVERIFY(!dialog->Command1->isDefault());
    QTest::mouseClick(dialog->Option1, Qt::LeftButton);
    QVERIFY(dialog->Frame1->isVisible());
    QVERIFY(dialog->Command1->isDefault());
}

void TestAlarmsWindow::dialogFillsFromSlots_data()
{
    QTest::addColumn<QStringList>("dated");
    QTest::addColumn<QStringList>("weekly");
    QTest::addColumn<QStringList>("datedPage");  // Text1 to Text4
    QTest::addColumn<QStringList>("weeklyPage"); // Text5, the list's choice, Text6, Text7
    const QStringList datedStart = {"00:00:00", "00-00-0000", "Write your message here.",
                                    "Write a small comment here."};
    const QStringList weeklyStart = {"00:00:00", "Monday", "Write your message here.",
                                     "Write a small comment here."};
    // Each row gives the slot texts and the four texts each page must show; an empty slot leaves
    // its page on the start texts.
    QTest::newRow("both set, weekly on Saturday")
        << QStringList{"08:30:00", "12-31-1998", "Wake", "early"}
        << QStringList{"18:00:00", "Saturday", "Bins", "green"}
        << QStringList{"08:30:00", "12-31-1998", "Wake", "early"}
        << QStringList{"18:00:00", "Saturday", "Bins", "green"};
    QTest::newRow("only weekly set, Sunday by its two letters")
        << EmptySlot << QStringList{"07:00:00", "Su", "m", "c"} << datedStart
        << QStringList{"07:00:00", "Sunday", "m", "c"};
    // A weekday not matched as written, here in lower case, leaves the list on its first item,
    // Monday.
    QTest::newRow("weekday in other letters picks nothing")
        << EmptySlot << QStringList{"07:00:00", "saturday", "m", "c"} << datedStart
        << QStringList{"07:00:00", "Monday", "m", "c"};
    // The time box takes at most eight characters of the nine.
    QTest::newRow("sentinel in other letters counts as set")
        << QStringList{"UNDEFINED", "", "msg", ""} << EmptySlot
        << QStringList{"UNDEFINE", "", "msg", ""} << weeklyStart;
    // Empty texts are not the "Undefined" word either, so both pages fill with empty boxes and the
    // list stays on Monday.
    QTest::newRow("empty time texts fill empty boxes")
        << QStringList{"", "", "", ""} << QStringList{"", "", "", ""} << QStringList{"", "", "", ""}
        << QStringList{"", "Monday", "", ""};
}

void TestAlarmsWindow::dialogFillsFromSlots()
{
    QFETCH(QStringList, dated);
    QFETCH(QStringList, weekly);
    QFETCH(QStringList, datedPage);
    QFETCH(QStringList, weeklyPage);
    QVERIFY(startMainWindow(dataFile(EmptySlot, EmptySlot)));
    // Set after start-up, so that its checks cannot empty what the dialog should show.
    m_desk->state.DefinedAlarm = {dated[0], dated[1], dated[2], dated[3]};
    m_desk->state.WeeklyAlarm = {weekly[0], weekly[1], weekly[2], weekly[3]};
    Form6 *dialog = openDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->Frame1->isVisible());
    QCOMPARE((QStringList{dialog->Text1->text(), dialog->Text2->text(), dialog->Text3->text(),
                          dialog->Text4->text()}),
             datedPage);
    QCOMPARE((QStringList{dialog->Text5->text(), dialog->Combo1->currentText(),
                          dialog->Text6->text(), dialog->Text7->text()}),
             weeklyPage);
}

void TestAlarmsWindow::dialogDoneStoresItsPage_data()
{
    QTest::addColumn<bool>("weeklyPage");
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("dated page, Done") << false << false;
    QTest::newRow("dated page, Enter in a box") << false << true;
    QTest::newRow("weekly page, Done") << true << false;
    QTest::newRow("weekly page, Enter in a box") << true << true;
}

void TestAlarmsWindow::dialogDoneStoresItsPage()
{
    QFETCH(bool, weeklyPage);
    QFETCH(bool, byEnter);
    // The dated alarm on 2 January 1999 is still ahead, so both slots survive start-up and the
    // untouched one must stay as written.
    const QStringList dated = {"07:00:00", "01-02-1999", "old dated", "d"};
    const QStringList weekly = {"06:00:00", "Monday", "old weekly", "w"};
    QVERIFY(startMainWindow(dataFile(dated, weekly)));
    QApplication::setActiveWindow(m_main);
    QPointer<Form6> dialog = openDialog();
    QVERIFY(dialog);
    auto *alarms = static_cast<Form5 *>(m_main->childWindow(ChildWindowKind::Alarms));

    QLineEdit *typedInto = nullptr;
    if (weeklyPage) {
        QTest::mouseClick(dialog->Option2, Qt::LeftButton);
        dialog->Text5->setText(QStringLiteral("08:00:00"));
        // Index 3 counts from Monday at 0, so Thursday is stored.
        dialog->Combo1->setCurrentIndex(3);
        dialog->Text6->setText(QStringLiteral("Choir"));
        // An empty comment is stored empty, leaving Text6 empty in the row.
        dialog->Text7->setText(QString());
        typedInto = dialog->Text6;
    } else {
        dialog->Text1->setText(QStringLiteral("18:45:00"));
        dialog->Text2->setText(QStringLiteral("12-31-1998"));
        dialog->Text3->setText(QStringLiteral("Fireworks"));
        dialog->Text4->setText(QStringLiteral("bring coats"));
        typedInto = dialog->Text3;
    }
    if (byEnter) {
        typedInto->setFocus();
        // Return in a text box acts as Done for that page.
        QTest::keyClick(typedInto, Qt::Key_Return);
    } else {
        (weeklyPage ? dialog->Command2 : dialog->Command1)->click();
    }

    // Done deletes the dialog, and the guarded pointer reads null once that has happened.
    QTRY_VERIFY(!dialog);
    if (weeklyPage) {
        QCOMPARE(weeklySlot(m_desk->state), (QStringList{"08:00:00", "Thursday", "Choir", ""}));
        QCOMPARE(datedSlot(m_desk->state), dated);
        QCOMPARE(alarms->Text4->text(), QStringLiteral("Thu 08:00:00"));
        QCOMPARE(alarms->Text6->text(), QString());
    } else {
        QCOMPARE(datedSlot(m_desk->state),
                 (QStringList{"18:45:00", "12-31-1998", "Fireworks", "bring coats"}));
        QCOMPARE(weeklySlot(m_desk->state), weekly);
        QCOMPARE(alarms->Text3->text(), QStringLiteral("18:45:00 12-31-1998"));
        QCOMPARE(alarms->Text5->text(), QStringLiteral("bring coats"));
    }
    // Closing the dialog enables the alarms window again and makes it the active sub-window.
    QVERIFY(alarms->isEnabled());
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), alarms);
}

void TestAlarmsWindow::dialogRefusesAlarmsThatCannotRing_data()
{
    // On Christmas Eve 1998 at 09:00:00.300. The message names the form the box expects.
    QTest::addColumn<bool>("weeklyPage");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("named");
    const QString time = QStringLiteral("hh:mm:ss on a 24-hour clock");
    const QString date = QStringLiteral("mm-dd-yyyy");
    const QString passed = QStringLiteral("already passed");
    // Each row names the box that gets focus and a phrase the refusal must contain. A bad time is
    // named before a bad date, and a passed moment names the time box when the date is today but
    // the date box when the day itself has gone.
    QTest::newRow("hour without its leading zero") << false << "8:00:00"
                                                   << "12-31-1998"
                                                   << "Text1" << time;
    QTest::newRow("no seconds") << false << "08:00"
                                << "12-31-1998"
                                << "Text1" << time;
    QTest::newRow("hour 24") << false << "24:00:00"
                             << "12-31-1998"
                             << "Text1" << time;
    QTest::newRow("minute 60") << false << "08:60:00"
                               << "12-31-1998"
                               << "Text1" << time;
    QTest::newRow("time with dots") << false << "08.00.00"
                                    << "12-31-1998"
                                    << "Text1" << time;
    QTest::newRow("a bad time is named before a bad date") << false << "8:00"
                                                           << "12/24/2026"
                                                           << "Text1" << time;
    QTest::newRow("date with slashes") << false << "08:00:00"
                                       << "12/24/2026"
                                       << "Text2" << date;
    QTest::newRow("day before month") << false << "08:00:00"
                                      << "24-12-2026"
                                      << "Text2" << date;
    QTest::newRow("the 30th of February") << false << "08:00:00"
                                          << "02-30-2027"
                                          << "Text2" << date;
    QTest::newRow("the date the box starts with") << false << "08:00:00"
                                                  << "00-00-0000"
                                                  << "Text2" << date;
    // 08:59:59 and 09:00:00 both fall before 09:00:00.300, so both are passed; 09:00:01 would be
    // accepted.
    QTest::newRow("earlier today") << false << "08:59:59"
                                   << "12-24-1998"
                                   << "Text1" << passed;
    QTest::newRow("this very second") << false << "09:00:00"
                                      << "12-24-1998"
                                      << "Text1" << passed;
    QTest::newRow("a day gone by, later in the day") << false << "10:00:00"
                                                     << "12-23-1998"
                                                     << "Text2" << passed;
    QTest::newRow("weekly, hour without its leading zero")
        << true << "8:00:00" << QString() << "Text5" << time;
    QTest::newRow("weekly, hour 25") << true << "25:00:00" << QString() << "Text5" << time;
}

void TestAlarmsWindow::dialogRefusesAlarmsThatCannotRing()
{
    QFETCH(bool, weeklyPage);
    QFETCH(QString, time);
    QFETCH(QString, date);
    QFETCH(QString, box);
    QFETCH(QString, named);
    QVERIFY(startMainWindow(dataFile(EmptySlot, EmptySlot)));
    QApplication::setActiveWindow(m_main);
    QPointer<Form6> dialog = openDialog();
    QVERIFY(dialog);
    if (weeklyPage) {
        QTest::mouseClick(dialog->Option2, Qt::LeftButton);
        dialog->Text5->setText(time);
    } else {
        dialog->Text1->setText(time);
        dialog->Text2->setText(date);
    }
    // One answer dismisses the refusal box.
    m_desk->dialogs.answers = {MessageResult::Ok};
    (weeklyPage ? dialog->Command2 : dialog->Command1)->click();

    QCOMPARE(m_desk->dialogs.asked.size(), 1);
    const AskedBox &asked = m_desk->dialogs.asked.first();
    QVERIFY2(asked.text.contains(named), qPrintable(asked.text));
    QCOMPARE(asked.title, QStringLiteral("Add alarm"));
    QCOMPARE(asked.icon, MessageIcon::Exclamation);
    QCOMPARE(asked.buttons, MessageButtons::Ok);
    QCOMPARE(datedSlot(m_desk->state), EmptySlot);
    QCOMPARE(weeklySlot(m_desk->state), EmptySlot);
    // A refusal stores nothing and keeps the dialog open, with the named box focused and its whole
    // text selected; the selection is polled because it may follow the focus change.
    QVERIFY(dialog && dialog->isVisible());
    auto *selected = dialog->findChild<QLineEdit *>(box);
    QVERIFY(selected->hasFocus());
    QTRY_COMPARE(selected->selectedText(), selected->text());
}

void TestAlarmsWindow::dialogCancelAndEscapeStoreNothing_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Escape in a box") << true;
}

void TestAlarmsWindow::dialogCancelAndEscapeStoreNothing()
{
    QFETCH(bool, byEscape);
    QVERIFY(startMainWindow(dataFile(EmptySlot, EmptySlot)));
    QApplication::setActiveWindow(m_main);
    QPointer<Form6> dialog = openDialog();
    QVERIFY(dialog);
    auto *alarms = static_cast<Form5 *>(m_main->childWindow(ChildWindowKind::Alarms));
    // Texts are typed on both pages, so neither page may be stored.
    dialog->Text1->setText(QStringLiteral("10:00:00"));
    QTest::mouseClick(dialog->Option2, Qt::LeftButton);
    dialog->Text5->setText(QStringLiteral("11:00:00"));
    if (byEscape) {
        dialog->Text5->setFocus();
        // Escape in a box acts as Cancel.
        QTest::keyClick(dialog->Text5, Qt::Key_Escape);
    } else {
        dialog->Command4->click();
    }
    QTRY_VERIFY(!dialog);
    QCOMPARE(datedSlot(m_desk->state), EmptySlot);
    QCOMPARE(weeklySlot(m_desk->state), EmptySlot);
    QVERIFY(alarms->isEnabled());
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), alarms);
}

// With every window open the area has no free room left, and a dialog placed where the
// least overlaps are would stand partly beyond the area's edge, its buttons out of sight.
void TestAlarmsWindow::dialogOpensInsideTheArea_data()
{
    QTest::addColumn<QSize>("mainSize");
    QTest::addRow("area larger than the dialog") << QSize(800, 600);
    QTest::addRow("area smaller than the dialog") << QSize(320, 240);
}

void TestAlarmsWindow::dialogOpensInsideTheArea()
{
    QFETCH(QSize, mainSize);
    // Flags "11111" open every window, leaving no free room in the area.
    QVERIFY(startMainWindow(dataFile(EmptySlot, EmptySlot, "11111")));
    m_main->resize(mainSize);
    Form6 *dialog = openDialog();
    QVERIFY(dialog);

    const QRect view = m_main->mdiArea()->viewport()->rect();
    const QRect frame = dialog->geometry();
    // When the viewport can hold the dialog it must lie fully inside and be centred across within
    // a pixel; when it cannot, the dialog starts at the top-left corner.
    if (view.width() >= frame.width() && view.height() >= frame.height()) {
        QVERIFY2(view.contains(frame), qPrintable(QStringLiteral("%1,%2 %3 x %4 in %5 x %6")
                                                      .arg(frame.x())
                                                      .arg(frame.y())
                                                      .arg(frame.width())
                                                      .arg(frame.height())
                                                      .arg(view.width())
                                                      .arg(view.height())));
        QVERIFY(qAbs(frame.center().x() - view.center().x()) <= 1);
    } else {
        QCOMPARE(frame.topLeft(), QPoint(0, 0));
    }
}

void TestAlarmsWindow::dialogTodayLimitsAndSelection()
{
    QVERIFY(startMainWindow(dataFile(EmptySlot, EmptySlot)));
    QApplication::setActiveWindow(m_main);
    Form6 *dialog = openDialog();
    QVERIFY(dialog);

    // The clock moves after the dialog opened, so Today reads the clock at the click, not at
    // opening.
    m_clock->set(QDateTime(QDate(1998, 12, 12), QTime(23, 0)));
    dialog->Text1->setText(QStringLiteral("12:34:56"));
    // Command3 fills only the date box, in mm-dd-yyyy, and leaves the typed time alone.
    QTest::mouseClick(dialog->Command3, Qt::LeftButton);
    QCOMPARE(dialog->Text2->text(), QStringLiteral("12-12-1998"));
    QCOMPARE(dialog->Text1->text(), QStringLiteral("12:34:56"));

    // Lengths allow eight characters for hh:mm:ss and ten for mm-dd-yyyy.
    QCOMPARE(dialog->Text1->maxLength(), 8);
    QCOMPARE(dialog->Text2->maxLength(), 10);
    QCOMPARE(dialog->Text5->maxLength(), 8);
    dialog->Text1->clear();
    // Of nine typed characters only the first eight are kept.
    QTest::keyClicks(dialog->Text1, QStringLiteral("123456789"));
    QCOMPARE(dialog->Text1->text(), QStringLiteral("12345678"));

    // Focus by a click selects the whole text, so that typing replaces it.
    QTest::mouseClick(dialog->Text3, Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_COMPARE(dialog->Text3->selectedText(), QStringLiteral("Write your message here."));
    QTest::keyClicks(dialog->Text3, QStringLiteral("Hi"));
    QCOMPARE(dialog->Text3->text(), QStringLiteral("Hi"));
    // Focus given by code selects the whole text just as a click does.
    dialog->Text4->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(dialog->Text4->selectedText(), QStringLiteral("Write a small comment here."));
}

// An alarm that fires while the dialog is open rewrites the alarms window's row behind it;
// the dialog keeps what it was opened with, which Done no longer stores, its moment gone,
// until the user gives it a later one.
void TestAlarmsWindow::alarmFiringUnderDialogRefreshesRowsOnly()
{
    const QStringList dated = {"10:00:00", "12-24-1998", "Meeting", "room 4"};
    // The dated alarm is at 10:00:00 today, still ahead of the clock, so it survives start-up.
    QVERIFY(startMainWindow(dataFile(dated, EmptySlot)));
    QPointer<Form6> dialog = openDialog();
    QVERIFY(dialog);
    auto *alarms = static_cast<Form5 *>(m_main->childWindow(ChildWindowKind::Alarms));
    QCOMPARE(alarms->Text3->text(), QStringLiteral("10:00:00 12-24-1998"));

    m_desk->dialogs.answers = {MessageResult::Ok};
    m_clock->set(christmasEve(QStringLiteral("10:00:00"), 40));
    // The alarm rings while the dialog is open: the row behind is emptied, the alarms window stays
    // disabled and the dialog keeps its texts.
    m_main->Timer1_Timer();
    QCOMPARE(m_desk->dialogs.asked.size(), 1);
    QCOMPARE(alarms->Text3->text(), QStringLiteral("Undefined "));
    QCOMPARE(alarms->Text5->text(), QString());
    QVERIFY(!alarms->isEnabled());
    QVERIFY(dialog);
    QCOMPARE((QStringList{dialog->Text1->text(), dialog->Text2->text(), dialog->Text3->text(),
                          dialog->Text4->text()}),
             dated);

    m_desk->dialogs.answers = {MessageResult::Ok};
    // Done with the old moment, now 40 ms past, is refused as passed and stores nothing.
    dialog->Command1->click();
    QCOMPARE(m_desk->dialogs.asked.size(), 2);
    QVERIFY(m_desk->dialogs.asked.last().text.contains(QStringLiteral("passed")));
    QCOMPARE(datedSlot(m_desk->state), EmptySlot);
    QVERIFY(dialog);

    // Only the time changes; date, message and comment are stored as the dialog still shows them.
    dialog->Text1->setText(QStringLiteral("10:30:00"));
    dialog->Command1->click();
    QCOMPARE(datedSlot(m_desk->state),
             (QStringList{"10:30:00", "12-24-1998", "Meeting", "room 4"}));
    QCOMPARE(alarms->Text3->text(), QStringLiteral("10:30:00 12-24-1998"));
}

void TestAlarmsWindow::controlsHaveAccessibleNames()
{
    QVERIFY(startMainWindow(
        dataFile({"08:30:00", "12-31-1998", "m", "note"}, {"18:00:00", "Friday", "m", "x"})));
    Form6 *dialog = openDialog();
    QVERIFY(dialog);
    auto *alarms = static_cast<Form5 *>(m_main->childWindow(ChildWindowKind::Alarms));
    // The controls are the children of the two client areas and of the dialog's frames.
    QList<QWidget *> controls;
    // Direct children only, so controls inside the frames are reached through their frame rather
    // than twice.
    for (QWidget *area :
         {alarms->widget(), dialog->widget(), static_cast<QWidget *>(dialog->Frame1),
          static_cast<QWidget *>(dialog->Frame2)})
        controls += area->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // The fixed count fails when a control is added or removed, so every control stays covered by
    // the name check.
    QCOMPARE(controls.size(), 13 + 24);
    for (QWidget *control : controls) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible);
        // The object name in the failure message shows which control lacks a name.
        QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
    }
    // The rows also expose their shown text as their accessible value, such as "Fri 18:00:00" for
    // a Friday alarm.
    for (QLineEdit *row : {alarms->Text3, alarms->Text4, alarms->Text5, alarms->Text6}) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(row);
        QCOMPARE(accessible->text(QAccessible::Value), row->text());
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(alarms->Text4)->text(QAccessible::Value),
             QStringLiteral("Fri 18:00:00"));
}

// Every text of the two windows shows whole in the toolkit's own font, the rows with
// well-formed alarms and the dialog with its initial texts.
void TestAlarmsWindow::textsFitTheirControls_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    // One row per window and control, each found by its object name.
    for (const char *control : {"Label1", "Label2", "Label3", "Text1", "Text2", "Text3", "Text4",
                                "Command1", "Command2", "Command3", "Command4"})
        QTest::addRow("Form5 %s", control) << "Form5" << control;
    for (const char *control :
         {"Option1", "Option2", "Label1", "Text1",    "Label8",   "Text2",   "Command3", "Label2",
          "Text3",   "Label3",  "Text4",  "Command1", "Label4",   "Text5",   "Label5",   "Combo1",
          "Label6",  "Text6",   "Label7", "Text7",    "Command2", "Command4"})
        QTest::addRow("Form6 %s", control) << "Form6" << control;
}

void TestAlarmsWindow::textsFitTheirControls()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QVERIFY(startMainWindow(dataFile(EmptySlot, EmptySlot)));
    Form6 *dialog = openDialog();
    QVERIFY(dialog);
    // Slots are set after the dialog opens and the rows redrawn, so the rows hold well-formed
    // alarms while the dialog keeps its start texts.
    m_desk->state.DefinedAlarm = {"08:30:00", "12-24-1998", "m", ""};
    m_desk->state.WeeklyAlarm = {"18:00:00", "Wednesday", "m", ""};
    m_main->Define();
    m_main->Week();

    // Form6 is a sub-window itself; the alarms window is looked up by kind.
    QMdiSubWindow *form = window == QLatin1String("Form6")
                              ? static_cast<QMdiSubWindow *>(dialog)
                              : m_main->childWindow(ChildWindowKind::Alarms);
    auto *widget = form->findChild<QWidget *>(control);
    QVERIFY(widget);
    // An empty result means the text shows whole; otherwise the returned message is what the
    // failure prints.
    const QString fault = TextRoom::fault(widget, form->widget());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(TestAlarmsWindow)
#include "tst_alarmswindow.moc"
