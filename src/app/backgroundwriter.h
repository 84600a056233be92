#pragma once

#include "state/filefailure.h"

#include <QObject>

#include <functional>
#include <optional>

class QThread;

// Runs one write at a time on a worker thread and tells its outcome on the thread that
// started it. Nothing starts while a write is in progress, and no worker outlives the
// writer: whoever must write after it (the exit) waits for it first.
class BackgroundWriter : public QObject {
    Q_OBJECT

public:
    using Write = std::function<std::optional<FileFailure>()>;
    using Done = std::function<void(const std::optional<FileFailure> &)>;

    explicit BackgroundWriter(QObject *parent = nullptr);
    ~BackgroundWriter() override;

    // Whether a write is still going on. One that has ended is finished here, its `done`
    // run, without waiting for the event loop to bring the worker's notice.
    bool isWriting();
    // Runs `write` on a worker thread and `done` here once it has ended. Starts nothing and
    // returns false while a write is in progress.
    bool start(Write write, Done done);
    // Waits for the write in progress, if any, and runs its `done` now.
    void wait();

private:
    void finish();

    QThread *m_thread = nullptr;
    // Set by the worker; read only once it has ended.
    std::optional<FileFailure> m_failure;
    Done m_done;
    quint64 m_started = 0;
};
