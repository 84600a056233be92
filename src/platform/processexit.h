#pragma once

// How the run ends once the user has confirmed the exit and the desk is written. The real
// end leaves the event loop, so no further close or unload handler runs. Tests install one
// that only records the request, so their own event loop keeps working afterwards.
class ProcessExit {
public:
    virtual ~ProcessExit() = default;
    virtual void end() = 0;

    static ProcessExit &current();
    // Installs the end for the whole process; nullptr goes back to the real one.
    static void install(ProcessExit *exit);
};
