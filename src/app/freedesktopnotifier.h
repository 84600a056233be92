#pragma once

#include "alarms/desktopnotifier.h"

#include <memory>

class QObject;

// Alarms as notifications of the freedesktop notification service on the session bus. The bus is
// found as the session names it (DBUS_SESSION_BUS_ADDRESS, or the user's bus socket under
// XDG_RUNTIME_DIR) and joined at the first alarm, so an idle suite holds no connection; nothing is
// ever started for it. Calls to the service are asynchronous, and a desktop without the bus or the
// service shows nothing and hears nothing of it.
class FreedesktopNotifier final : public DesktopNotifier {
public:
    FreedesktopNotifier();
    ~FreedesktopNotifier() override;
    FreedesktopNotifier(const FreedesktopNotifier &) = delete;
    FreedesktopNotifier &operator=(const FreedesktopNotifier &) = delete;

    Ticket show(const QString &message, Urgency urgency, std::function<void()> activated) override;
    void withdraw(Ticket ticket) override;

private:
    class Client;

    Ticket m_tickets = 0;
    std::unique_ptr<Client> m_client;
};
