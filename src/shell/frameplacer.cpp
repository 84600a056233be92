/*
 * Places a window by its outer frame. It turns the wanted frame into client geometry using the
 * margins known at that moment. For a while after showing, it redoes this whenever the window
 * manager reports different margins.
 */
#include "frameplacer.h"

#include <QEvent>
#include <QWidget>

namespace {
// How long after showing the window a frame reported by the window manager still corrects
// the saved size.
constexpr int FrameSettleMs = 3000;
} // namespace

void FramePlacer::place(const QRect &frame)
{
    m_wantedFrame = frame;
    apply();
}

QMargins FramePlacer::currentMargins() const
{
    const QRect frame = m_window->frameGeometry();
    const QRect client = m_window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

void FramePlacer::apply()
{
    m_placedMargins = currentMargins();
    m_window->move(m_wantedFrame.topLeft());
    m_window->resize(m_wantedFrame.size().shrunkBy(m_placedMargins));
}

void FramePlacer::windowEvent(const QEvent *event)
{
    if (event->type() == QEvent::Show)
        m_shownFor.start();
    const bool geometryNews = event->type() == QEvent::Show || event->type() == QEvent::Move ||
                              event->type() == QEvent::Resize;
    // Placement is reapplied only within the settle time, only in the normal state, and only when
    // the margins differ from those last used. A later move by the user, or a maximised window, is
    // left alone.
    if (geometryNews && m_wantedFrame.isValid() && m_shownFor.isValid() &&
        m_shownFor.elapsed() < FrameSettleMs && m_window->windowState() == Qt::WindowNoState &&
        currentMargins() != m_placedMargins)
        apply();
}
