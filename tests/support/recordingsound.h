#pragma once

#include "alarms/alarmsound.h"

#include <functional>

// Counts the alarm sounds asked for; installed for the test's lifetime.
class RecordingSound final : public AlarmSound {
public:
    RecordingSound() { AlarmSound::install(this); }
    ~RecordingSound() override { AlarmSound::install(nullptr); }

    void play() override
    {
        ++plays;
        if (onPlay)
            onPlay();
    }

    int plays = 0;
    std::function<void()> onPlay;
};
