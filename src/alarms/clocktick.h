#pragma once

#include <functional>

class QString;
struct ClockReading;

// What the clock tick reads and writes: the side panel's three boxes and the main window's
// caption and state. The tick keeps no memory of its own; the boxes are its memory.
class ClockFace {
public:
    virtual ~ClockFace() = default;
    virtual QString timeBox() const = 0;
    virtual void setTimeBox(const QString &text) = 0;
    virtual void setWeekdayBox(const QString &text) = 0;
    virtual QString dateBox() const = 0;
    virtual void setDateBox(const QString &text) = 0;
    virtual bool isNormalState() const = 0;
    virtual QString caption() const = 0;
    virtual void setCaption(const QString &text) = 0;
};

// One tick, on one reading of the clock. `newSecond` runs the alarm engine on that reading,
// once for each second the time box shows.
void RunClockTick(ClockFace &face, const ClockReading &now,
                  const std::function<void(const ClockReading &)> &newSecond);
