#include "filefailure.h"

#include <QFileDevice>

namespace {
int errorNumber(QFileDevice::FileError error)
{
    switch (error) {
    case QFileDevice::PermissionsError:
        return 70; // Permission denied
    case QFileDevice::ResourceError:
        return 61; // Disk full
    case QFileDevice::ReadError:
    case QFileDevice::WriteError:
    case QFileDevice::FatalError:
        return 57; // Device I/O error
    default:
        return 75; // Path/File access error
    }
}
} // namespace

FileFailure fileFailure(const QFileDevice &file)
{
    QString reason = file.errorString();
    if (reason.isEmpty())
        reason = QStringLiteral("Unknown error");
    return {errorNumber(file.error()), reason};
}
