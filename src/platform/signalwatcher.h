#pragma once

#include <QObject>

#include <optional>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT: a shutdown, the end of a terminal or the session, Ctrl+C. Left
// to themselves they end the process at once and lose everything since the last write of the
// desk. Blocked in every thread, they wait in a signal file descriptor instead, and the
// watcher reads them on the event loop, where the suite can end in order. Nothing runs inside
// a signal handler.
class SignalWatcher : public QObject {
    Q_OBJECT

public:
    // Blocks the three signals in the calling thread and so in every thread it starts later.
    // To be called before the application object exists, whose constructor starts threads:
    // a thread that does not block them would take them with their default action.
    static void blockEndSignals();

    // Without a signal descriptor (a kernel without them) the signals are unblocked again,
    // and end the process as they always did.
    explicit SignalWatcher(QObject *parent = nullptr);
    ~SignalWatcher() override;

    // The number of a signal that came and has not been read yet, read now without waiting.
    std::optional<int> takePending();

signals:
    void received(int signalNumber);

private:
    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
};
