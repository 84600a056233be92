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
} // namespace

FileFailure fileFailureFromErrno(int error, const QString &path)
{
    if (path.isEmpty())
        return {FileError::PathFileAccess, QStringLiteral("Path/File access error")};
    switch (error) {
    case ENOENT:
        if (folderExists(path))
            return {FileError::FileNotFound, QStringLiteral("File not found")};
        return {FileError::PathNotFound, QStringLiteral("Path not found")};
    case ENOTDIR:
        return {FileError::PathNotFound, QStringLiteral("Path not found")};
    case EACCES:
    case EPERM:
        return {FileError::PermissionDenied, QStringLiteral("Permission denied")};
    case EISDIR:
        return directoryFailure();
    case ENOSPC:
    case EDQUOT:
        return {FileError::DiskFull, QStringLiteral("Disk full")};
    default:
        return {FileError::DeviceIo, QString::fromLocal8Bit(std::strerror(error))};
    }
}

FileFailure notRegularFileFailure()
{
    return {FileError::NotRegularFile, QStringLiteral("Not a regular file")};
}

FileFailure directoryFailure()
{
    return {FileError::PathFileAccess, QStringLiteral("Path/File access error")};
}

FileFailure tooLargeFailure()
{
    return {FileError::TooLarge, QStringLiteral("Larger than 256 MB")};
}
