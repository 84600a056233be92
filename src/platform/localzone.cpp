#include "localzone.h"

#include <QFile>

#include <sys/stat.h>

#include <ctime>

LocalZone::LocalZone(QString zoneFile, qint64 recheckMs)
    : m_zoneFile(std::move(zoneFile)), m_recheckMs(recheckMs)
{
}

LocalZone::~LocalZone()
{
    if (!m_watching)
        return;
    qunsetenv("TZ");
    tzset();
}

QDateTime LocalZone::at(qint64 msecsSinceEpoch)
{
    if (!m_started) {
        m_started = true;
        m_watching = !qEnvironmentVariableIsSet("TZ");
        if (m_watching) {
            m_seen = fileState();
            m_checkedAt = msecsSinceEpoch;
            readZoneFile();
        }
    } else if (m_watching && qAbs(msecsSinceEpoch - m_checkedAt) >= m_recheckMs) {
        // Either way round, so that a clock set back does not stop the checks.
        m_checkedAt = msecsSinceEpoch;
        const FileState now = fileState();
        if (now != m_seen) {
            m_seen = now;
            readZoneFile();
        }
    }
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, Qt::LocalTime);
}

LocalZone::FileState LocalZone::fileState() const
{
    struct stat info {};
    if (stat(QFile::encodeName(m_zoneFile).constData(), &info) != 0)
        return {};
    return {true, qint64(info.st_dev), qint64(info.st_ino), qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

void LocalZone::readZoneFile()
{
    // The C library reads a zone file again only when TZ names another; passing through a
    // zone that needs no file makes it read this one afresh even under the same name.
    qputenv("TZ", "UTC0");
    tzset();
    qputenv("TZ", ":" + QFile::encodeName(m_zoneFile));
    tzset();
}
