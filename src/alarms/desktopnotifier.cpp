#include "desktopnotifier.h"

namespace {
// The engine cannot reach the desktop itself; until the application installs the desktop's
// notifier, alarms show only their boxes.
class NoNotices final : public DesktopNotifier {
public:
    Ticket show(const QString &, Urgency, std::function<void()>) override { return 0; }
    void withdraw(Ticket) override {}
};

NoNotices noNotices;
DesktopNotifier *installed = &noNotices;
} // namespace

DesktopNotifier &DesktopNotifier::current()
{
    return *installed;
}

void DesktopNotifier::install(DesktopNotifier *notifier)
{
    installed = notifier ? notifier : &noNotices;
}
