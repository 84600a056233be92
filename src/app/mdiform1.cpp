#include "mdiform1.h"

#include "about/form8.h"
#include "addressbook/form9.h"
#include "alarms/alarmengine.h"
#include "alarms/clocktext.h"
#include "alarms/desktopnotifier.h"
#include "alarms/form5.h"
#include "calendar/form13.h"
#include "childwindowtable.h"
#include "exitflow.h"
#include "filemenu.h"
#include "launcher.h"
#include "menushortcuts.h"
#include "module1.h"
#include "notes/notescommands.h"
#include "notes/notesfile.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "sidepanel.h"
#include "state/datafile.h"
#include "statusbox.h"
#include "ui/busypointer.h"
#include "ui/childform.h"
#include "ui/childwindowkinds.h"
#include "ui/icons.h"
#include "ui/placement.h"
#include "ui/twips.h"
#include "windowarranger.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSessionManager>

namespace {
// Whether the flags line read at start names the window as open. A short or damaged line
// leaves the windows it does not name closed.
bool openAtLastExit(const DeskState &desk, ChildWindowKind kind)
{
    const QString &flags = desk.OpenWindowsFlags;
    const int position = int(kind);
    return position < flags.size() && flags[position] == QLatin1Char('1');
}
} // namespace

MDIForm1::MDIForm1(DeskState &desk, QWidget *splash)
    : m_desk(desk), m_area(new QMdiArea), m_splash(splash)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("MDIForm1"));
    setCaption(NormalCaption);
    setWindowIcon(Icons::suite());
    // The design placement, until the saved one replaces it at Load.
    setGeometry(Twips::toPixels(1425, 1755, 7920, 5820));

    auto *central = new QWidget;
    auto *layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Picture1 = new SidePanel;
    m_area->setObjectName(QStringLiteral("ClientArea"));
    m_area->setAccessibleName(QStringLiteral("Windows"));
    m_area->setBackground(palette().brush(QPalette::Dark));
    m_area->viewport()->installEventFilter(this);
    layout->addWidget(Picture1);
    layout->addWidget(m_area, 1);
    setCentralWidget(central);

    for (int i = 0; i < 5; ++i) {
        LauncherIcon *icon = Picture1->Picture2[i];
        connect(icon, &LauncherIcon::mouseDown, this, &MDIForm1::Picture2_MouseDown);
        connect(icon, &LauncherIcon::mouseMove, this, &MDIForm1::Picture2_MouseMove);
        connect(icon, &LauncherIcon::mouseUp, this, &MDIForm1::Picture2_MouseUp);
        connect(icon, &LauncherIcon::clicked, this, &MDIForm1::Picture2_Click);
    }

    createMenus();
    connect(m_area, &QMdiArea::subWindowActivated, this,
            [this](QMdiSubWindow *window) { m_children.activated(window); });
    connect(m_area, &QMdiArea::subWindowActivated, this, &MDIForm1::Timer2_Timer);
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
        if (!sessionEnding(manager.allowsInteraction()))
            manager.cancel();
        manager.release();
    });

    m_timer1.setSingleShot(true);
    m_timer1.setTimerType(Qt::PreciseTimer);
    // The desk keeper looks for changes before the tick's work, which may wait in an alarm's box.
    connect(&m_timer1, &QTimer::timeout, this, [this] {
        m_keeper.tick();
        Timer1_Timer();
    });
    m_timer1.start(msUntilNextSecond(Clock::current().now()));
}

MDIForm1::~MDIForm1()
{
    // The area announces the loss of its active window while it is torn down, after this
    // window has stopped being a main window.
    disconnect(m_area, nullptr, this, nullptr);
    m_area->viewport()->removeEventFilter(this);
}

void MDIForm1::createMenus()
{
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuOpen = mnuFile->addAction(QStringLiteral("&Open"), this, &MDIForm1::mnuOpen_Click);
    mnuSave = mnuFile->addAction(QStringLiteral("&Save"), this, &MDIForm1::mnuSave_Click);
    mnuSave->setVisible(false);
    mnuClose = mnuFile->addAction(QStringLiteral("&Close"), this, &MDIForm1::mnuClose_Click);
    mnuClose->setVisible(false);
    mnuFile->addSeparator();
    mnuExit = mnuFile->addAction(QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q), this,
                                 &MDIForm1::mnuExit_Click);

    QMenu *mnuView = menuBar()->addMenu(QStringLiteral("&View"));
    for (const ChildWindowTableRow &row : ChildWindowTable::all()) {
        const int i = int(row.kind);
        mnuViewList[i] =
            mnuView->addAction(QString(row.menuCaption), QKeySequence(Qt::CTRL | row.shortcutKey),
                               this, [this, i] { mnuViewList_Click(i); });
        mnuViewList[i]->setIcon(Icons::child(row.kind));
    }
    new MenuShortcuts(this, {mnuViewList.begin(), mnuViewList.end()});

    QMenu *mnuArrange = menuBar()->addMenu(QStringLiteral("&Window"));
    mnuTileHor = mnuArrange->addAction(QStringLiteral("Tile &Horizontally"), this,
                                       &MDIForm1::mnuTileHor_Click);
    mnuTileVer = mnuArrange->addAction(QStringLiteral("Tile &Vertically"), this,
                                       &MDIForm1::mnuTileVer_Click);
    mnuCascade =
        mnuArrange->addAction(QStringLiteral("&Cascade"), this, &MDIForm1::mnuCascade_Click);
    mnuArrIcons =
        mnuArrange->addAction(QStringLiteral("&Arrange Icons"), this, &MDIForm1::mnuArrIcons_Click);

    QMenu *mnuExtra = menuBar()->addMenu(QStringLiteral("&Please click here to!"));
    mnuAbout = mnuExtra->addAction(QStringLiteral("&About"), this, &MDIForm1::mnuAbout_Click);
}

void MDIForm1::mnuAbout_Click()
{
    Form8::Show(this);
}

void MDIForm1::MDIForm_Load()
{
    BusyPointer::set(true);
    const DefinedAlarmSlot datedAsRead = m_desk.DefinedAlarm;
    const WeeklyAlarmSlot weeklyAsRead = m_desk.WeeklyAlarm;
    Module1::RunStartChecks(m_alarms);
    m_frame.place(
        Placement::toPixels(m_desk.MainPlacement, DataFile::firstRunState().MainPlacement));
    Timer1_Timer();
    // With no child window to reopen, nothing else would set the File menu before the
    // first window is activated.
    ChangeMenu();
    ReopenChildWindows();
    m_loaded = true;
    // The desk as the run found it; whatever the user does from here on is a change.
    m_keeper.tick();
    m_keeper.foundAlarms(datedAsRead, weeklyAsRead);
    if (m_splash)
        m_splash->close();
    BusyPointer::set(false);
}

void MDIForm1::ReopenChildWindows()
{
    for (const ChildWindowKindRow &row : ChildWindowKinds::all()) {
        if (openAtLastExit(m_desk, row.kind))
            loadChildWindow(row.kind);
    }
}

void MDIForm1::EndData()
{
    storeMainWindowIn(m_desk);
    m_children.storeOpenWindowsInDesk();
}

void MDIForm1::storePlacementsIn(DeskState &desk) const
{
    storeMainWindowIn(desk);
    m_children.storeOpenPlacementsIn(desk);
}

void MDIForm1::storeMainWindowIn(DeskState &desk) const
{
    if (m_loaded) {
        Placement::storeTopLevel(desk.MainPlacement, frameGeometry());
        return;
    }
    for (const ChildWindowKindRow &row : ChildWindowKinds::all())
        openFlag(desk, row.kind) = openAtLastExit(desk, row.kind);
}

ExitFlow::EndSteps MDIForm1::endSteps()
{
    return {[this] {
                // One write at a time: the exit's, the newest, comes after one in progress.
                m_keeper.handOver();
                EndData();
            },
            [this]() -> std::optional<QString> {
                auto *book = qobject_cast<Form9 *>(childWindow(ChildWindowKind::Database));
                const std::optional<DataError> failure =
                    book ? book->savePendingEdit() : std::nullopt;
                if (!failure)
                    return std::nullopt;
                return QStringLiteral("The address book could not save the record you changed: ") +
                       failure->text;
            }};
}

void MDIForm1::MDIForm_QueryUnload(bool &cancel)
{
    cancel = !ExitFlow::confirm(this, m_desk, endSteps());
}

bool MDIForm1::sessionEnding(bool mayAsk)
{
    if (mayAsk)
        return close();
    keepDeskWithoutAsking();
    return true;
}

QStringList MDIForm1::keepDeskWithoutAsking()
{
    return ExitFlow::keepDeskWithoutAsking(m_desk, endSteps());
}

void MDIForm1::showUnwrittenNotice(const std::optional<FileFailure> &failure)
{
    const QString clockPart = caption();
    QString tip;
    if (failure) {
        m_captionNotice = QStringLiteral(" - changes not saved");
        tip = QStringLiteral("Your changes could not be saved to %1. Horalune tries again at your "
                             "next change, and at exit.")
                  .arg(inOneLine(*failure));
    } else {
        m_captionNotice.clear();
    }
    setCaption(clockPart);
    Picture1->setToolTip(tip);
    Picture1->setAccessibleDescription(tip);
}

void MDIForm1::closeEvent(QCloseEvent *event)
{
    bool cancel = false;
    MDIForm_QueryUnload(cancel);
    event->setAccepted(!cancel);
}

void MDIForm1::mnuExit_Click()
{
    close();
}

void MDIForm1::Timer1_Timer()
{
    // One reading serves the whole tick. The timer is armed from it before the tick's work,
    // so that the clock goes on while an alarm's box, opened inside a tick, is waiting for
    // the user.
    const QDateTime now = Clock::current().now();
    m_timer1.start(msUntilNextSecond(now));
    RunClockTick(*this, ReadingAt(now), [this](const ClockReading &reading) {
        m_alarms.run(reading);
        reportMissedAlarms();
    });
}

void MDIForm1::reportMissedAlarms()
{
    // A report that comes while one is shown waits for the loop that shows them.
    if (!isVisible() || m_reportingMissed)
        return;
    m_reportingMissed = true;
    while (const std::optional<MissedAlarm> missed = m_alarms.takeMissed()) {
        // The desktop tells of it too, as of an alarm due, but only to be read.
        const DesktopNotifier::Ticket notice = DesktopNotifier::current().show(
            missed->text(), DesktopNotifier::Urgency::Normal, [this] { bringForward(); });
        Dialogs::current().messageBox(this, missed->text(), SuiteTitle, MessageIcon::Information,
                                      MessageButtons::Ok);
        DesktopNotifier::current().withdraw(notice);
    }
    m_reportingMissed = false;
}

void MDIForm1::Define()
{
    alarmsWindow()->showDefinedRow();
}

void MDIForm1::Week()
{
    alarmsWindow()->showWeeklyRow();
}

Form5 *MDIForm1::alarmsWindow()
{
    return static_cast<Form5 *>(loadChildWindow(ChildWindowKind::Alarms));
}

void MDIForm1::bringForward()
{
    // Not shown yet during Load at start-up: the box then stands in front of the splash.
    if (!isVisible())
        return;
    if (isMinimized())
        setWindowState(m_stateBeforeMinimised);
    raise();
    activateWindow();
}

QWidget *MDIForm1::alarmBoxParent()
{
    return isVisible() || !m_splash ? static_cast<QWidget *>(this) : m_splash.data();
}

QWidget *MDIForm1::dialogParent()
{
    return this;
}

QString MDIForm1::timeBox() const
{
    return Picture1->Text1->text();
}

void MDIForm1::setTimeBox(const QString &text)
{
    Picture1->Text1->setText(text);
}

void MDIForm1::setWeekdayBox(const QString &text)
{
    Picture1->Text2->setText(text);
}

QString MDIForm1::dateBox() const
{
    return Picture1->Text3->text();
}

void MDIForm1::setDateBox(const QString &text)
{
    Picture1->Text3->setText(text);
    // The calendar has no timer of its own: the tick's change of date moves its today mark.
    if (auto *calendar = qobject_cast<Form13 *>(childWindow(ChildWindowKind::Calendar)))
        calendar->markToday();
}

bool MDIForm1::isNormalState() const
{
    return !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// While a child window is maximised the toolkit shows its caption in the main window's, as
// "Horalune! - [Alarms]", and appends it again after every write. The clock owns only the
// part before it, so that it writes nothing while its own part stays the same.
QString MDIForm1::caption() const
{
    QString title = windowTitle();
    for (const QMdiSubWindow *window : m_area->subWindowList()) {
        if (!window->isMaximized())
            continue;
        const QString childPart = QStringLiteral(" - [%1]").arg(window->windowTitle());
        if (title.endsWith(childPart)) {
            title.chop(childPart.size());
            break;
        }
    }
    // What follows the clock's part while the desk cannot be written is the notice's.
    if (!m_captionNotice.isEmpty() && title.endsWith(m_captionNotice))
        title.chop(m_captionNotice.size());
    return title;
}

void MDIForm1::setCaption(const QString &text)
{
    setWindowTitle(text + m_captionNotice);
}

void MDIForm1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const Qt::WindowStates before = static_cast<QWindowStateChangeEvent *>(event)->oldState();
    if (isMinimized() && !(before & Qt::WindowMinimized))
        m_stateBeforeMinimised = before & ~Qt::WindowActive;
    // The caption follows a minimise, maximise or restore at once, not at the next second.
    Timer1_Timer();
}

void MDIForm1::Timer2_Timer()
{
    ChangeMenu();
}

void MDIForm1::MDIForm_MouseDown()
{
    ChangeMenu();
}

void MDIForm1::ChangeMenu()
{
    const QMdiSubWindow *active = m_area->currentSubWindow();
    const FileMenuSettings settings =
        fileMenuFor(active ? std::optional<QString>(active->windowTitle()) : std::nullopt);
    mnuClose->setVisible(settings.closeVisible);
    mnuOpen->setText(settings.openCaption);
    mnuSave->setVisible(settings.saveVisible);
}

bool MDIForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area->viewport() && event->type() == QEvent::MouseButtonPress)
        MDIForm_MouseDown();
    // Framing the main window takes its share from the client area after the reopened
    // child windows were placed in it.
    if (watched == m_area->viewport() && event->type() == QEvent::Resize && m_frame.isSettling())
        m_children.keepTitleBarsInReach();
    return QMainWindow::eventFilter(watched, event);
}

ChildForm *MDIForm1::childWindow(ChildWindowKind kind) const
{
    return m_children.find(kind);
}

ChildForm *MDIForm1::loadChildWindow(ChildWindowKind kind)
{
    return m_children.load(kind);
}

void MDIForm1::showChildWindow(ChildForm *form)
{
    m_children.show(form);
}

void MDIForm1::OpenChildWindow(int index)
{
    const std::optional<ChildWindowKind> kind = ChildWindowKinds::fromIndex(index);
    if (!kind)
        return;
    if (openFlag(m_desk, *kind)) {
        if (ChildForm *form = childWindow(*kind))
            form->bringForward();
        return;
    }
    BusyPointer::set(true);
    loadChildWindow(*kind);
}

void MDIForm1::mnuOpen_Click()
{
    NotesCommands::Open(*this);
}

void MDIForm1::mnuSave_Click()
{
    NotesCommands::Save(*this);
}

void MDIForm1::LoadFile(const QString &FileToLoad, NotesTextBox *TextBoxToFill,
                        NotesTextBox::Done done)
{
    NotesFile::LoadFile(m_desk, FileToLoad, *TextBoxToFill, std::move(done));
}

std::optional<FileFailure> MDIForm1::SaveFile(const QString &FileToSave,
                                              NotesTextBox *TextBoxToCopy)
{
    return NotesFile::SaveFile(m_desk, FileToSave, *TextBoxToCopy);
}

void MDIForm1::mnuViewList_Click(int index)
{
    OpenChildWindow(index);
}

void MDIForm1::Picture2_Click(int index)
{
    OpenChildWindow(index);
}

void MDIForm1::Picture2_MouseDown(int index, Qt::MouseButton, Qt::KeyboardModifiers, double, double)
{
    Picture1->showPressedFace(index, true);
}

void MDIForm1::Picture2_MouseMove(int index, Qt::MouseButtons buttons, Qt::KeyboardModifiers,
                                  double x, double y)
{
    if (buttons != Qt::LeftButton)
        return;
    const QWidget *icon = Picture1->Picture2[index];
    const double width = Twips::fromPixels(icon->width());
    const double height = Twips::fromPixels(icon->height());
    Picture1->showPressedFace(index, launcherPointerInside(x, y, width, height));
}

void MDIForm1::Picture2_MouseUp(int index, Qt::MouseButton, Qt::KeyboardModifiers, double, double)
{
    Picture1->showPressedFace(index, false);
}

void MDIForm1::mnuClose_Click()
{
    if (QMdiSubWindow *active = m_area->currentSubWindow())
        active->close();
}

void MDIForm1::mnuTileHor_Click()
{
    WindowArranger::tileHorizontally(m_area);
}

void MDIForm1::mnuTileVer_Click()
{
    WindowArranger::tileVertically(m_area);
}

void MDIForm1::mnuCascade_Click()
{
    WindowArranger::cascade(m_area);
}

void MDIForm1::mnuArrIcons_Click()
{
    WindowArranger::arrangeIcons(m_area);
}

bool MDIForm1::event(QEvent *event)
{
    const bool handled = QMainWindow::event(event);
    m_frame.windowEvent(event);
    // What the start-up checks found missed is told once the window stands on the screen,
    // not from inside the showing.
    if (event->type() == QEvent::Show && !m_shownOnce) {
        m_shownOnce = true;
        QMetaObject::invokeMethod(this, &MDIForm1::reportMissedAlarms, Qt::QueuedConnection);
    }
    return handled;
}
