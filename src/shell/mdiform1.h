#pragma once

// The application shell: the main window with its side panel, launcher and menus, the
// bookkeeping of the child windows, the clock tick that keeps the panel and caption
// current, and the exit path that writes the desk back to the data file.

#include "alarms/clocktick.h"
#include "state/deskstate.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <array>

class ChildForm;
class QAction;
class QMdiArea;
class SidePanel;

class MDIForm1 : public QMainWindow, private ClockFace {
    Q_OBJECT

public:
    // `splash` is the window to unload once the main window has loaded.
    explicit MDIForm1(QWidget *splash = nullptr);
    ~MDIForm1() override;

    void MDIForm_Load();
    void ReopenChildWindows();
    void EndData();
    void MDIForm_QueryUnload(bool &cancel);
    // The desktop session is ending: asks as every close request does when the session may
    // still show a box, and otherwise keeps the desk without asking. Returns whether the
    // session may end.
    bool sessionEnding(bool mayAsk);

    void Timer1_Timer();
    void Timer2_Timer();
    void ChangeMenu();
    void OpenChildWindow(int index);

    void mnuViewList_Click(int index);
    void mnuClose_Click();
    void mnuExit_Click();
    void mnuTileHor_Click();
    void mnuTileVer_Click();
    void mnuCascade_Click();
    void mnuArrIcons_Click();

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
    // The child window of that kind, loaded and shown first if it is closed; this is what
    // writing to a closed window's controls does.
    ChildForm *loadChildWindow(ChildWindowKind kind);

    QMdiArea *mdiArea() const { return m_area; }
    SidePanel *Picture1;
    QAction *mnuOpen;
    QAction *mnuSave;
    QAction *mnuClose;
    QAction *mnuExit;
    std::array<QAction *, 5> mnuViewList{};
    QAction *mnuTileHor;
    QAction *mnuTileVer;
    QAction *mnuCascade;
    QAction *mnuArrIcons;
    QAction *mnuAbout;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createMenus();
    void armTimer1();
    void placeFrame();
    QMargins currentFrameMargins() const;
    void tile(QList<QRect> (*layout)(const QSize &, int));

    QString timeBox() const override;
    void setTimeBox(const QString &text) override;
    void setWeekdayBox(const QString &text) override;
    QString dateBox() const override;
    void setDateBox(const QString &text) override;
    bool isNormalState() const override;
    QString caption() const override;
    void setCaption(const QString &text) override;

    QMdiArea *m_area;
    QTimer m_timer1;
    QPointer<QWidget> m_splash;
    std::array<QPointer<ChildForm>, ChildWindowKindCount> m_children;

    // The saved outer frame, kept until the window manager has told the frame's size.
    QRect m_wantedFrame;
    QMargins m_placedMargins;
    QElapsedTimer m_shownFor;
};
