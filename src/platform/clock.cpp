/*
 * Hands out the installed clock, by default system time in the local zone; installing nullptr
 * restores that default.
 */
#include "clock.h"

#include "localzone.h"

namespace {
class SystemClock final : public Clock {
public:
    QDateTime now() const override { return m_zone.at(QDateTime::currentMSecsSinceEpoch()); }

private:
    // Mutable: now() is const, yet at() updates the zone's state.
    mutable LocalZone m_zone;
};

const SystemClock systemClock;
const Clock *installed = &systemClock;
} // namespace

const Clock &Clock::current()
{
    return *installed;
}

void Clock::install(const Clock *clock)
{
    installed = clock ? clock : &systemClock;
}
