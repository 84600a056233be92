#pragma once

#include "state/deskstate.h"

#include <QMdiSubWindow>
#include <QSize>

#include <optional>

// What every child window of the main window shares. A window of one of the five kinds
// (ChildWindowKinds) marks itself open and takes its placement from the desk at Load, gives
// both back at Unload, and ends the busy pointer that opening it set. A window of no kind
// (the add-alarm dialog) does none of that. A window is created when shown and destroyed
// when closed.
//
// A window hooks into this lifecycle by overriding loadContents() (its own start-up work,
// after the placement), beforeUnload() (first thing at Unload) and, to keep more than its
// placement in the desk, storeInDesk().
class ChildForm : public QMdiSubWindow {
    Q_OBJECT

public:
    enum class Frame { Sizable, FixedSingle, FixedDialog };

    // One of the five kinds, keeping its open flag and placement in `desk`; its caption and
    // icon come from its row in ChildWindowKinds.
    ChildForm(DeskState &desk, ChildWindowKind kind, Frame frame);
    // A child window of no kind: no open flag, no saved placement, the suite's icon.
    ChildForm(const QString &caption, Frame frame);

    // Nothing for a window of no kind.
    std::optional<ChildWindowKind> kind() const { return m_kind; }
    bool hasKind() const { return m_kind.has_value(); }
    // From Load until Unload; a closed window lingers a moment before it is destroyed.
    bool isLoaded() const { return m_loaded; }

    // Runs Load: open flag, placement, the window's own start-up work, normal pointer.
    void Form_Load();

    // Writes what the desk keeps of the window, its placement and for the notes its text,
    // at Unload and on the exit path. An override calls this one for the placement.
    virtual void storeInDesk();
    // Writes the window's placement into `desk`, which may be a copy of the desk.
    void storePlacementIn(DeskState &desk) const;

    // The least and the most outer size the Window menu's arrangements give the window: a
    // window that cannot be resized has exactly its size, one with a Load size no more than
    // that.
    QSize arrangeMinimum() const;
    QSize arrangeMaximum() const;

    // Moves the window the least that brings enough of its title bar inside the client area
    // to drag it (see Reach); a window within reach stays as it is.
    void keepTitleBarInReach();
    // Makes the window the active child of its area and gives it the focus, restored first
    // if it is minimised.
    void bringForward();
    // A shown window whose title bar is out of reach moves wholly into the client area, as far
    // as it fits there; one within reach stays where the user put it.
    void bringIntoSight();
    // Whether the frame has a maximise button; only such a window takes the maximised state
    // over from the window active before it.
    bool canMaximise() const;

protected:
    // The desk of a window of one of the five kinds.
    DeskState &desk() const { return *m_desk; }

    // The outer size in twips that every Load gives the window, which is all that its
    // controls at their fixed places need; empty keeps the saved size.
    void setLoadSize(double widthTwips, double heightTwips);
    // The size in twips of a window that the user cannot resize, given as its outer frame or
    // as its client area.
    enum class SizeOf { Frame, Client };
    void setFixedTwipsSize(double widthTwips, double heightTwips, SizeOf sizeOf);

    // Called from loadContents() by a window whose Load work ends later (the address book,
    // once its first record shows): Load then leaves the busy pointer on, and the window
    // calls BusyPointer::set(false) itself when it is ready.
    void keepBusyPointerAfterLoad();

    virtual void restorePlacement();
    // The window's own start-up work, after its open flag and placement.
    virtual void loadContents() {}
    // The window's own work at Unload, before its placement is stored and its open flag
    // cleared.
    virtual void beforeUnload() {}

    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    ChildForm(DeskState *desk, std::optional<ChildWindowKind> kind, const QString &caption,
              const QIcon &icon, Frame frame);
    void Form_Unload();
    void applyFixedSize();
    int titleBarHeight() const;

    // Both set for a window of one of the five kinds, neither for one of no kind.
    DeskState *m_desk;
    std::optional<ChildWindowKind> m_kind;
    QSize m_loadSize;
    QSize m_fixedSize;
    SizeOf m_fixedSizeOf = SizeOf::Frame;
    bool m_loaded = false;
    bool m_keepBusyPointer = false;
    bool m_shownOnce = false;
    // Where the window stood when last shown normally; a minimised or maximised window keeps
    // this placement, not its icon's or the whole area's.
    QRect m_normalGeometry;
};
