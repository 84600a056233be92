#pragma once

class QWidget;

// What the alarm engine needs of the window that runs it: the main window while the suite
// runs, and the same window during its Load, before it is shown, at start-up. Keeping this
// small lets the engine run in tests without any window.
class AlarmHost {
public:
    virtual ~AlarmHost() = default;
    // Brings the suite forward so that the person sees where the alarm's box comes from.
    virtual void bringForward() = 0;
    // The window the alarm's box stands in front of.
    virtual QWidget *alarmBoxParent() = 0;
    // Rewrite the alarms window's dated and weekly rows, opening it if it is closed.
    virtual void Define() = 0;
    virtual void Week() = 0;
};
