#include "regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <variant>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Beside "data.hrl" the temporary file is ".data.hrl.horalune-partial-" and twelve hex
// digits: hidden, and a name no person would give a file of their own, so removing
// leftovers by it never takes a user's "data.hrl.backup".
const QString TemporaryInfix = QStringLiteral(".horalune-partial-");
constexpr int TemporaryDigits = 12;
constexpr int LeftoverAgeSeconds = 60;
// The kernel gives up on longer chains of links with ELOOP; so does the suite.
constexpr int MaxLinkHops = 40;

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }
    // Closes now, so that a failure to close (a delayed write error) can be reported.
    int close()
    {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

std::optional<FileFailure> kindFailure(const struct stat &info, const QString &path)
{
    if (S_ISDIR(info.st_mode))
        return fileFailureFromErrno(EISDIR, path);
    if (!S_ISREG(info.st_mode))
        return notRegularFileFailure(path);
    return std::nullopt;
}

QStringList components(const QString &path)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// Whether the kernel's rule for links in shared folders lets this user follow the link: in a
// folder that is sticky and anyone may write to, like /tmp, only a link of the user's own or
// of the folder's owner is followed. Otherwise another user could plant a link there under a
// name the user is about to save to, and the save would replace the user's own file that the
// link points at. The suite keeps the rule itself, since the machine may not.
bool mayFollow(const struct stat &link, const QString &folder)
{
    struct stat info {};
    if (::stat(native(folder).constData(), &info) != 0)
        return false;
    const bool shared = (info.st_mode & S_ISVTX) && (info.st_mode & S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == info.st_uid;
}

// The path without any symbolic link in it, whether or not a file is at its end yet, so that
// writing replaces the file the links lead to. The rule above is kept at every link on the
// way, in the folders as at the end.
std::variant<QString, FileFailure> resolve(const QString &path)
{
    QStringList pending = components(QFileInfo(path).absoluteFilePath());
    // What is resolved so far, without a link; empty for the root.
    QString current;
    int hops = 0;
    while (!pending.isEmpty()) {
        const QString name = pending.takeFirst();
        if (name == QLatin1String("."))
            continue;
        if (name == QLatin1String("..")) {
            current.truncate(std::max<qsizetype>(current.lastIndexOf(QLatin1Char('/')), 0));
            continue;
        }
        const QString candidate = current + QLatin1Char('/') + name;
        struct stat info {};
        if (::lstat(native(candidate).constData(), &info) != 0) {
            if (errno == ENOENT && pending.isEmpty())
                return candidate;
            return fileFailureFromErrno(errno, path);
        }
        if (!S_ISLNK(info.st_mode)) {
            if (!pending.isEmpty() && !S_ISDIR(info.st_mode))
                return fileFailureFromErrno(ENOTDIR, path);
            current = candidate;
            continue;
        }
        if (!mayFollow(info, current.isEmpty() ? QStringLiteral("/") : current))
            return untrustedLinkFailure(candidate);
        if (++hops > MaxLinkHops)
            return fileFailureFromErrno(ELOOP, path);
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t length =
            ::readlink(native(candidate).constData(), target.data(), size_t(target.size()));
        if (length < 0 || length == target.size())
            return fileFailureFromErrno(length < 0 ? errno : ENAMETOOLONG, path);
        target.truncate(length);
        if (target.startsWith('/'))
            current.clear();
        pending = components(QFile::decodeName(target)) + pending;
    }
    return current.isEmpty() ? QStringLiteral("/") : current;
}

QString temporaryPath(const QString &target)
{
    const QFileInfo info(target);
    QString digits;
    for (int i = 0; i < TemporaryDigits; ++i)
        digits += QString::number(QRandomGenerator::global()->bounded(16), 16);
    return info.absolutePath() + QLatin1String("/.") + info.fileName() + TemporaryInfix + digits;
}

bool writeAll(int fd, std::initializer_list<QByteArrayView> pieces)
{
    for (const QByteArrayView bytes : pieces) {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t written =
                ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            done += written;
        }
    }
    return true;
}

// Rewrites the file itself with `pieces`, `size` bytes in all. Nothing is cut before the room
// for the new content is set aside, so a disk that is full, or fills meanwhile, leaves the old
// content as it was.
std::optional<FileFailure> writeInPlace(const QString &target,
                                        std::initializer_list<QByteArrayView> pieces, qint64 size)
{
    // The target is the end of the links already judged; a link put in its place since is
    // refused, not followed.
    Descriptor file(
        ::open(native(target).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    struct stat before {};
    if (file.get() < 0 || ::fstat(file.get(), &before) != 0)
        return fileFailureFromErrno(errno, target);
    if (size > 0 && ::fallocate(file.get(), 0, 0, off_t(size)) != 0) {
        const int error = errno;
        // A reservation that failed half-way may have lengthened the file.
        ::ftruncate(file.get(), before.st_size);
        if (error == EOPNOTSUPP)
            return noReservationFailure(target);
        return fileFailureFromErrno(error, target);
    }
    if (!writeAll(file.get(), pieces) || ::ftruncate(file.get(), off_t(size)) != 0 ||
        ::fsync(file.get()) != 0 || file.close() != 0)
        return fileFailureFromErrno(errno, target);
    return std::nullopt;
}
} // namespace

RegularFile::Contents RegularFile::read(const QString &path, qint64 limit)
{
    if (path.isEmpty())
        return {{}, fileFailureFromErrno(ENOENT, path)};
    const std::variant<QString, FileFailure> resolved = resolve(path);
    if (const auto *failure = std::get_if<FileFailure>(&resolved))
        return {{}, *failure};
    const QString &target = std::get<QString>(resolved);
    const QByteArray name = native(target);
    // Looking before opening keeps devices unopened: opening some of them has effects of its
    // own, and opening a FIFO would wait for a writer.
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return {{}, fileFailureFromErrno(errno, path)};
    if (const auto failure = kindFailure(info, path))
        return {{}, failure};
    if (info.st_size > limit)
        return {{}, tooLargeFailure(path)};

    Descriptor file(
        ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0)
        return {{}, fileFailureFromErrno(errno, path)};
    // The name may have been given to something else between the look and the open; a link
    // put there is refused by the open itself.
    if (::fstat(file.get(), &info) != 0)
        return {{}, fileFailureFromErrno(errno, path)};
    if (const auto failure = kindFailure(info, path))
        return {{}, failure};

    // One byte past the limit tells a file that grew beyond it since the look.
    QByteArray bytes(std::min<qint64>(std::max<qint64>(info.st_size, 0), limit) + 1,
                     Qt::Uninitialized);
    qint64 filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > limit)
                return {{}, tooLargeFailure(path)};
            bytes.resize(std::min<qint64>(limit + 1, 2 * bytes.size()));
        }
        const ssize_t got =
            ::read(file.get(), bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return {{}, fileFailureFromErrno(errno, path)};
        }
        if (got == 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
    return {bytes, std::nullopt};
}

std::optional<FileFailure> RegularFile::write(const QString &path, const QByteArray &bytes,
                                              DirectWrite direct, qint64 limit)
{
    return write(path, {QByteArrayView(bytes)}, direct, limit);
}

std::optional<FileFailure> RegularFile::write(const QString &path,
                                              std::initializer_list<QByteArrayView> bytes,
                                              DirectWrite direct, qint64 limit)
{
    if (path.isEmpty())
        return fileFailureFromErrno(ENOENT, path);
    qint64 size = 0;
    for (const QByteArrayView piece : bytes)
        size += piece.size();
    if (size > limit)
        return tooLargeFailure(path);
    const std::variant<QString, FileFailure> resolved = resolve(path);
    if (const auto *failure = std::get_if<FileFailure>(&resolved))
        return *failure;
    const QString &target = std::get<QString>(resolved);

    struct stat info {};
    const bool exists = ::stat(native(target).constData(), &info) == 0;
    if (!exists && errno != ENOENT)
        return fileFailureFromErrno(errno, target);
    if (exists) {
        if (const auto failure = kindFailure(info, target))
            return failure;
        // The rename below would replace a file that its mode keeps from this user, since
        // only the folder's permission counts for it. The check is the effective user's, as
        // the kernel's own checks are.
        if (::faccessat(AT_FDCWD, native(target).constData(), W_OK, AT_EACCESS) != 0)
            return fileFailureFromErrno(errno, target);
    }

    QString temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = temporaryPath(target);
        // A new file gets the usual permissions under the user's umask; a replaced one gets
        // its predecessor's below.
        fd = ::open(native(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    exists ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        const int openError = errno;
        if (exists && direct == DirectWrite::WhenFolderRefuses &&
            (openError == EACCES || openError == EPERM || openError == EROFS))
            return writeInPlace(target, bytes, size);
        return fileFailureFromErrno(openError, target);
    }

    Descriptor file(fd);
    const bool written = (!exists || ::fchmod(fd, info.st_mode & 07777) == 0) &&
                         writeAll(fd, bytes) && ::fsync(fd) == 0 && file.close() == 0 &&
                         ::rename(native(temporary).constData(), native(target).constData()) == 0;
    if (!written) {
        const int writeError = errno;
        ::unlink(native(temporary).constData());
        return fileFailureFromErrno(writeError, target);
    }
    // The new content is whole under its name now; syncing the folder only makes the rename
    // survive a power cut, so a folder that cannot be synced fails nothing.
    Descriptor folder(::open(native(QFileInfo(target).absolutePath()).constData(),
                             O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
    return std::nullopt;
}

void RegularFile::removeLeftovers(const QString &path, const QDateTime &now)
{
    const std::variant<QString, FileFailure> resolved = resolve(path);
    if (!std::holds_alternative<QString>(resolved))
        return;
    const QFileInfo target(std::get<QString>(resolved));
    const QRegularExpression leftover(QLatin1String("^\\.") +
                                      QRegularExpression::escape(target.fileName()) +
                                      QRegularExpression::escape(TemporaryInfix) +
                                      QStringLiteral("[0-9a-f]{%1}$").arg(TemporaryDigits));
    const QDir folder(target.absolutePath());
    const qint64 before = now.toSecsSinceEpoch() - LeftoverAgeSeconds;
    const QStringList names =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (!leftover.match(name).hasMatch())
            continue;
        const QByteArray file = native(folder.filePath(name));
        struct stat info {};
        if (::lstat(file.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid() && info.st_mtime < before)
            ::unlink(file.constData());
    }
}
