#pragma once

#include <QDBusAbstractInterface>

// The signals of the freedesktop notification service's interface, from whichever program
// sends them. With no bus name to follow, the toolkit makes no call of its own to subscribe.
class NotificationSignals : public QDBusAbstractInterface {
    Q_OBJECT

public:
    static constexpr char Interface[] = "org.freedesktop.Notifications";
    static inline const QString Path = QStringLiteral("/org/freedesktop/Notifications");

    NotificationSignals(const QDBusConnection &bus, QObject *parent)
        : QDBusAbstractInterface(QString(), Path, Interface, bus, parent)
    {
    }

signals:
    void ActionInvoked(uint id, const QString &actionKey);
    void NotificationClosed(uint id, uint reason);
};
