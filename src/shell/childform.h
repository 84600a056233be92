#pragma once

#include "state/deskstate.h"

#include <QMdiSubWindow>
#include <QSize>

// What every child window of the main window shares: it marks itself open and takes its
// placement from the desk at Load, gives both back at Unload, and ends the busy pointer that
// opening it set. A window is created when shown and destroyed when closed.
class ChildForm : public QMdiSubWindow {
    Q_OBJECT

public:
    enum class Frame { Sizable, FixedSingle, FixedDialog };

    ChildForm(ChildWindowKind kind, const QString &caption, Frame frame);

    ChildWindowKind kind() const { return m_kind; }
    // From Load until Unload; a closed window lingers a moment before it is destroyed.
    bool isLoaded() const { return m_loaded; }

    // Runs Load: open flag, placement, the window's own start-up work, normal pointer.
    void Form_Load();

    // Writes what the desk keeps of the window, its placement and for the notes its text,
    // at Unload and on the exit path.
    virtual void storeInDesk();

protected:
    // The outer size in twips that every Load gives the window; empty keeps the saved size.
    void setLoadSize(double widthTwips, double heightTwips);
    // The size in twips of a window that the user cannot resize, given as its outer frame or
    // as its client area.
    enum class SizeOf { Frame, Client };
    void setFixedTwipsSize(double widthTwips, double heightTwips, SizeOf sizeOf);

    virtual void restorePlacement();
    virtual void loadContents() {}

    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void Form_Unload();
    void applyFixedSize();

    ChildWindowKind m_kind;
    QSize m_loadSize;
    QSize m_fixedSize;
    SizeOf m_fixedSizeOf = SizeOf::Frame;
    bool m_loaded = false;
};
