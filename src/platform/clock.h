#pragma once

#include <QDateTime>

// The one source of the current local time. The suite asks it everywhere; tests install a
// clock they set by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;

    static const Clock &current();
    // Installs a clock for the whole process; nullptr goes back to the system clock.
    static void install(const Clock *clock);
};
