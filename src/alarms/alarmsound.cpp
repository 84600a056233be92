#include "alarmsound.h"

namespace {
// The engine cannot reach a sound system itself; until the application installs the
// desktop's sound, alarms are silent.
class NoSound final : public AlarmSound {
public:
    void play() override {}
};

NoSound noSound;
AlarmSound *installed = &noSound;
} // namespace

AlarmSound &AlarmSound::current()
{
    return *installed;
}

void AlarmSound::install(AlarmSound *sound)
{
    installed = sound ? sound : &noSound;
}
