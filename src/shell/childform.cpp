/*
 * Implements the life cycle that child windows share. Form_Load marks the kind open in the desk,
 * restores the corner placement, applies any fixed size and runs the subclass's loadContents.
 * Closing runs Form_Unload once, which stores the corner and clears the open flag. changeEvent
 * lifts the fixed-size limits while the window is minimised.
 */
#include "childform.h"

#include "busypointer.h"
#include "icons.h"
#include "placement.h"
#include "twips.h"

#include <QCloseEvent>

namespace {
// Maps a kind to its corner placement in the desk; Notes has none here, so reaching this for Notes
// is undefined.
CornerPlacement &cornerPlacement(DeskState &desk, ChildWindowKind kind)
{
    switch (kind) {
    case ChildWindowKind::Calculator:
        return desk.CalculatorPlacement;
    case ChildWindowKind::Alarms:
        return desk.AlarmsPlacement;
    case ChildWindowKind::Calendar:
        return desk.CalendarPlacement;
    case ChildWindowKind::Database:
        return desk.DatabasePlacement;
    case ChildWindowKind::Notes:
        break;
    }
    Q_UNREACHABLE();
}
} // namespace

ChildForm::ChildForm(ChildWindowKind kind, const QString &caption, Frame frame) : m_kind(kind)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    setWindowIcon(Icons::child(kind));
    setAccessibleName(caption);
    // Every child gets a title bar, a system menu and a close button. A sizable frame adds
    // minimise and maximise, a fixed single frame only minimise, and a fixed dialog neither.
    Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (frame == Frame::Sizable)
        flags |= Qt::WindowMinMaxButtonsHint;
    else if (frame == Frame::FixedSingle)
        flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
}

void ChildForm::setLoadSize(double widthTwips, double heightTwips)
{
    m_loadSize = Twips::toPixels(widthTwips, heightTwips);
}

void ChildForm::setFixedTwipsSize(double widthTwips, double heightTwips, SizeOf sizeOf)
{
    m_fixedSize = Twips::toPixels(widthTwips, heightTwips);
    m_fixedSizeOf = sizeOf;
}

void ChildForm::Form_Load()
{
    // The open flag is set before the window's own start-up work runs, and the busy pointer is
    // cleared last.
    openFlag(Module1::Desk(), m_kind) = true;
    m_loaded = true;
    restorePlacement();
    applyFixedSize();
    loadContents();
    BusyPointer::set(false);
}

void ChildForm::restorePlacement()
{
    move(Placement::toPixels(cornerPlacement(Module1::Desk(), m_kind)));
    if (!m_loadSize.isEmpty())
        resize(m_loadSize);
}

void ChildForm::storeInDesk()
{
    Placement::store(cornerPlacement(Module1::Desk(), m_kind), pos());
}

void ChildForm::Form_Unload()
{
    // Prevents a second unload when a close arrives after Unload already ran, or before Load ever
    // did.
    if (!m_loaded)
        return;
    m_loaded = false;
    storeInDesk();
    openFlag(Module1::Desk(), m_kind) = false;
}

void ChildForm::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QMdiSubWindow::closeEvent(event);
}

// A window with a fixed frame keeps its size while it is shown normally; minimised it must
// be free to shrink to its title bar.
void ChildForm::applyFixedSize()
{
    if (m_fixedSize.isEmpty())
        return;
    if (isMinimized()) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        return;
    }
    // A client size is grown by the frame margins. For example, a 200x100 client with 4-pixel
    // sides and bottom and a 24-pixel top becomes 208x128.
    setFixedSize(m_fixedSizeOf == SizeOf::Client ? m_fixedSize.grownBy(contentsMargins())
                                                 : m_fixedSize);
}

void ChildForm::changeEvent(QEvent *event)
{
    const bool stateChange = event->type() == QEvent::WindowStateChange;
    // The limits go before the window shrinks to its title bar and come back after it is
    // restored to its frame.
    if (stateChange && isMinimized())
        applyFixedSize();
    QMdiSubWindow::changeEvent(event);
    if (stateChange && !isMinimized())
        applyFixedSize();
}
