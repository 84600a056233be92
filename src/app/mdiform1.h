#pragma once

// The application shell: the main window with its side panel, launcher and menus. The
// Load work, the menus' handlers and the clock tick's panel live here; the child windows'
// bookkeeping is in ChildRegistry and ChildForm, the table of their kinds in
// ChildWindowKinds, the way out in ExitFlow, the writing of the desk as the user goes in
// DeskKeeper and the placing of the main frame in FramePlacer. The child windows reach the
// main window only through the hosts it implements: ChildWindowHost, AlarmHost and NotesHost.

#include "alarms/alarmengine.h"
#include "alarms/alarmhost.h"
#include "alarms/clocktick.h"
#include "childregistry.h"
#include "deskkeeper.h"
#include "exitflow.h"
#include "frameplacer.h"
#include "notes/noteshost.h"
#include "notes/notestextbox.h"
#include "state/deskstate.h"
#include "state/filefailure.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <array>

class ChildForm;
class Form5;
class QAction;
class QMdiArea;
class QMenu;
class SidePanel;

class MDIForm1 : public QMainWindow, private ClockFace, private AlarmHost, private NotesHost {
    Q_OBJECT

public:
    // `desk` is the run's desk, which the main window hands to the child windows it makes;
    // `splash` is the window to unload once the main window has loaded.
    explicit MDIForm1(DeskState &desk, QWidget *splash = nullptr);
    ~MDIForm1() override;

    void MDIForm_Load();
    void ReopenChildWindows();
    void EndData();
    // What EndData gathers of the windows' placements, into `desk`, which may be a copy.
    void storePlacementsIn(DeskState &desk) const;
    // The main window's own part of both.
    void storeMainWindowIn(DeskState &desk) const;
    void MDIForm_QueryUnload(bool &cancel);
    // The desktop session is ending: asks as every close request does when the session may
    // still show a box, and otherwise keeps the desk without asking. Returns whether the
    // session may end.
    bool sessionEnding(bool mayAsk);
    // Keeps the desk as a confirmed exit does, without asking; returns what could not be
    // kept, in words for the user.
    QStringList keepDeskWithoutAsking();

    DeskKeeper &deskKeeper() { return m_keeper; }
    // Tells, without a box, in the caption and the side panel's tooltip, that the desk keeps
    // failing to be written as the user goes, and why; no failure takes the notice away.
    void showUnwrittenNotice(const std::optional<FileFailure> &failure);

    void Timer1_Timer();
    void Timer2_Timer();
    void ChangeMenu();
    void OpenChildWindow(int index);
    // Rewrite the alarms window's dated and weekly rows, opening it first if it is closed.
    void Define() override;
    void Week() override;

    void mnuOpen_Click();
    void mnuSave_Click();
    // The notes window's file procedures; the file work is the notes subsystem's.
    void LoadFile(const QString &FileToLoad, NotesTextBox *TextBoxToFill,
                  NotesTextBox::Done done) override;
    std::optional<FileFailure> SaveFile(const QString &FileToSave,
                                        NotesTextBox *TextBoxToCopy) override;

    void mnuViewList_Click(int index);
    void mnuClose_Click();
    void mnuExit_Click();
    void mnuTileHor_Click();
    void mnuTileVer_Click();
    void mnuCascade_Click();
    void mnuArrIcons_Click();
    void mnuAbout_Click();

    void Picture2_MouseDown(int index, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                            double x, double y);
    void Picture2_MouseMove(int index, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift,
                            double x, double y);
    void Picture2_MouseUp(int index, Qt::MouseButton button, Qt::KeyboardModifiers shift, double x,
                          double y);
    void Picture2_Click(int index);
    void MDIForm_MouseDown();

    // The open child window of that kind, or null.
    ChildForm *childWindow(ChildWindowKind kind) const;
    ChildForm *loadChildWindow(ChildWindowKind kind) override;
    void showChildWindow(ChildForm *form) override;

    QMdiArea *mdiArea() const { return m_area; }
    SidePanel *Picture1 = nullptr;
    QMenu *mnuFile = nullptr;
    QAction *mnuOpen = nullptr;
    QAction *mnuSave = nullptr;
    QAction *mnuClose = nullptr;
    QAction *mnuExit = nullptr;
    std::array<QAction *, ChildWindowKindCount> mnuViewList{};
    QAction *mnuTileHor = nullptr;
    QAction *mnuTileVer = nullptr;
    QAction *mnuCascade = nullptr;
    QAction *mnuArrIcons = nullptr;
    QAction *mnuAbout = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createMenus();
    Form5 *alarmsWindow();
    ExitFlow::EndSteps endSteps();

    QString timeBox() const override;
    void setTimeBox(const QString &text) override;
    void setWeekdayBox(const QString &text) override;
    QString dateBox() const override;
    void setDateBox(const QString &text) override;
    bool isNormalState() const override;
    QString caption() const override;
    void setCaption(const QString &text) override;

    void bringForward() override;
    QWidget *alarmBoxParent() override;
    QWidget *dialogParent() override;
    // Tells of each missed alarm the engine noted, in a box of its own, once the window is
    // seen.
    void reportMissedAlarms();

    DeskState &m_desk;
    QMdiArea *m_area;
    QTimer m_timer1;
    QPointer<QWidget> m_splash;
    ChildRegistry m_children{m_area, {m_desk, *this, *this}};
    FramePlacer m_frame{this};
    AlarmEngine m_alarms{m_desk, *this};
    bool m_reportingMissed = false;
    bool m_shownOnce = false;
    // Until Load has placed the frame and reopened the windows of the last run, a desk kept
    // (on a signal under an alarm's box at start) keeps the placement and open windows read.
    bool m_loaded = false;
    // What a minimised window comes back to when an alarm brings it forward.
    Qt::WindowStates m_stateBeforeMinimised = Qt::WindowNoState;
    // What follows the clock's part of the caption while the desk cannot be written.
    QString m_captionNotice;
    DeskKeeper m_keeper{*this, m_desk};
};
