/*
 * Keeps one process-wide ProcessExit behind current(); it starts as the event-loop exit, and
 * install swaps it.
 */
#include "processexit.h"

#include <QCoreApplication>

namespace {
class EventLoopExit final : public ProcessExit {
public:
    void end() override { QCoreApplication::exit(0); }
};

EventLoopExit eventLoopExit;
ProcessExit *installed = &eventLoopExit;
} // namespace

ProcessExit &ProcessExit::current()
{
    return *installed;
}

void ProcessExit::install(ProcessExit *exit)
{
    installed = exit ? exit : &eventLoopExit;
}
