#include "frameplacer.h"

#include "ui/placement.h"
#include "ui/reach.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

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
    // The whole frame, title buttons included, stands on a screen: a placement saved at a
    // smaller scale or on a larger screen is moved and cut to fit.
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens()) {
        QRect area = screen->availableGeometry();
        // At a fractional scale the screen's size and the frame's margins are rounded to whole
        // logical pixels, which can put the frame's far edges a device pixel beyond the screen.
        const qreal ratio = screen->devicePixelRatio();
        if (ratio != std::floor(ratio))
            area.adjust(0, 0, -1, -1);
        screens.append(area);
    }
    const QRect frame = screens.isEmpty() ? m_wantedFrame : Reach::inside(m_wantedFrame, screens);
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
