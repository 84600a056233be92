#include "childform.h"

#include "busypointer.h"
#include "childwindowkinds.h"
#include "icons.h"
#include "placement.h"
#include "reach.h"
#include "readingorder.h"
#include "state/datafile.h"
#include "twips.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QStyle>

ChildForm::ChildForm(DeskState &desk, ChildWindowKind kind, Frame frame)
    : ChildForm(&desk, kind, QString(ChildWindowKinds::row(kind).name), Icons::child(kind), frame)
{
}

ChildForm::ChildForm(const QString &caption, Frame frame)
    : ChildForm(nullptr, std::nullopt, caption, Icons::suite(), frame)
{
}

ChildForm::ChildForm(DeskState *desk, std::optional<ChildWindowKind> kind, const QString &caption,
                     const QIcon &icon, Frame frame)
    : m_desk(desk), m_kind(kind)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    setWindowIcon(icon);
    setAccessibleName(caption);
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

void ChildForm::keepBusyPointerAfterLoad()
{
    m_keepBusyPointer = true;
}

void ChildForm::Form_Load()
{
    m_loaded = true;
    if (!m_kind) {
        applyFixedSize();
        loadContents();
        return;
    }
    openFlag(*m_desk, *m_kind) = true;
    restorePlacement();
    applyFixedSize();
    loadContents();
    if (!m_keepBusyPointer)
        BusyPointer::set(false);
}

void ChildForm::restorePlacement()
{
    const ChildWindowKindRow &row = ChildWindowKinds::row(*m_kind);
    if (row.fullPlacement) {
        setGeometry(Placement::toPixels(m_desk->*row.fullPlacement,
                                        DataFile::firstRunState().*row.fullPlacement));
        return;
    }
    move(Placement::toPixels(m_desk->*row.cornerPlacement));
    if (!m_loadSize.isEmpty())
        resize(m_loadSize);
}

void ChildForm::storeInDesk()
{
    if (m_desk)
        storePlacementIn(*m_desk);
}

void ChildForm::storePlacementIn(DeskState &desk) const
{
    if (!m_kind)
        return;
    const ChildWindowKindRow &row = ChildWindowKinds::row(*m_kind);
    const QRect placed = isMinimized() || isMaximized() ? m_normalGeometry : geometry();
    if (row.fullPlacement)
        Placement::store(desk.*row.fullPlacement, placed);
    else
        Placement::store(desk.*row.cornerPlacement, placed.topLeft());
}

void ChildForm::Form_Unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    beforeUnload();
    if (!m_kind)
        return;
    storeInDesk();
    openFlag(*m_desk, *m_kind) = false;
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

// The toolkit moves a window into its maximised or minimised place only after its state has
// changed, and back to its frame before the state says it is normal again.
bool ChildForm::event(QEvent *event)
{
    const bool geometryChange = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    if (geometryChange && !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
        m_normalGeometry = geometry();
    return QMdiSubWindow::event(event);
}

// The area has its size only once the main window shows, so a saved placement is checked
// when the window is first seen, not at Load.
void ChildForm::showEvent(QShowEvent *event)
{
    QMdiSubWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    keepTitleBarInReach();
    // By now the controls stand where their texts pushed them.
    if (widget())
        ReadingOrder::apply(widget());
}

int ChildForm::titleBarHeight() const
{
    return style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
}

void ChildForm::keepTitleBarInReach()
{
    if (!parentWidget() || isMinimized() || isMaximized())
        return;
    // A damaged placement can give no size at all; the frame's own least size is sane.
    QRect frame = geometry();
    frame.setSize(frame.size().expandedTo(minimumSizeHint()));
    setGeometry(Reach::withinReach(frame, titleBarHeight(), {parentWidget()->rect()}));
}

// The client area has no scroll bars: a window left beyond its edges when the main window was
// made smaller could be activated from the keyboard and still not be seen.
void ChildForm::bringIntoSight()
{
    if (!parentWidget() || !isVisible() || isMinimized() || isMaximized())
        return;
    const QRect area = parentWidget()->rect();
    if (!Reach::titleBarReachable(geometry(), titleBarHeight(), area))
        setGeometry(Reach::inside(geometry(), {area}));
}

void ChildForm::bringForward()
{
    // Activating an icon would only highlight it and send the keys to its hidden controls.
    if (isMinimized())
        showNormal();
    if (QMdiArea *area = mdiArea())
        area->setActiveSubWindow(this);
    // Activation brings a window into sight; the active one is not activated again.
    bringIntoSight();
    setFocus();
}

bool ChildForm::canMaximise() const
{
    return windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
}

QSize ChildForm::arrangeMinimum() const
{
    if (!m_fixedSize.isEmpty())
        return m_fixedSizeOf == SizeOf::Client ? m_fixedSize.grownBy(contentsMargins())
                                               : m_fixedSize;
    if (!m_loadSize.isEmpty())
        return m_loadSize;
    // Room for a few lines of text under the title bar.
    return Twips::toPixels(3600, 1800);
}

// A window whose controls stand at fixed places would only show more empty ground.
QSize ChildForm::arrangeMaximum() const
{
    if (!m_fixedSize.isEmpty() || !m_loadSize.isEmpty())
        return arrangeMinimum();
    return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
}
