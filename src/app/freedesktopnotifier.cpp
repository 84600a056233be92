#include "freedesktopnotifier.h"

#include "notificationsignals.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFileInfo>

#include <map>
#include <optional>

namespace {
const QString Service = QStringLiteral("org.freedesktop.Notifications");

// The session bus as the environment names it, or the user's bus socket where the session
// puts one; nothing else, so that no bus is started for the suite.
QDBusConnection sessionBus()
{
    QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty()) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        const QString socket = QDir(runtime).filePath(QStringLiteral("bus"));
        if (!runtime.isEmpty() && QFileInfo(socket).exists())
            address = QStringLiteral("unix:path=") + socket;
    }
    if (address.isEmpty())
        return QDBusConnection(QStringLiteral("horalune-no-bus"));
    return QDBusConnection::connectToBus(address, QStringLiteral("horalune-session"));
}

} // namespace

// Talks to the notification service. Every call is asynchronous: each alarm first asks the
// bus which program owns the service's name (which starts nothing), then sends the
// notification to that program, by its unique name, once it knows whether the program takes
// markup. A service started again has a new unique name, which the next alarm finds.
class FreedesktopNotifier::Client : public QObject {
public:
    Client() : m_bus(sessionBus())
    {
        if (!m_bus.isConnected())
            return;
        auto *notices = new NotificationSignals(m_bus, this);
        connect(notices, &NotificationSignals::ActionInvoked, this,
                [this](uint id, const QString &) { activated(id); });
        connect(notices, &NotificationSignals::NotificationClosed, this, [this](uint id, uint) {
            for (auto &[ticket, shown] : m_shown) {
                if (shown.id == id)
                    shown.id.reset();
            }
        });
    }

    void show(DesktopNotifier::Ticket ticket, const QString &message,
              DesktopNotifier::Urgency urgency, std::function<void()> activated)
    {
        if (!m_bus.isConnected())
            return;
        Shown &shown = m_shown[ticket];
        shown.message = message;
        shown.urgency = urgency;
        shown.activated = std::move(activated);
        findOwner();
    }

    void withdraw(DesktopNotifier::Ticket ticket)
    {
        const auto shown = m_shown.find(ticket);
        if (shown == m_shown.end())
            return;
        if (shown->second.id)
            call(shown->second.owner, QStringLiteral("CloseNotification"), {*shown->second.id});
        // One whose id has not come yet is closed when it comes (send()).
        m_shown.erase(shown);
    }

private:
    struct Shown {
        QString message;
        DesktopNotifier::Urgency urgency = DesktopNotifier::Urgency::Critical;
        std::function<void()> activated;
        bool sent = false;
        // The program it was sent to, and the id that program gave it.
        QString owner;
        std::optional<uint> id;
    };

    QDBusPendingCall call(const QString &owner, const QString &method,
                          const QVariantList &arguments)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(
            owner, NotificationSignals::Path, NotificationSignals::Interface, method);
        message.setArguments(arguments);
        return m_bus.asyncCall(message);
    }

    void findOwner()
    {
        if (m_findingOwner)
            return;
        m_findingOwner = true;
        QDBusMessage ask = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetNameOwner"));
        ask << Service;
        watch(m_bus.asyncCall(ask), [this](QDBusPendingCallWatcher *answer) {
            m_findingOwner = false;
            const QDBusPendingReply<QString> owner = *answer;
            if (owner.isError()) {
                dropUnsent();
                return;
            }
            if (owner.value() != m_owner)
                useOwner(owner.value());
            // Otherwise, until the answer about markup has come, that answer sends them.
            else if (m_ready)
                sendAll();
        });
    }

    void useOwner(const QString &owner)
    {
        m_owner = owner;
        m_ready = false;
        watch(call(owner, QStringLiteral("GetCapabilities"), {}),
              [this, owner](QDBusPendingCallWatcher *answer) {
                  if (owner != m_owner)
                      return;
                  const QDBusPendingReply<QStringList> capabilities = *answer;
                  m_markup = !capabilities.isError() &&
                             capabilities.value().contains(QStringLiteral("body-markup"));
                  m_ready = true;
                  sendAll();
              });
    }

    void sendAll()
    {
        for (auto &[ticket, shown] : m_shown) {
            if (!shown.sent)
                send(ticket, shown);
        }
    }

    void dropUnsent()
    {
        std::erase_if(m_shown, [](const auto &entry) { return !entry.second.sent; });
    }

    void send(DesktopNotifier::Ticket ticket, Shown &shown)
    {
        shown.sent = true;
        shown.owner = m_owner;
        const QVariantMap hints = {
            // The notification service's levels: 1 normal, 2 critical.
            {QStringLiteral("urgency"),
             QVariant::fromValue(
                 uchar(shown.urgency == DesktopNotifier::Urgency::Critical ? 2 : 1))},
            {QStringLiteral("desktop-entry"), QStringLiteral("horalune")},
            // The suite plays the alarm's sound itself.
            {QStringLiteral("suppress-sound"), true},
        };
        const QString body = m_markup ? shown.message.toHtmlEscaped() : shown.message;
        const QVariantList arguments = {
            QCoreApplication::applicationName(),
            uint(0),
            QStringLiteral("horalune"),
            QStringLiteral("Horalune"),
            body,
            QStringList{QStringLiteral("default"), QStringLiteral("Show Horalune")},
            hints,
            int(0),
        };
        watch(call(m_owner, QStringLiteral("Notify"), arguments),
              [this, ticket, owner = m_owner](QDBusPendingCallWatcher *answer) {
                  const QDBusPendingReply<uint> id = *answer;
                  if (id.isError())
                      return;
                  const auto shown = m_shown.find(ticket);
                  if (shown == m_shown.end()) {
                      // Withdrawn before the service answered.
                      call(owner, QStringLiteral("CloseNotification"), {id.value()});
                      return;
                  }
                  shown->second.id = id.value();
              });
    }

    void activated(uint id)
    {
        for (const auto &[ticket, shown] : m_shown) {
            if (shown.id == id && shown.activated) {
                // A copy: the call may withdraw the notification.
                const std::function<void()> call = shown.activated;
                call();
                return;
            }
        }
    }

    void watch(const QDBusPendingCall &pending,
               const std::function<void(QDBusPendingCallWatcher *)> &finished)
    {
        auto *watcher = new QDBusPendingCallWatcher(pending, this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [finished](QDBusPendingCallWatcher *done) {
                    finished(done);
                    done->deleteLater();
                });
    }

    QDBusConnection m_bus;
    std::map<DesktopNotifier::Ticket, Shown> m_shown;
    bool m_findingOwner = false;
    // The unique bus name of the program that owns the service's name, as last found.
    QString m_owner;
    // Whether that program has said if it takes markup.
    bool m_ready = false;
    bool m_markup = false;
};

FreedesktopNotifier::FreedesktopNotifier() = default;
FreedesktopNotifier::~FreedesktopNotifier() = default;

DesktopNotifier::Ticket FreedesktopNotifier::show(const QString &message, Urgency urgency,
                                                  std::function<void()> activated)
{
    if (!m_client)
        m_client = std::make_unique<Client>();
    const Ticket ticket = ++m_tickets;
    m_client->show(ticket, message, urgency, std::move(activated));
    return ticket;
}

void FreedesktopNotifier::withdraw(Ticket ticket)
{
    if (m_client)
        m_client->withdraw(ticket);
}
