#pragma once

#include "platform/processexit.h"

// Stands in for the end of the process: counts the requests and leaves the test's event
// loop running. Installed for its lifetime.
class RecordingExit final : public ProcessExit {
public:
    RecordingExit() { ProcessExit::install(this); }
    ~RecordingExit() override { ProcessExit::install(nullptr); }

    void end() override { ++requests; }

    int requests = 0;
};
