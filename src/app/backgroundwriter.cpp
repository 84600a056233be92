#include "backgroundwriter.h"

#include <QThread>

BackgroundWriter::BackgroundWriter(QObject *parent) : QObject(parent) {}

BackgroundWriter::~BackgroundWriter()
{
    // The outcome has nobody left to tell; the file is whole either way.
    if (!m_thread)
        return;
    m_thread->wait();
    delete m_thread;
}

bool BackgroundWriter::isWriting()
{
    if (m_thread && m_thread->isFinished())
        finish();
    return m_thread != nullptr;
}

bool BackgroundWriter::start(Write write, Done done)
{
    if (isWriting())
        return false;
    m_failure.reset();
    m_done = std::move(done);
    m_thread = QThread::create([this, write = std::move(write)] { m_failure = write(); });
    // The notice may come after wait() has finished this write and another one began.
    connect(m_thread, &QThread::finished, this, [this, serial = ++m_started] {
        if (m_thread && serial == m_started)
            finish();
    });
    m_thread->start();
    return true;
}

void BackgroundWriter::wait()
{
    finish();
}

void BackgroundWriter::finish()
{
    if (!m_thread)
        return;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    const Done done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(m_failure);
}
