#pragma once

#include "alarms/alarmsound.h"

typedef struct ca_context ca_context;

// The freedesktop sound theme's alarm through libcanberra, which plays it in the background
// on whatever sound system the desktop has; the display's bell where it cannot.
class DesktopSound final : public AlarmSound {
public:
    DesktopSound() = default;
    ~DesktopSound() override;
    DesktopSound(const DesktopSound &) = delete;
    DesktopSound &operator=(const DesktopSound &) = delete;

    void play() override;

private:
    ca_context *m_context = nullptr;
};
