/*
 * Turns SIGTERM, SIGHUP and SIGINT into Qt signals. blockEndSignals holds them back, and the
 * constructor opens a signal descriptor watched by a socket notifier. On each readable wake-up,
 * takePending drains every pending signal into received.
 */
#include "signalwatcher.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {
sigset_t endSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        sigaddset(&set, signal);
    return set;
}
} // namespace

void SignalWatcher::blockEndSignals()
{
    const sigset_t set = endSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

SignalWatcher::SignalWatcher(QObject *parent) : QObject(parent)
{
    const sigset_t set = endSignals();
    m_fd = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (m_fd < 0) {
        // Without a descriptor the blocked signals could never be read, so they are let through to
        // the process again.
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        return;
    }
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        // The loop matters because one notifier wake-up may stand for several queued signals.
        while (const std::optional<int> signal = takePending())
            emit received(*signal);
    });
}

SignalWatcher::~SignalWatcher()
{
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

std::optional<int> SignalWatcher::takePending()
{
    if (m_fd < 0)
        return std::nullopt;
    signalfd_siginfo info{};
    ssize_t got = 0;
    do
        got = ::read(m_fd, &info, sizeof info);
    while (got < 0 && errno == EINTR);
    // A short or failed read, including nothing queued on the non-blocking descriptor, counts as
    // nothing pending and ends the loop.
    if (got != ssize_t(sizeof info))
        return std::nullopt;
    return int(info.ssi_signo);
}
