#pragma once

#include <QtGlobal>

#include <functional>

class QString;

// The desktop's own notice of an alarm, beside its box: it shows where the box may not be
// seen, with the main window on another workspace, covered, or kept back by the window
// manager. Every call returns at once, whatever the desktop does with it. A seam, so that
// the engine needs no bus and tests see what was shown and withdrawn.
class DesktopNotifier {
public:
    using Ticket = quint64;
    // An alarm due now is critical; one that went by unseen is only to be read.
    enum class Urgency { Normal, Critical };

    virtual ~DesktopNotifier() = default;
    // Shows `message` under the suite's name; `activated` runs when the person activates the
    // notification, until it is withdrawn.
    virtual Ticket show(const QString &message, Urgency urgency,
                        std::function<void()> activated) = 0;
    // Takes the notification away, also one that the desktop has not shown yet.
    virtual void withdraw(Ticket ticket) = 0;

    static DesktopNotifier &current();
    // Installs the notifier for the whole process: the application the desktop's, a test its
    // recorder. With none installed, or after nullptr, alarms show only their boxes.
    static void install(DesktopNotifier *notifier);
};
