/*
 * Checks how the main window handles its child windows: maximised and minimised children, windows
 * moved out of sight, saved frames, the main window's fit on the screen, tiling and cascading,
 * access keys and tab order. Each test starts a main window over a desk file built by
 * `startMainWindow` or `startMainWindowOver` and drives it through its public handlers, for
 * example `OpenChildWindow`, `Timer1_Timer` and the menu `_Click` slots. A `TestDesk` built afresh
 * in `init` holds the desk state and the scripted dialog answers, and each test reads that state
 * to see what a close or `EndData` saved. The local `open` helper and `CaptionWrites` filter are
 * shared by several tests.
 */
#include "alarms/form5.h"
#include "alarms/form6.h"
#include "app/mdiform1.h"
#include "notes/notestextbox.h"
#include "state/datafile.h"
#include "state/deskstate.h"
#include "support/manualclock.h"
#include "support/testdesk.h"
#include "support/windows.h"
#include "ui/childform.h"
#include "ui/placement.h"

#include <QApplication>
#include <QFile>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// Lets `QFETCH` and `QTest::addColumn` carry `ChildWindowKind` values in data rows.
Q_DECLARE_METATYPE(ChildWindowKind)

namespace {
// A child window to open: one of the five kinds, or the add-alarm dialog, which the alarms
// window's Add/Replace opens.
enum class Opened { Notes, Calculator, Alarms, Calendar, Database, AddAlarm };

// Returns the window that opening `what` brought up, or the add-alarm dialog. For the five window
// kinds it relies on each `Opened` value having the same number as the matching `ChildWindowKind`,
// since the value is passed on as an int and cast back.
ChildForm *open(MDIForm1 *main, Opened what)
{
    // The add-alarm dialog has no menu index of its own, so it is reached through the alarms
    // window.
    if (what != Opened::AddAlarm) {
        main->OpenChildWindow(int(what));
        return main->childWindow(ChildWindowKind(what));
    }
    // `loadChildWindow` gives back the alarms window as a `ChildForm`, and the cast lets the test
    // reach its `Command1` button and its dialog.
    auto *alarms = static_cast<Form5 *>(main->loadChildWindow(ChildWindowKind::Alarms));
    alarms->Command1->click();
    return alarms->addAlarmDialog();
}

// Counts the captions a window is given.
class CaptionWrites : public QObject {
public:
    // Filters the watched window from construction on, so only title changes made after this line
    // are counted.
    explicit CaptionWrites(QWidget *window) { window->installEventFilter(this); }
    // Public so a test can set it back to zero between phases.
    int count = 0;

protected:
    // Counts every title change, whether or not the new text differs, which is what lets the
    // caption test catch writes that repeat the same text.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowTitleChange)
            ++count;
        // Returning false lets the event go on to the window unchanged.
        return false;
    }
};
} // namespace

// Declared after the anonymous namespace because the macro must stand at global scope.
Q_DECLARE_METATYPE(Opened)

// How the child windows behave inside the main window: maximised, minimised, out of sight,
// arranged, and worked from the keyboard.
class TestChildWindows : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void captionWithMaximisedChildIsWrittenOnlyWhenItChanges();
    void openingWhileAnotherIsMaximised_data();
    void openingWhileAnotherIsMaximised();
    void savedPlacementIsTheNormalFrame();
    void minimisedWindowComesBackWhenOpenedAgain_data();
    void minimisedWindowComesBackWhenOpenedAgain();
    void windowOutOfSightComesIntoSightWhenActivated();
    void mainWindowWithinScreen_data();
    void mainWindowWithinScreen();
    void firstRunMainWindowWithinScreen();
    void arrangingTheFirstRunWindowShowsEveryWindow_data();
    void arrangingTheFirstRunWindowShowsEveryWindow();
    void everyMenuEntryHasItsOwnAccessKey();
    void accessKeysChooseOpen_data();
    void accessKeysChooseOpen();
    void tabFollowsReadingOrder_data();
    void tabFollowsReadingOrder();

private:
    // Builds a desk file from `flags` with `deskFile` and starts a main window over the fresh desk
    // state.
    MDIForm1 *startMainWindow(const QByteArray &flags);

    // One directory serves every test of the object. Each test gets a new desk in it.
    QTemporaryDir m_dir;
    // Optional so `init` can build a new desk for each test and `cleanup` can destroy it before
    // the next.
    std::optional<TestDesk> m_desk;
};

void TestChildWindows::init()
{
    QVERIFY(m_dir.isValid());
    m_desk.emplace(m_dir.path());
}

void TestChildWindows::cleanup()
{
    m_desk.reset();
}

MDIForm1 *TestChildWindows::startMainWindow(const QByteArray &flags)
{
    return startMainWindowOver(m_desk->state, deskFile(flags));
}

// The clock starts at 00:11:49, and four one-second ticks bring it to 00:11:53. That is the time
// the maximised main window's caption shows below.
void TestChildWindows::captionWithMaximisedChildIsWrittenOnlyWhenItChanges()
{
    ManualClock clock(QDateTime(QDate(1998, 12, 12), QTime(0, 11, 49)));
    MDIForm1 *main = startMainWindow("00100");
    QVERIFY(main);
    main->childWindow(ChildWindowKind::Alarms)->showMaximized();
    QCOMPARE(main->windowTitle(), QStringLiteral("Horalune! - [Alarms]"));

    // Starts counting only after the maximised child has set its caption, so the count covers
    // ticks alone.
    CaptionWrites writes(main);
    for (int second = 0; second < 4; ++second) {
        clock.advanceMs(1000);
        main->Timer1_Timer();
    }
    QCOMPARE(writes.count, 0);
    QCOMPARE(main->windowTitle(), QStringLiteral("Horalune! - [Alarms]"));

    // A maximised main window's own part counts the seconds, the child's caption after it.
    main->setWindowState(Qt::WindowMaximized);
    QCOMPARE(main->windowTitle(),
             QStringLiteral("Horalune  Saturday the 12th of December 1998  00:11:53 - [Alarms]"));
    // Reset so the tick that follows is counted alone. With the clock not moved, it must write
    // nothing.
    writes.count = 0;
    main->Timer1_Timer();
    QCOMPARE(writes.count, 0);
    clock.advanceMs(1000);
    main->Timer1_Timer();
    QCOMPARE(main->windowTitle(),
             QStringLiteral("Horalune  Saturday the 12th of December 1998  00:11:54 - [Alarms]"));

    // Back in the normal state with no maximised child, the caption falls back to the bare name.
    main->setWindowState(Qt::WindowNoState);
    main->childWindow(ChildWindowKind::Alarms)->showNormal();
    main->Timer1_Timer();
    QCOMPARE(main->windowTitle(), QStringLiteral("Horalune!"));
}

// `follows` says whether the window opened over a maximised one is maximised in its turn. When it
// is not, the maximised window gives up its state.
void TestChildWindows::openingWhileAnotherIsMaximised_data()
{
    QTest::addColumn<ChildWindowKind>("maximised");
    QTest::addColumn<Opened>("opened");
    QTest::addColumn<bool>("follows");
    QTest::newRow("calculator keeps its frame")
        << ChildWindowKind::Alarms << Opened::Calculator << false;
    QTest::newRow("address book keeps its frame")
        << ChildWindowKind::Notes << Opened::Database << false;
    QTest::newRow("add-alarm dialog keeps its frame")
        << ChildWindowKind::Alarms << Opened::AddAlarm << false;
    QTest::newRow("notes follow") << ChildWindowKind::Alarms << Opened::Notes << true;
    QTest::newRow("calendar follows") << ChildWindowKind::Notes << Opened::Calendar << true;
    QTest::newRow("alarms follow") << ChildWindowKind::Calendar << Opened::Alarms << true;
}

void TestChildWindows::openingWhileAnotherIsMaximised()
{
    QFETCH(ChildWindowKind, maximised);
    QFETCH(Opened, opened);
    QFETCH(bool, follows);
    MDIForm1 *main = startMainWindow("00000");
    QVERIFY(main);
    main->OpenChildWindow(int(maximised));
    ChildForm *before = main->childWindow(maximised);
    before->showMaximized();
    // A copy of the desk before the opening. It keeps the placement the window should open at and
    // must still hold after close.
    const DeskState desk = m_desk->state;

    // A `QPointer` because the test closes the form later and must not keep a dangling pointer.
    QPointer<ChildForm> form = open(main, opened);
    QVERIFY(form);
    QCOMPARE(main->mdiArea()->activeSubWindow(), form.data());
    QCOMPARE(form->isMaximized(), follows);
    // As the toolkit has it, only one window stays maximised.
    QCOMPARE(before->isMaximized(), !follows);
    if (follows)
        return;
    // A window that keeps its frame must lie wholly inside the viewport and must not fill it.
    const QRect area = main->mdiArea()->viewport()->rect();
    QVERIFY(area.contains(form->geometry()));
    QVERIFY(form->geometry().size() != area.size());
    // The dialog has no saved placement: it is centred across the area, with a pixel allowed for
    // rounding.
    if (opened == Opened::AddAlarm) {
        QVERIFY(qAbs(form->geometry().center().x() - area.center().x()) <= 1);
        return;
    }
    // It stands where it stood when last closed, and closing it keeps that place.
    const CornerPlacement DeskState::*placement = opened == Opened::Calculator
                                                      ? &DeskState::CalculatorPlacement
                                                      : &DeskState::DatabasePlacement;
    QCOMPARE(form->pos(), Placement::toPixels(desk.*placement));
    form->close();
    // `Top` is compared as its file text and `Left` directly, so close must leave both as they
    // were.
    QCOMPARE((m_desk->state.*placement).Top.fileText(), (desk.*placement).Top.fileText());
    QCOMPARE((m_desk->state.*placement).Left, (desk.*placement).Left);
}

void TestChildWindows::savedPlacementIsTheNormalFrame()
{
    MDIForm1 *main = startMainWindow("10100");
    QVERIFY(main);
    ChildForm *notes = main->childWindow(ChildWindowKind::Notes);
    // In twips at 15 a pixel, this frame is top 45 → 675, left 30 → 450, height 200 → 3000 and
    // width 300 → 4500. These are the four strings in `frame`.
    notes->setGeometry(30, 45, 300, 200);
    notes->showMaximized();
    // Even though the window is maximised when `EndData` runs, the saved placement must be the
    // normal frame set above.
    main->EndData();
    const QStringList frame = {QStringLiteral("675"), QStringLiteral("450"), QStringLiteral("3000"),
                               QStringLiteral("4500")};
    // Reads the saved notes placement in the order the file gives it: top, left, height, width.
    // `Width` is a plain number, so it goes through `QString::number`.
    auto notesPlacement = [this] {
        const FullPlacement &placed = m_desk->state.NotesPlacement;
        return QStringList{placed.Top.fileText(), placed.Left.fileText(), placed.Height.fileText(),
                           QString::number(placed.Width)};
    };
    QCOMPARE(notesPlacement(), frame);
    // Minimised from the maximised state, it still keeps the frame it had before either.
    notes->showMinimized();
    notes->close();
    QCOMPARE(notesPlacement(), frame);

    ChildForm *alarms = main->childWindow(ChildWindowKind::Alarms);
    alarms->move(60, 75);
    alarms->showMaximized();
    alarms->close();
    // The alarms window moved to (60, 75) saves top 75 × 15 = 1125 and left 60 × 15 = 900, even
    // though it was maximised when closed.
    QCOMPARE(m_desk->state.AlarmsPlacement.Top.fileText(), QStringLiteral("1125"));
    QCOMPARE(int(m_desk->state.AlarmsPlacement.Left), 900);
}

void TestChildWindows::minimisedWindowComesBackWhenOpenedAgain_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("View entry") << "view";
    QTest::newRow("launcher cell") << "launcher";
    QTest::newRow("shortcut") << "shortcut";
}

void TestChildWindows::minimisedWindowComesBackWhenOpenedAgain()
{
    QFETCH(QString, way);
    MDIForm1 *main = startMainWindow("11000");
    QVERIFY(main);
    // The main window must be active for the shortcut row's key press and for the focus checks at
    // the end.
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    ChildForm *notes = main->childWindow(ChildWindowKind::Notes);
    const QRect frame = notes->geometry();
    notes->showMinimized();
    // Making the calculator active means that opening the notes again must change both its state
    // and which window is active.
    main->mdiArea()->setActiveSubWindow(main->childWindow(ChildWindowKind::Calculator));

    if (way == QLatin1String("view"))
        main->mnuViewList_Click(int(ChildWindowKind::Notes));
    else if (way == QLatin1String("launcher"))
        main->Picture2_Click(int(ChildWindowKind::Notes));
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);

    QVERIFY(!notes->isMinimized());
    // The minimised window must come back to the frame it had before, not to a new one.
    QCOMPARE(notes->geometry(), frame);
    QCOMPARE(main->mdiArea()->activeSubWindow(), notes);
    // Keys typed now go into the text that can be seen.
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget(), notes->findChild<NotesTextBox *>());
}

void TestChildWindows::windowOutOfSightComesIntoSightWhenActivated()
{
    MDIForm1 *main = startMainWindow("01010");
    QVERIFY(main);
    ChildForm *calculator = main->childWindow(ChildWindowKind::Calculator);
    ChildForm *calendar = main->childWindow(ChildWindowKind::Calendar);
    // Shrinking the main window leaves the calculator's old place outside the smaller viewport.
    main->resize(400, 300);
    const QRect area = main->mdiArea()->viewport()->rect();
    // Left beyond the edges of the main window made smaller.
    calculator->move(area.width() + 200, area.height() + 100);
    // Half its title bar still in sight: the user put it there, and there it stays.
    calendar->move(-calendar->width() / 2, 20);
    const QRect halfOut = calendar->geometry();
    QVERIFY(!area.intersects(calculator->geometry()));

    // Activating the half-visible calendar must leave it where it is, since part of its title bar
    // can still be seen.
    main->mdiArea()->setActiveSubWindow(calendar);
    QCOMPARE(calendar->geometry(), halfOut);
    main->OpenChildWindow(int(ChildWindowKind::Calculator));
    QCOMPARE(main->mdiArea()->activeSubWindow(), calculator);
    QVERIFY2(area.contains(calculator->geometry()),
             qPrintable(
                 QStringLiteral("calculator at %1,%2").arg(calculator->x()).arg(calculator->y())));
    // The out-of-sight window is pulled back just far enough that its bottom-right corner meets
    // the viewport's.
    QCOMPARE(calculator->geometry().bottomRight(), area.bottomRight());

    // The active window itself, left out of sight, comes back when it is asked for again.
    calculator->move(area.width() + 200, area.height() + 100);
    // The calculator is still active after the move, so the second `OpenChildWindow` checks that
    // an active window is also brought back.
    QCOMPARE(main->mdiArea()->activeSubWindow(), calculator);
    main->OpenChildWindow(int(ChildWindowKind::Calculator));
    QCOMPARE(calculator->geometry().bottomRight(), area.bottomRight());
}

void TestChildWindows::mainWindowWithinScreen_data()
{
    // Top, left, height and width in twips; 15 twips a pixel.
    QTest::addColumn<QByteArrayList>("placement");
    // At 15 twips a pixel, the second row asks for 400 × 300 pixels at (600, 600). That reaches
    // past most screens' bottom-right corner.
    QTest::newRow("larger than the screen") << QByteArrayList{"0", "0", "90000", "90000"};
    QTest::newRow("beyond the bottom right corner")
        << QByteArrayList{"9000", "9000", "4500", "6000"};
    QTest::newRow("title bar above the screen") << QByteArrayList{"-300", "600", "4500", "6000"};
    QTest::newRow("far to the left") << QByteArrayList{"600", "-90000", "4500", "6000"};
    // A frame of 400 × 200 pixels at the origin, which fits most screens, so the test expects it
    // exactly as saved.
    QTest::newRow("in a corner, as saved") << QByteArrayList{"0", "0", "3000", "6000"};
}

void TestChildWindows::mainWindowWithinScreen()
{
    QFETCH(QByteArrayList, placement);
    QByteArray file = deskFile("10000");
    // Puts the row's four values in place of the desk file's main window placement. 600, 1500,
    // 9000 and 12000 twips are 40, 100, 600 and 800 pixels, the frame `QRect(100, 40, 800, 600)`
    // checked elsewhere.
    file.replace("\r\n600\r\n1500\r\n9000\r\n12000\r\n", "\r\n" + placement.join("\r\n") + "\r\n");
    MDIForm1 *main = startMainWindowOver(m_desk->state, file);
    QVERIFY(main);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Turns the saved twips into pixels. The file lists top first and left second, while `QRect`
    // takes x (left) first.
    const QRect saved(placement[1].toInt() / 15, placement[0].toInt() / 15,
                      placement[3].toInt() / 15, placement[2].toInt() / 15);
    QVERIFY2(screen.contains(main->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                            .arg(main->frameGeometry().x())
                            .arg(main->frameGeometry().y())
                            .arg(main->frameGeometry().width())
                            .arg(main->frameGeometry().height())
                            .arg(screen.width())
                            .arg(screen.height())));
    // A saved frame that fits the screen must come back unchanged.
    if (screen.contains(saved)) {
        QCOMPARE(main->frameGeometry(), saved);
        return;
    }
    // Cut only where it must be, to the screen but for the pixel that a fractional scale
    // leaves free at the far edges.
    const QSize cut = saved.size().boundedTo(screen.size());
    const QSize size = main->frameGeometry().size();
    QVERIFY(size.width() <= cut.width() && size.width() >= cut.width() - 1);
    QVERIFY(size.height() <= cut.height() && size.height() >= cut.height() - 1);
}

void TestChildWindows::firstRunMainWindowWithinScreen()
{
    // With the data file gone, `ReadDataFile` fails and the window starts from the first-run
    // state.
    QFile::remove(m_desk->state.DataFilePath);
    QVERIFY(!Module1::ReadDataFile(m_desk->state));
    // Built by hand rather than by `startMainWindowOver`, because there is no desk file to start
    // over. The `QPointer` lets the test delete the window itself at the end.
    QPointer<MDIForm1> main = new MDIForm1(m_desk->state);
    main->MDIForm_Load();
    main->show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(screen.contains(main->frameGeometry()));
    // Where the first-run frame fits, it comes as designed.
    const QRect designed(100, 40, 800, 600);
    // On a screen too small for the designed frame, only the containment check above applies.
    if (screen.contains(designed))
        QCOMPARE(main->frameGeometry(), designed);
    delete main;
}

void TestChildWindows::arrangingTheFirstRunWindowShowsEveryWindow_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("tile horizontally") << "horizontal";
    QTest::newRow("tile vertically") << "vertical";
    QTest::newRow("cascade") << "cascade";
}

// The five windows cannot lie side by side in the main window of a first run.
void TestChildWindows::arrangingTheFirstRunWindowShowsEveryWindow()
{
    QFETCH(QString, mode);
    MDIForm1 *main = startMainWindow("11111");
    QVERIFY(main);
    // The first-run main window must have its designed frame, so that the five windows cannot all
    // fit side by side.
    QCOMPARE(main->frameGeometry(), QRect(100, 40, 800, 600));
    QMdiArea *area = main->mdiArea();
    // Each window's size before arranging, keyed by caption, to check afterwards that arranging
    // kept it.
    QMap<QString, QSize> loaded;
    for (const QMdiSubWindow *window : area->subWindowList())
        loaded.insert(window->windowTitle(), window->size());
    if (mode == QLatin1String("horizontal"))
        main->mnuTileHor_Click();
    else if (mode == QLatin1String("vertical"))
        main->mnuTileVer_Click();
    else
        main->mnuCascade_Click();

    // In the order of the layout: the order they opened in for tiles, from back to front
    // for the cascade, which is also the order they stand in from back to front.
    const QList<QMdiSubWindow *> windows = area->subWindowList(QMdiArea::StackingOrder);
    // For tiles the stacking order must equal the creation order, so comparing neighbours in
    // `windows` follows the layout.
    if (mode != QLatin1String("cascade"))
        QCOMPARE(windows, area->subWindowList(QMdiArea::CreationOrder));
    for (qsizetype i = 0; i < windows.size(); ++i) {
        const QMdiSubWindow *window = windows[i];
        const QString caption = window->windowTitle();
        if (i > 0) {
            // Horizontal tiles stack downward, vertical tiles step to the right, and the cascade
            // steps both right and down.
            const QPoint step = window->pos() - windows[i - 1]->pos();
            QVERIFY2(mode == QLatin1String("horizontal") ? step.x() == 0 && step.y() > 0
                     : mode == QLatin1String("vertical") ? step.x() > 0 && step.y() == 0
                                                         : step.x() > 0 && step.y() > 0,
                     qPrintable(caption));
        }
        // The left end of each title bar, where its icon stands, shows.
        const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
        // A square as tall as the title bar at the window's top-left corner stands for the start
        // of its title bar.
        const QRect titleStart(window->pos(), QSize(title, title));
        QVERIFY2(area->viewport()->rect().contains(titleStart), qPrintable(caption));
        // Windows later in stacking order stand in front, so none of them may cover this square.
        for (qsizetype j = i + 1; j < windows.size(); ++j)
            QVERIFY2(!windows[j]->geometry().intersects(titleStart), qPrintable(caption));
        // Only the notes can use more room than their Load gives them.
        if (caption != QLatin1String("Notes"))
            QCOMPARE(window->size(), loaded.value(caption));
    }
}

void TestChildWindows::everyMenuEntryHasItsOwnAccessKey()
{
    MDIForm1 *main = startMainWindow("10000");
    QVERIFY(main);
    // The File menu's first entry is captioned after the active window, so both ways.
    for (const ChildWindowKind active : {ChildWindowKind::Notes, ChildWindowKind::Calculator}) {
        main->OpenChildWindow(int(active));
        // The leading null stands for the menu bar itself, whose titles must have distinct access
        // keys like any menu's entries.
        QList<QMenu *> menus = {nullptr};
        for (const QAction *title : main->menuBar()->actions())
            menus.append(title->menu());
        for (const QMenu *menu : menus) {
            const QList<QAction *> entries = menu ? menu->actions() : main->menuBar()->actions();
            QList<QKeySequence> keys;
            for (const QAction *entry : entries) {
                if (entry->isSeparator())
                    continue;
                // `mnemonic` gives the key marked by `&` in the text. It is empty when the text
                // has no access key.
                const QKeySequence key = QKeySequence::mnemonic(entry->text());
                QVERIFY2(!key.isEmpty(), qPrintable(entry->text()));
                // Two entries of one menu sharing a key would fail here, whatever their order.
                QVERIFY2(!keys.contains(key), qPrintable(entry->text()));
                keys.append(key);
            }
        }
    }
}

void TestChildWindows::accessKeysChooseOpen_data()
{
    QTest::addColumn<ChildWindowKind>("active");
    QTest::newRow("Open") << ChildWindowKind::Notes;
    QTest::newRow("Open text-file") << ChildWindowKind::Calendar;
}

void TestChildWindows::accessKeysChooseOpen()
{
    QFETCH(ChildWindowKind, active);
    // Empty notes give way to a file without asking first.
    MDIForm1 *main = startMainWindowOver(m_desk->state, deskFile("10000", ""));
    QVERIFY(main);
    main->OpenChildWindow(int(active));
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    // One scripted answer for the file dialog, so the Open entry's request can be recorded.
    m_desk->dialogs.fileAnswers = {std::nullopt};
    // Alt+F must open the File menu as the active popup. The key O then picks the Open entry,
    // whatever the entry's caption for the active window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
    QWidget *menu = QApplication::activePopupWidget();
    QVERIFY(menu);
    QCOMPARE(menu, main->mnuFile);
    QTest::keyClick(menu, Qt::Key_O);
    // Waited for, since the request may arrive only after the event loop has run.
    QTRY_COMPARE(m_desk->dialogs.askedFiles.size(), 1);
    QCOMPARE(m_desk->dialogs.askedFiles.first().kind, FileDialogKind::Open);
}

void TestChildWindows::tabFollowsReadingOrder_data()
{
    QTest::addColumn<Opened>("opened");
    QTest::addColumn<bool>("weeklyPage");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("alarms, both Remove buttons included")
        << Opened::Alarms << false << QStringList{"Command2", "Command4", "Command1", "Command3"};
    QTest::newRow("calculator, row by row")
        << Opened::Calculator << false
        << QStringList{"Number7", "Number8", "Number9",   "Cancel",    "CancelEntry",
                       "Number4", "Number5", "Number6",   "Operator1", "Operator3",
                       "Number1", "Number2", "Number3",   "Operator2", "Operator0",
                       "Number0", "Decimal", "Operator4", "Percent"};
    QTest::newRow("add alarm, dated page")
        << Opened::AddAlarm << false << QStringList{"Option1", "Text1", "Text2",    "Command3",
                                                    "Text3",   "Text4", "Command1", "Command4"};
    QTest::newRow("add alarm, weekly page")
        << Opened::AddAlarm << true
        << QStringList{"Option2", "Text5", "Combo1", "Text6", "Text7", "Command2", "Command4"};
    QTest::newRow("calendar") << Opened::Calendar << false << QStringList{"Combo1", "Combo2"};
    QTest::newRow("address book, boxes, buttons, the record bar, then the file buttons")
        << Opened::Database << false
        << QStringList{"txtFields0", "txtFields1", "txtFields2", "txtFields3",  "txtFields4",
                       "txtFields5", "txtFields6", "txtFields7", "cmdAdd",      "cmdDelete",
                       "cmdUpdate",  "cmdClose",   "datFirst",   "datPrevious", "datNext",
                       "datLast",    "cmdImport",  "cmdExport"};
}

void TestChildWindows::tabFollowsReadingOrder()
{
    QFETCH(Opened, opened);
    QFETCH(bool, weeklyPage);
    QFETCH(QStringList, order);
    MDIForm1 *main = startMainWindow("00000");
    QVERIFY(main);
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    ChildForm *form = open(main, opened);
    QVERIFY(form);
    // The weekly row switches the dialog to its weekly page first, which changes which fields take
    // part in the tab chain.
    if (weeklyPage)
        form->findChild<QRadioButton *>(QStringLiteral("Option2"))->click();
    QWidget *first = form->findChild<QWidget *>(order.first());
    QVERIFY(first);
    // The walk starts from the first name given, not from whatever had focus when the window
    // opened.
    first->setFocus();
    QStringList reached;
    // Once round and back to the first.
    for (int step = 0; step <= order.size(); ++step) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        reached << focus->objectName();
        // Each Tab goes to the widget just found focused, so a widget that refused focus would
        // show up as a repeated or missing name.
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    // Compares the whole path at once, so a failing row shows every stop that differs.
    QCOMPARE(reached, order + QStringList{order.first()});
}

QTEST_MAIN(TestChildWindows)
#include "tst_childwindows.moc"
