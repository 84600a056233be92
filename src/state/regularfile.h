#pragma once

#include "filefailure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <initializer_list>
#include <optional>

// Whole-file reading and writing for the files the user keeps: only regular files, never
// blocking on a FIFO or reading a device without end, bounded in size, and replaced
// atomically so that an interrupted write leaves the previous file whole. Symbolic links are
// followed, except one that another user made in a folder anyone may write to (see
// resolve() in the source), which is refused with the permission error.
namespace RegularFile {
// 256 MiB: the largest file the suite reads, and so the largest data file it writes.
inline constexpr qint64 MaxBytes = 268'435'456;

struct Contents {
    QByteArray bytes;
    std::optional<FileFailure> failure; // set when nothing was read
};

// Reads the whole file at `path` if it is a regular file of at most `limit` bytes, following
// symbolic links. Never opens anything that is not a regular file, and reads at most
// `limit` + 1 bytes even from a file that grows meanwhile.
Contents read(const QString &path, qint64 limit = MaxBytes);

enum class DirectWrite {
    Never,
    // Where the folder cannot take the temporary file but the file itself may be written,
    // write it in place instead: the room for the new content is set aside first, so a full
    // disk leaves the old content, but a kill during the write leaves a mixture. A file
    // system that cannot set room aside refuses such a write.
    WhenFolderRefuses,
};

// Replaces the content of the file at `path` with `bytes`: through a temporary file beside
// it that is synced and renamed over it. A symbolic link is written through and stays a
// link; an existing file keeps its permissions, and one this user may not write is refused;
// anything but a regular file (or no file) at the end of the links is refused and left as it
// is. Content over `limit` bytes is refused too, so the suite never writes a file that it
// would not read back.
std::optional<FileFailure> write(const QString &path, const QByteArray &bytes,
                                 DirectWrite direct = DirectWrite::Never, qint64 limit = MaxBytes);
// The same with the content given in pieces, written one after the other, so that a large
// text need not be copied into one piece with what goes before and after it.
std::optional<FileFailure> write(const QString &path, std::initializer_list<QByteArrayView> pieces,
                                 DirectWrite direct = DirectWrite::Never, qint64 limit = MaxBytes);

// Removes the temporary files that interrupted writes of `path` left beside it: regular
// files of this user whose names only the suite gives, last changed over a minute before
// `now`. Younger ones may belong to a write that is still going on.
void removeLeftovers(const QString &path, const QDateTime &now);
} // namespace RegularFile
