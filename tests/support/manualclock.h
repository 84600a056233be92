#pragma once

#include "platform/clock.h"

// A clock that stands still until the test moves it and counts how often it is read;
// installed for the test's lifetime.
class ManualClock final : public Clock {
public:
    explicit ManualClock(const QDateTime &start) : m_now(start) { Clock::install(this); }
    ~ManualClock() override { Clock::install(nullptr); }

    QDateTime now() const override
    {
        ++reads;
        return m_now;
    }
    void set(const QDateTime &now) { m_now = now; }
    void advanceMs(qint64 ms) { m_now = m_now.addMSecs(ms); }

    mutable int reads = 0;

private:
    QDateTime m_now;
};
