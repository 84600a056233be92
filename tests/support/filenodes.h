#pragma once

// File system nodes that the file tests read and write: regular files, links, FIFOs,
// directories, sparse files and files that only their owner may write.

#include "state/regularfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileNodes {
constexpr uid_t OtherUser = 65534;

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline mode_t nodeType(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

// Root passes every permission check; for the length of a scope, file access is checked as
// an ordinary user instead, so a permission test means the same under root and without.
class AsOrdinaryUser {
public:
    AsOrdinaryUser()
    {
        if (::geteuid() == 0)
            ::setfsuid(OtherUser);
    }
    ~AsOrdinaryUser()
    {
        if (::geteuid() == 0)
            ::setfsuid(0);
    }
};

// Makes the file system node a row names at `path`, beside which `dir` holds what it needs.
inline void makeNode(const QString &kind, const QString &path, const QTemporaryDir &dir)
{
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    if (kind == QLatin1String("regular file")) {
        writeBytes(path, "content\r\n");
    } else if (kind == QLatin1String("empty file")) {
        writeBytes(path, QByteArray());
    } else if (kind == QLatin1String("directory")) {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == QLatin1String("FIFO")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("link to FIFO")) {
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(QFile::link(fifo, path));
    } else if (kind == QLatin1String("link to /dev/zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == QLatin1String("link to regular file")) {
        writeBytes(dir.filePath(QStringLiteral("target")), "content\r\n");
        QVERIFY(QFile::link(QStringLiteral("target"), path));
    } else if (kind == QLatin1String("sparse file over 256 MiB")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(RegularFile::MaxBytes + 1));
    } else if (kind == QLatin1String("write-only file")) {
        writeBytes(path, "content\r\n");
        QVERIFY(::chown(QFile::encodeName(path).constData(), OtherUser, OtherUser) == 0 ||
                ::geteuid() != 0);
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
    } else {
        QVERIFY2(kind == QLatin1String("nothing"), qPrintable(kind));
    }
}
} // namespace FileNodes
