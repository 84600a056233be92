// A desktop notification service for the end-to-end tests: it owns the service's name on the
// bus it is started on, answers as a notification daemon does and writes every call it gets
// to a file, one line each. Its own interface at /recorder lets a test activate a
// notification as a person would (Invoke). With --reply-after MS it answers Notify only after
// that many milliseconds, as a busy or hung daemon does.
// Usage: notification_recorder LOG [--reply-after MS]
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QFile>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

namespace {
// Exported at /org/freedesktop/Notifications with its slots as D-Bus methods and its signals sent
// out; the class info names the interface.
class Notifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    Notifications(const QString &logPath, int replyAfterMs)
        : m_log(logPath), m_replyAfterMs(replyAfterMs)
    {
        // Append keeps earlier lines when the log is reused. Unbuffered puts each line in the file
        // at once, so a test can read the log while the recorder runs.
        m_log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
    }

    void record(const QString &line) { m_log.write(line.toUtf8() + '\n'); }

public slots:
    QStringList GetCapabilities()
    {
        record(QStringLiteral("GetCapabilities"));
        return {QStringLiteral("actions"), QStringLiteral("body")};
    }

    // The reference parameters become D-Bus out-arguments after the returned name. This call
    // writes nothing to the log.
    QString GetServerInformation(QString &vendor, QString &version, QString &specVersion)
    {
        vendor = QStringLiteral("Horalune tests");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("notification recorder");
    }

    // The trailing QDBusMessage is not a D-Bus argument: QtDBus fills it with the incoming call,
    // which the delayed reply needs.
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon,
                const QString &summary, const QString &body, const QStringList &actions,
                const QVariantMap &hints, int expireTimeout, const QDBusMessage &message)
    {
        // Ids start at 1 and rise by one with each call.
        const uint id = ++m_lastId;
        // An absent urgency is logged as 0. Its type name is logged too, so a test can tell which
        // D-Bus type the sender used.
        const QVariant urgency = hints.value(QStringLiteral("urgency"));
        // The four-text arg fills %4 to %7 in a single pass, so a % sign inside those texts is not
        // taken for a later marker.
        record(QStringLiteral("Notify id=%1 app=%2 replaces=%3 icon=%4 summary=%5 body=%6 "
                              "actions=%7 urgency=%8 urgency-type=%9 timeout=%10")
                   .arg(id)
                   .arg(appName)
                   .arg(replacesId)
                   .arg(appIcon, summary, body, actions.join(QLatin1Char(',')))
                   .arg(urgency.toInt())
                   .arg(QString::fromLatin1(urgency.metaType().name()))
                   .arg(expireTimeout));
        if (m_replyAfterMs > 0) {
            // Once the reply is delayed, the id returned below is not sent; the timer sends it
            // instead.
            message.setDelayedReply(true);
            // The call is captured by value, so it can still be answered after Notify returns.
            QTimer::singleShot(m_replyAfterMs, this, [this, message, id] {
                QDBusConnection::sessionBus().send(message.createReply(id));
                // The line follows the send, so a test that sees it knows the reply has gone out.
                record(QStringLiteral("answered %1").arg(id));
            });
        }
        return id;
    }

    void CloseNotification(uint id)
    {
        record(QStringLiteral("CloseNotification %1").arg(id));
        // In the notifications specification, reason 3 means closed by a call to
        // CloseNotification.
        emit NotificationClosed(id, 3);
    }

signals:
    void ActionInvoked(uint id, const QString &actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    QFile m_log;
    int m_replyAfterMs;
    uint m_lastId = 0;
};

// Lives on its own object and interface at /recorder, apart from the standard one.
class Control : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.horalune.NotificationRecorder")

public:
    explicit Control(Notifications *notifications) : m_notifications(notifications) {}

public slots:
    void Invoke(uint id, const QString &actionKey)
    {
        m_notifications->record(QStringLiteral("invoked %1 %2").arg(id).arg(actionKey));
        // Qt signals are public, so the other object's signal is emitted here; it goes out from
        // /org/freedesktop/Notifications, where clients listen.
        emit m_notifications->ActionInvoked(id, actionKey);
    }

private:
    Notifications *m_notifications;
};
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // arguments[0] is the program, so two entries mean LOG only and four mean LOG --reply-after
    // MS. Anything else exits with 2.
    if (arguments.size() != 2 && !(arguments.size() == 4 && arguments[2] == "--reply-after")) {
        std::fprintf(stderr, "usage: notification_recorder LOG [--reply-after MS]\n");
        return 2;
    }
    // A non-number after --reply-after gives 0, which answers Notify at once.
    Notifications notifications(arguments[1], arguments.size() == 4 ? arguments[3].toInt() : 0);
    Control control(&notifications);
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The objects are registered before the name is taken, so no call reaches the name before they
    // can answer. Any failure exits with 1.
    if (!bus.isConnected() ||
        !bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &notifications,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) ||
        !bus.registerObject(QStringLiteral("/recorder"), &control,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        std::fprintf(stderr, "notification_recorder: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    // Printed only once the name is owned. It is flushed because stdout into a pipe is
    // block-buffered, so a test can wait for this line.
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "notificationrecorder.moc"
