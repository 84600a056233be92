#pragma once

#include <QDateTime>
#include <QString>

// Local time without a look at the system's time-zone file for every conversion. Left to
// itself, the C library checks that file again each time it works out a local time; here it
// reads the file once and the file is checked for a change at most once in every `recheckMs`
// of the clock, so a new system time zone shows that much later at most. A TZ that the
// environment already sets is left alone: the C library then checks no file again anyway.
class LocalZone {
public:
    static constexpr qint64 RecheckMs = 10'000;

    explicit LocalZone(QString zoneFile = QStringLiteral("/etc/localtime"),
                       qint64 recheckMs = RecheckMs);
    // Leaves TZ unset again if it found it so.
    ~LocalZone();
    LocalZone(const LocalZone &) = delete;
    LocalZone &operator=(const LocalZone &) = delete;

    QDateTime at(qint64 msecsSinceEpoch);

private:
    // What tells that the file, or the file its link leads to, was replaced or rewritten.
    struct FileState {
        bool exists = false;
        qint64 device = 0;
        qint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        bool operator==(const FileState &) const = default;
    };
    FileState fileState() const;
    void readZoneFile();

    const QString m_zoneFile;
    const qint64 m_recheckMs;
    bool m_started = false;
    // TZ was unset at the first conversion, and so is set and kept here.
    bool m_watching = false;
    FileState m_seen;
    qint64 m_checkedAt = 0;
};
