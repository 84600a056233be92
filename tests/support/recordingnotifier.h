#pragma once

#include "alarms/desktopnotifier.h"

#include <QList>
#include <QStringList>

#include <map>

// Records the desktop notifications shown and withdrawn, and lets a test activate one as the
// person would; installed for the test's lifetime.
class RecordingNotifier final : public DesktopNotifier {
public:
    RecordingNotifier() { DesktopNotifier::install(this); }
    ~RecordingNotifier() override { DesktopNotifier::install(nullptr); }

    Ticket show(const QString &message, Urgency urgency, std::function<void()> activated) override
    {
        shown << message;
        urgencies << urgency;
        m_standing[++m_last] = std::move(activated);
        if (onChange)
            onChange(QStringLiteral("notify ") + message);
        return m_last;
    }

    void withdraw(Ticket ticket) override
    {
        withdrawn << ticket;
        m_standing.erase(ticket);
        if (onChange)
            onChange(QStringLiteral("withdraw"));
    }

    // The person activates the notification; false when it no longer stands.
    bool activate(Ticket ticket)
    {
        const auto standing = m_standing.find(ticket);
        if (standing == m_standing.end())
            return false;
        standing->second();
        return true;
    }

    Ticket last() const { return m_last; }

    QStringList shown;
    QList<Urgency> urgencies;
    QList<Ticket> withdrawn;
    // Told "notify <message>" and "withdraw", for a test that logs the whole sequence.
    std::function<void(const QString &)> onChange;

private:
    Ticket m_last = 0;
    std::map<Ticket, std::function<void()>> m_standing;
};
