#pragma once

#include <QElapsedTimer>
#include <QMargins>
#include <QRect>

class QEvent;
class QWidget;

// Places a top-level window's outer frame where a saved placement says, within a screen's
// available area. Moving a top-level
// window places its frame, but its size is the client's, so the frame's share comes off;
// a window manager tells the frame's size only after the window is shown, so the size is
// corrected when it does, for a short while after showing.
class FramePlacer {
public:
    explicit FramePlacer(QWidget *window) : m_window(window) {}

    void place(const QRect &frame);
    // The window passes each of its events here after handling it.
    void windowEvent(const QEvent *event);
    // Whether the window manager may still change the frame, and so the client's size.
    bool isSettling() const;

private:
    QMargins currentMargins() const;
    void apply();

    QWidget *m_window;
    // The saved outer frame, kept until the window manager has told the frame's size.
    QRect m_wantedFrame;
    QMargins m_placedMargins;
    QElapsedTimer m_shownFor;
};
