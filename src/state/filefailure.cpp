/*
 * Builds the FileFailure values that the error box shows. An errno value is sorted into the
 * run-time error numbers, and every failure on a named path carries that path, in native
 * separators, on its first line and the reason on its second. The builders with a fixed reason
 * share that form with the errno one.
 */
#include "filefailure.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {
bool folderExists(const QString &path)
{
    return QFileInfo(QFileInfo(path).absolutePath()).isDir();
}

FileFailure failure(int number, const QString &path, const QString &reason)
{
    return {number, QDir::toNativeSeparators(path) + QLatin1Char('\n') + reason};
}

int numberOf(int error, const QString &path)
{
    switch (error) {
    case ENOENT:
        // ENOENT alone cannot tell a missing file from a missing folder, so the path's folder is
        // looked at: for /a/b.txt, an existing /a gives FileNotFound and a missing /a gives
        // PathNotFound.
        return folderExists(path) ? FileError::FileNotFound : FileError::PathNotFound;
    case ENOTDIR:
        return FileError::PathNotFound;
    case EACCES:
    case EPERM:
        return FileError::PermissionDenied;
    case EISDIR:
        return FileError::PathFileAccess;
    case ENOSPC:
    case EDQUOT:
        return FileError::DiskFull;
    default:
        return FileError::DeviceIo;
    }
}
} // namespace

FileFailure fileFailureFromErrno(int error, const QString &path)
{
    // An empty name has no file to name, so the description is one line with no path in it.
    if (path.isEmpty())
        return {FileError::PathFileAccess, QStringLiteral("Path/File access error")};
    return failure(numberOf(error, path), path, QString::fromLocal8Bit(std::strerror(error)));
}

QString inOneLine(const FileFailure &failure)
{
    return QString(failure.description).replace(QLatin1Char('\n'), QStringLiteral(": "));
}

FileFailure notRegularFileFailure(const QString &path)
{
    return failure(FileError::NotRegularFile, path,
                   QStringLiteral("Not a regular file (a device, a FIFO or a socket)"));
}

FileFailure tooLargeFailure(const QString &path)
{
    return failure(FileError::TooLarge, path, QStringLiteral("Larger than 256 MB"));
}

FileFailure untrustedLinkFailure(const QString &link)
{
    return failure(FileError::PermissionDenied, link,
                   QStringLiteral("A link that another user made in a folder anyone may write "
                                  "to; it is not followed"));
}

FileFailure noReservationFailure(const QString &path)
{
    return failure(FileError::DeviceIo, path,
                   QStringLiteral("The folder takes no new file, and this file system cannot set "
                                  "room aside to rewrite the file safely in place"));
}
