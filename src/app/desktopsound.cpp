/*
 * Plays the alarm through libcanberra. The context is made on the first play and kept until
 * destruction; a failed create leaves it null and is tried again at the next play. Where no
 * context exists or playback cannot start, the application's beep sounds at once.
 */
#include "desktopsound.h"

#include <QApplication>
#include <QMetaObject>

#include <canberra.h>

namespace {
void bell()
{
    QApplication::beep();
}

// Runs on libcanberra's own thread once the sound has ended or could not be played.
void finished(ca_context *, uint32_t, int error, void *)
{
    // A cancelled sound gets no beep; any other error queues the beep onto the application
    // object's thread.
    if (error != CA_SUCCESS && error != CA_ERROR_CANCELED)
        QMetaObject::invokeMethod(qApp, &bell, Qt::QueuedConnection);
}
} // namespace

DesktopSound::~DesktopSound()
{
    if (m_context)
        ca_context_destroy(m_context);
}

void DesktopSound::play()
{
    if (!m_context && ca_context_create(&m_context) != CA_SUCCESS)
        m_context = nullptr;
    if (!m_context) {
        bell();
        return;
    }
    ca_proplist *properties = nullptr;
    ca_proplist_create(&properties);
    ca_proplist_sets(properties, CA_PROP_EVENT_ID, "alarm-clock-elapsed");
    ca_proplist_sets(properties, CA_PROP_EVENT_DESCRIPTION, "Alarm");
    ca_proplist_sets(properties, CA_PROP_APPLICATION_NAME, "Horalune");
    const int started = ca_context_play_full(m_context, 0, properties, &finished, nullptr);
    ca_proplist_destroy(properties);
    if (started != CA_SUCCESS)
        bell();
}
