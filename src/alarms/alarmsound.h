#pragma once

// The sound that goes with an alarm's box: the desktop's alarm-clock sound where one can be
// played, the display's bell otherwise. A seam, so that tests see the sound being asked for
// on a display that has no sound.
class AlarmSound {
public:
    virtual ~AlarmSound() = default;
    // Starts the sound and returns at once.
    virtual void play() = 0;

    static AlarmSound &current();
    // Installs the sound for the whole process: the application the desktop's, a test its
    // recorder. With none installed, or after nullptr, alarms are silent.
    static void install(AlarmSound *sound);
};
