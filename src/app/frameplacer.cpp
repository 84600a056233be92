#include "frameplacer.h"

#include "ui/placement.h"
#include "ui/reach.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QStyle>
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
    // Until a window manager has framed the window its title bar has no height of its own.
    const int titleHeight = std::max(m_placedMargins.top(),
                                     QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight));
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    const QRect frame =
        screens.isEmpty() ? m_wantedFrame : Reach::withinReach(m_wantedFrame, titleHeight, screens);
    if (Placement::suiteMovesTopLevels())
        m_window->move(frame.topLeft());
    m_window->resize(frame.size().shrunkBy(m_placedMargins));
}

void FramePlacer::windowEvent(const QEvent *event)
{
    if (event->type() == QEvent::Show)
        m_shownFor.start();
    const bool geometryNews = event->type() == QEvent::Show || event->type() == QEvent::Move ||
                              event->type() == QEvent::Resize;
    if (geometryNews && m_wantedFrame.isValid() && isSettling() &&
        m_window->windowState() == Qt::WindowNoState && currentMargins() != m_placedMargins)
        apply();
}

bool FramePlacer::isSettling() const
{
    return m_shownFor.isValid() && m_shownFor.elapsed() < FrameSettleMs;
}
