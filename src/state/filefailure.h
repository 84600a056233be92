#pragma once

#include <QString>

// Why a file could not be read or written, as the error box shows it: a number in the
// classic run-time error series, and a text that names the file on its first line and gives
// the system's own reason on the second. The data file and the notes' File > Open and
// File > Save number their failures here, so both speak alike.
struct FileFailure {
    int number = 0;
    QString description;
};

namespace FileError {
inline constexpr int NotRegularFile = 54; // "Bad file mode": a FIFO, a device or a socket
inline constexpr int DeviceIo = 57;       // any cause without a number of its own
inline constexpr int FileNotFound = 53;
inline constexpr int DiskFull = 61;
inline constexpr int PermissionDenied = 70;
inline constexpr int PathFileAccess = 75; // only the empty name and a directory
inline constexpr int PathNotFound = 76;
inline constexpr int TooLarge = 7; // "Out of memory": more than the suite will hold
} // namespace FileError

// The failure of a system call on `path` that set `error` (an errno value). A missing file
// whose folder is missing too is a missing path.
FileFailure fileFailureFromErrno(int error, const QString &path);
// The description on one line, "file: reason", where there is no room for the box's two.
QString inOneLine(const FileFailure &failure);

FileFailure notRegularFileFailure(const QString &path);
FileFailure tooLargeFailure(const QString &path);
// A symbolic link that another user made in a folder anyone may write to: following it could
// make the suite write, or read, a file of the attacker's choosing.
FileFailure untrustedLinkFailure(const QString &link);
// The file can only be rewritten in place, and its file system cannot set the room aside
// first, so a full disk half-way would leave neither the old content nor the new.
FileFailure noReservationFailure(const QString &path);
