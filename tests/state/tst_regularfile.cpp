/*
 * Exercises RegularFile's read, write and removeLeftovers against real nodes that makeNode builds
 * in a fresh temporary folder, and fileFailureFromErrno's mapping from an errno to a failure
 * number and a "path, newline, reason" description. Several tests set up files as the running
 * user, then make the call under test inside an AsOrdinaryUser or Unprivileged scope, so that
 * permission checks apply even when the suite runs as root. Afterwards they check the failure
 * number and text, and that contents, node types, modes and folder listings show nothing replaced
 * or left behind. Cases that need root, such as giving files to another user or mounting a
 * SmallDisk, are skipped or shortened otherwise.
 */
#include "state/regularfile.h"
#include "support/filenodes.h"
#include "support/filesizelimit.h"
#include "support/smalldisk.h"
#include "support/unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>

using namespace FileNodes;

class TestRegularFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void read_data();
    void read();
    void writeRefusesAndLeavesTheNode_data();
    void writeRefusesAndLeavesTheNode();
    void writeThroughLinkKeepsLinkAndPermissions();
    void writeFailureKeepsOldFileAndSaysWhy();
    void directWriteOnlyWhenAskedAndFolderRefuses();
    void failuresWithoutAFileToShowThem_data();
    void failuresWithoutAFileToShowThem();
    void removesOnlyOldLeftoversOfItsOwn();
    void writeAsAnOrdinaryUser_data();
    void writeAsAnOrdinaryUser();
    void inPlaceWriteOutOfRoomKeepsTheOldFile_data();
    void inPlaceWriteOutOfRoomKeepsTheOldFile();
    void linksInSharedFolders_data();
    void linksInSharedFolders();

private:
    // Every test's main file is data.hrl in the current temporary folder; makeNode builds the
    // requested kind of node under this name.
    QString path() const { return m_dir->filePath(QStringLiteral("data.hrl")); }
    // Replaced in init before each test row, which destroys the previous QTemporaryDir and so
    // gives every row an empty folder.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestRegularFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Others may reach what is inside, so that only a file's own mode decides who reads it.
    QCOMPARE(::chmod(QFile::encodeName(m_dir->path()).constData(), 0711), 0);
}

void TestRegularFile::read_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("bytes");
    const qint64 max = RegularFile::MaxBytes;
    QTest::newRow("regular file") << "regular file" << max << 0 << QByteArray("content\r\n");
    QTest::newRow("link to regular file")
        << "link to regular file" << max << 0 << QByteArray("content\r\n");
    QTest::newRow("empty file") << "empty file" << max << 0 << QByteArray();
    // "content\r\n" is 9 bytes: a limit of 9 reads it whole, while 8 gives failure number 7 and no
    // bytes at all, not the first 8.
    QTest::newRow("file exactly at the limit")
        << "regular file" << 9LL << 0 << QByteArray("content\r\n");
    QTest::newRow("file one byte over the limit") << "regular file" << 8LL << 7 << QByteArray();
    // Expects the same number as a file over the limit, so the size the file reports counts, even
    // though a sparse file occupies little disk.
    QTest::newRow("sparse file over 256 MiB")
        << "sparse file over 256 MiB" << max << 7 << QByteArray();
    QTest::newRow("missing file") << "nothing" << max << 53 << QByteArray();
    QTest::newRow("directory") << "directory" << max << 75 << QByteArray();
    // A link is followed before the type is judged: links to a FIFO and to /dev/zero get the
    // FIFO's number 54 and no bytes.
    QTest::newRow("FIFO") << "FIFO" << max << 54 << QByteArray();
    QTest::newRow("link to FIFO") << "link to FIFO" << max << 54 << QByteArray();
    QTest::newRow("link to /dev/zero") << "link to /dev/zero" << max << 54 << QByteArray();
    // Needs the ordinary-user scope in read(), since root may read a file whatever its mode.
    QTest::newRow("write-only file") << "write-only file" << max << 70 << QByteArray();
}

void TestRegularFile::read()
{
    QFETCH(QString, node);
    QFETCH(qint64, limit);
    QFETCH(int, number);
    QFETCH(QByteArray, bytes);
    makeNode(node, path(), *m_dir);

    const AsOrdinaryUser user;
    const RegularFile::Contents contents = RegularFile::read(path(), limit);
    // A missing failure compares as 0, so one column covers both success and each failure number.
    QCOMPARE(contents.failure ? contents.failure->number : 0, number);
    QCOMPARE(contents.bytes, bytes);
    if (contents.failure)
        QVERIFY(!contents.failure->description.isEmpty());
}

void TestRegularFile::writeRefusesAndLeavesTheNode_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("number");
    const qint64 max = RegularFile::MaxBytes;
    QTest::newRow("FIFO") << "FIFO" << max << 54;
    QTest::newRow("link to FIFO") << "link to FIFO" << max << 54;
    QTest::newRow("directory") << "directory" << max << 75;
    // "new" is 3 bytes against a limit of 2; the limit is checked even though direct writes are
    // allowed.
    QTest::newRow("content over the limit") << "regular file" << 2LL << 7;
}

void TestRegularFile::writeRefusesAndLeavesTheNode()
{
    QFETCH(QString, node);
    QFETCH(qint64, limit);
    QFETCH(int, number);
    makeNode(node, path(), *m_dir);
    // Listing taken before the write, to show afterwards that a refused write neither adds a
    // temporary file nor replaces the node.
    const QStringList before = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden);
    const mode_t type = nodeType(path());

    const std::optional<FileFailure> failure =
        RegularFile::write(path(), "new", RegularFile::DirectWrite::WhenFolderRefuses, limit);
    QVERIFY(failure.has_value());
    QCOMPARE(failure->number, number);
    // The node keeps its type, so a FIFO or directory is not swapped for a regular file.
    QCOMPARE(nodeType(path()), type);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden), before);
    if (node == QLatin1String("regular file"))
        QCOMPARE(readBytes(path()), QByteArray("content\r\n"));
}

void TestRegularFile::writeThroughLinkKeepsLinkAndPermissions()
{
    // makeNode makes data.hrl a link to a file named target in the same folder, whose mode is then
    // set to 0640 to be checked after the write.
    makeNode(QStringLiteral("link to regular file"), path(), *m_dir);
    const QString target = m_dir->filePath(QStringLiteral("target"));
    QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0640), 0);

    // write returns no failure on success, so the negation asserts success.
    QVERIFY(!RegularFile::write(path(), "new\r\n"));
    QVERIFY(QFileInfo(path()).isSymLink());
    QCOMPARE(readBytes(target), QByteArray("new\r\n"));
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &info), 0);
    // 07777 keeps the permission and special bits and drops the file-type bits of st_mode.
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
    // Only the link and its target are present, so no temporary file was left beside them.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"data.hrl", "target"}));

    // A path with no node yet is created as a new file.
    QVERIFY(!RegularFile::write(m_dir->filePath(QStringLiteral("new.txt")), "first"));
    QCOMPARE(readBytes(m_dir->filePath(QStringLiteral("new.txt"))), QByteArray("first"));
}

void TestRegularFile::writeFailureKeepsOldFileAndSaysWhy()
{
    makeNode(QStringLiteral("regular file"), path(), *m_dir);
    std::optional<FileFailure> failure;
    {
        // The size limit holds only inside this block, so the 8192-byte write exceeds 4096 and
        // fails, while the checks below run without it.
        const FileSizeLimit limit(4096);
        QVERIFY(limit.active());
        failure = RegularFile::write(path(), QByteArray(8192, 'n'));
    }

    QVERIFY(failure.has_value());
    QCOMPARE(failure->number, 57);
    // The description is the path, a newline and the system's text for the error.
    QCOMPARE(failure->description, path() + QStringLiteral("\nFile too large"));
    QCOMPARE(readBytes(path()), QByteArray("content\r\n"));
    // No partial file is left beside data.hrl.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"data.hrl"});
}

void TestRegularFile::directWriteOnlyWhenAskedAndFolderRefuses()
{
    makeNode(QStringLiteral("regular file"), path(), *m_dir);
    // Only root can chown; then the file belongs to another user before the ordinary-user scope
    // starts.
    if (::geteuid() == 0)
        QCOMPARE(::chown(QFile::encodeName(path()).constData(), OtherUser, OtherUser), 0);

    const AsOrdinaryUser user;
    // Without a DirectWrite argument the write is refused with 70 and the old content stays.
    const std::optional<FileFailure> refused = RegularFile::write(path(), "new");
    QVERIFY(refused.has_value());
    QCOMPARE(refused->number, 70);
    QCOMPARE(refused->description, path() + QStringLiteral("\nPermission denied"));
    QCOMPARE(readBytes(path()), QByteArray("content\r\n"));

    // Passing WhenFolderRefuses lets the same write go into the file itself and succeed.
    QVERIFY(!RegularFile::write(path(), "new", RegularFile::DirectWrite::WhenFolderRefuses));
    QCOMPARE(readBytes(path()), QByteArray("new"));
}

void TestRegularFile::failuresWithoutAFileToShowThem_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("description");
    // An empty path gives 75 and a description with no path line.
    QTest::newRow("empty name") << ENOENT << "" << 75 << "Path/File access error";
    // The same ENOENT gives 76 here and 53 for /tmp/data.hrl, so the number depends on whether the
    // path's folder exists.
    QTest::newRow("missing folder") << ENOENT << "/nonexistent-folder/data.hrl" << 76
                                    << "/nonexistent-folder/data.hrl\nNo such file or directory";
    QTest::newRow("missing file") << ENOENT << "/tmp/data.hrl" << 53
                                  << "/tmp/data.hrl\nNo such file or directory";
    // Disk full and quota exceeded share 61; only the reason text differs.
    QTest::newRow("disk full") << ENOSPC << "/tmp/data.hrl" << 61
                               << "/tmp/data.hrl\nNo space left on device";
    QTest::newRow("quota exceeded")
        << EDQUOT << "/tmp/data.hrl" << 61 << "/tmp/data.hrl\nDisk quota exceeded";
    QTest::newRow("read-only file system")
        << EROFS << "/tmp/data.hrl" << 57 << "/tmp/data.hrl\nRead-only file system";
}

// Causes a test cannot bring about for real, through the one mapping the windows share.
void TestRegularFile::failuresWithoutAFileToShowThem()
{
    QFETCH(int, error);
    QFETCH(QString, path);
    QFETCH(int, number);
    QFETCH(QString, description);
    const FileFailure failure = fileFailureFromErrno(error, path);
    QCOMPARE(failure.number, number);
    QCOMPARE(failure.description, description);
}

void TestRegularFile::removesOnlyOldLeftoversOfItsOwn()
{
    // One moment is used both to age the files and as removeLeftovers' clock, so the ages are
    // exact.
    const QDateTime now = QDateTime::currentDateTime();
    const QString leftover = QStringLiteral(".data.hrl.horalune-partial-");
    struct Entry {
        QString name;
        int ageSeconds;
        bool removed;
    };
    // Names of the form .data.hrl.horalune-partial- plus twelve characters are leftovers of
    // data.hrl; those 120 and 61 seconds old go, one 30 seconds old stays, and a shorter suffix,
    // another file's leftover and other names stay at any age.
    const QList<Entry> entries = {
        {leftover + QStringLiteral("0123456789ab"), 120, true},
        {leftover + QStringLiteral("00000000000f"), 61, true},
        {leftover + QStringLiteral("fedcba987654"), 30, false},
        {QStringLiteral("data.hrl.backup"), 3600, false},
        {QStringLiteral("data.hrl.Ab12Cd"), 3600, false},
        {leftover + QStringLiteral("0123"), 3600, false},
        {QStringLiteral(".notes.txt.horalune-partial-0123456789ab"), 3600, false},
    };
    writeBytes(path(), "content\r\n");
    for (const Entry &entry : entries) {
        QFile file(m_dir->filePath(entry.name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Ages are set through the modification time.
        QVERIFY(
            file.setFileTime(now.addSecs(-entry.ageSeconds), QFileDevice::FileModificationTime));
    }
    QStringList kept;
    // Only root can give a file to another user.
    if (::geteuid() == 0) {
        // A leftover-shaped name owned by another user must be kept.
        kept << leftover + QStringLiteral("aaaaaaaaaaaa");
        writeBytes(m_dir->filePath(kept.last()), "theirs");
        QCOMPARE(::chown(QFile::encodeName(m_dir->filePath(kept.last())).constData(), OtherUser,
                         OtherUser),
                 0);
    }
    // A directory and a link with leftover names are kept too, even at an hour old.
    kept << leftover + QStringLiteral("bbbbbbbbbbbb");
    QVERIFY(QDir(m_dir->path()).mkdir(kept.last()));
    kept << leftover + QStringLiteral("cccccccccccc");
    QVERIFY(QFile::link(path(), m_dir->filePath(kept.last())));
    for (const QString &name : std::as_const(kept)) {
        const QByteArray native = QFile::encodeName(m_dir->filePath(name));
        const timespec old[2] = {{now.toSecsSinceEpoch() - 3600, 0},
                                 {now.toSecsSinceEpoch() - 3600, 0}};
        // AT_SYMLINK_NOFOLLOW ages the link itself rather than data.hrl, which it points to.
        QCOMPARE(::utimensat(AT_FDCWD, native.constData(), old, AT_SYMLINK_NOFOLLOW), 0);
    }

    RegularFile::removeLeftovers(path(), now);
    for (const Entry &entry : entries)
        QVERIFY2(QFileInfo::exists(m_dir->filePath(entry.name)) != entry.removed,
                 qPrintable(entry.name));
    for (const QString &name : std::as_const(kept))
        QVERIFY2(nodeType(m_dir->filePath(name)) != 0, qPrintable(name));
    // data.hrl, reachable through the kept link, keeps its content.
    QCOMPARE(readBytes(path()), QByteArray("content\r\n"));
}

namespace {
// Sets the owner with lchown so a link gets the owner itself; when not root the chown may fail and
// that is accepted. Links skip chmod, which would change their target instead.
void setOwnerAndMode(const QString &path, uid_t owner, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    QVERIFY(::lchown(name.constData(), owner, owner) == 0 || ::geteuid() != 0);
    if (nodeType(path) != S_IFLNK)
        QCOMPARE(::chmod(name.constData(), mode), 0);
}

// Lists every entry but . and .., including hidden and system ones such as FIFOs and sockets, to
// prove no temporary file remains.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}
} // namespace

void TestRegularFile::writeAsAnOrdinaryUser_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<bool>("inPlace");
    QTest::addColumn<int>("number");
    // A read-only file is refused with 70 whatever the folder allows and whether or not direct
    // writes are allowed; a writable file is written even in a read-only folder.
    QTest::newRow("read-only file, writable folder") << 0755 << 0444 << true << 70;
    QTest::newRow("read-only file, writable folder, data file") << 0755 << 0444 << false << 70;
    QTest::newRow("read-only file, read-only folder") << 0555 << 0444 << true << 70;
    QTest::newRow("writable file, read-only folder") << 0555 << 0644 << true << 0;
    QTest::newRow("writable file, writable folder") << 0755 << 0644 << true << 0;
}

// The rename that replaces a file asks only the folder, so the file's own mode is checked
// first; a folder that takes no new file still lets a writable file be rewritten.
void TestRegularFile::writeAsAnOrdinaryUser()
{
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QFETCH(bool, inPlace);
    QFETCH(int, number);
    const QString folder = m_dir->filePath(QStringLiteral("folder"));
    const QString file = folder + QStringLiteral("/notes.txt");
    QVERIFY(QDir().mkdir(folder));
    writeBytes(file, "old\r\n");
    // Both belong to Unprivileged::Nobody, so their owner bits decide what the write may do.
    setOwnerAndMode(file, Unprivileged::Nobody, mode_t(fileMode));
    setOwnerAndMode(folder, Unprivileged::Nobody, mode_t(folderMode));

    std::optional<FileFailure> failure;
    {
        const Unprivileged user;
        failure = RegularFile::write(file, "new\r\n",
                                     inPlace ? RegularFile::DirectWrite::WhenFolderRefuses
                                             : RegularFile::DirectWrite::Never);
    }
    // The folder is made writable again before any check can end the test early.
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    QCOMPARE(failure ? failure->number : 0, number);
    // A refusal leaves the old text; a success leaves the new.
    QCOMPARE(readBytes(file), QByteArray(number ? "old\r\n" : "new\r\n"));
    if (failure)
        QCOMPARE(failure->description, file + QStringLiteral("\nPermission denied"));
    QCOMPARE(entries(folder), QStringList{"notes.txt"});
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
    // The file keeps its mode either way, so a rewrite does not reset it.
    QCOMPARE(int(info.st_mode & 07777), fileMode);
}

void TestRegularFile::inPlaceWriteOutOfRoomKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("smallDisk");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("reason");
    QTest::newRow("disk full") << true << 61 << "No space left on device";
    QTest::newRow("file size limit") << false << 57 << "File too large";
}

// A folder that takes no temporary file leaves only the file itself to write in; running out
// of room there must not cost the old content.
void TestRegularFile::inPlaceWriteOutOfRoomKeepsTheOldFile()
{
    QFETCH(bool, smallDisk);
    QFETCH(int, number);
    QFETCH(QString, reason);
    const QString folder = m_dir->filePath(QStringLiteral("disk"));
    const QString file = folder + QStringLiteral("/notes.txt");
    QVERIFY(QDir().mkdir(folder));
    // SmallDisk mounts a small file system on the folder for the disk-full row; without root it
    // does not mount and the row is skipped.
    std::optional<SmallDisk> disk;
    if (smallDisk) {
        disk.emplace(folder, 64);
        if (!disk->mounted())
            QSKIP("mounting a small file system needs root");
    }
    // 20000 bytes of old content; in the file-size row the limit is 20000 + 4096 = 24096 bytes, so
    // the old file fits but the 262144-byte write cannot.
    const QByteArray old = QByteArray("old line\r\n").repeated(2000);
    writeBytes(file, old);
    setOwnerAndMode(file, Unprivileged::Nobody, 0644);
    // A read-only folder leaves no room for a temporary file, so the write has to go into the file
    // itself.
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);

    std::optional<FileFailure> failure;
    {
        std::optional<FileSizeLimit> limit;
        if (!smallDisk)
            limit.emplace(old.size() + 4096);
        const Unprivileged user;
        failure = RegularFile::write(file, QByteArray(256 * 1024, 'n'),
                                     RegularFile::DirectWrite::WhenFolderRefuses);
    }
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    QVERIFY(failure.has_value());
    QCOMPARE(failure->number, number);
    QCOMPARE(failure->description, file + QLatin1Char('\n') + reason);
    // The old 20000 bytes are intact and nothing else was created in the folder.
    QCOMPARE(readBytes(file), old);
    QCOMPARE(entries(folder), QStringList{"notes.txt"});
}

void TestRegularFile::linksInSharedFolders_data()
{
    QTest::addColumn<int>("folderMode");
    // Where the path goes through the link: "file", "folder", or "chain" (the user's own link
    // in the shared folder leading to the link under test there).
    QTest::addColumn<QString>("route");
    // linkOwner is Nobody for the user's own link, Nobody - 1 for another user's, and 0 for root,
    // which owns the shared folder since the test runs as root.
    QTest::addColumn<uint>("linkOwner");
    QTest::addColumn<bool>("followed");
    const uint user = Unprivileged::Nobody;
    const uint other = Unprivileged::Nobody - 1;
    const uint folderOwner = 0;
    // Another user's link in a sticky folder anyone may write to is refused on every route; the
    // user's own link, the folder owner's, or any link in a folder that is not both sticky and
    // writable by all is followed.
    QTest::newRow("another user's, sticky folder anyone writes")
        << 01777 << "file" << other << false;
    QTest::newRow("another user's, to a folder") << 01777 << "folder" << other << false;
    QTest::newRow("another user's, second in a chain") << 01777 << "chain" << other << false;
    QTest::newRow("own, sticky folder anyone writes") << 01777 << "file" << user << true;
    QTest::newRow("own, second in a chain") << 01777 << "chain" << user << true;
    QTest::newRow("folder owner's, sticky folder anyone writes")
        << 01777 << "file" << folderOwner << true;
    QTest::newRow("another user's, folder anyone writes, not sticky")
        << 0777 << "file" << other << true;
    QTest::newRow("another user's, sticky folder only its owner writes")
        << 01755 << "file" << other << true;
}

// Another user plants a link in a folder like /tmp under the name the user saves to; the
// user's own file at its end must not be read or replaced, whatever the machine's own
// setting for such links.
void TestRegularFile::linksInSharedFolders()
{
    QFETCH(int, folderMode);
    QFETCH(QString, route);
    QFETCH(uint, linkOwner);
    QFETCH(bool, followed);
    if (::geteuid() != 0)
        QSKIP("links of other users can only be made by root");
    const QString home = m_dir->filePath(QStringLiteral("home"));
    const QString shared = m_dir->filePath(QStringLiteral("shared"));
    const QString own = home + QStringLiteral("/own.txt");
    const QString leftover = home + QStringLiteral("/.own.txt.horalune-partial-0123456789ab");
    QVERIFY(QDir().mkdir(home));
    QVERIFY(QDir().mkdir(shared));
    writeBytes(own, "own\r\n");
    // An hour-old leftover of own.txt in home shows whether removeLeftovers reaches the real
    // folder through the link.
    writeBytes(leftover, "killed save");
    const qint64 hourAgo = QDateTime::currentSecsSinceEpoch() - 3600;
    const timespec old[2] = {{hourAgo, 0}, {hourAgo, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(leftover).constData(), old, 0), 0);
    for (const QString &path : {home, own, leftover})
        setOwnerAndMode(path, Unprivileged::Nobody, 0755);

    const QString tested = shared + QStringLiteral("/planted");
    QString saved = tested;
    if (route == QLatin1String("folder")) {
        QVERIFY(QFile::link(home, tested));
        saved = tested + QStringLiteral("/own.txt");
    } else {
        QVERIFY(QFile::link(own, tested));
    }
    // lchown makes linkOwner the owner of the link itself; the mode is ignored for links.
    setOwnerAndMode(tested, linkOwner, 0);
    if (route == QLatin1String("chain")) {
        saved = shared + QStringLiteral("/notes.txt");
        // The chain route saves to the user's own link, which leads to the planted one.
        QVERIFY(QFile::link(tested, saved));
        setOwnerAndMode(saved, Unprivileged::Nobody, 0);
    }
    // The shared folder's mode is set last, after root has made the links in it.
    QCOMPARE(::chmod(QFile::encodeName(shared).constData(), mode_t(folderMode)), 0);

    std::optional<FileFailure> written;
    RegularFile::Contents read;
    {
        const Unprivileged user;
        read = RegularFile::read(saved);
        written = RegularFile::write(saved, "new\r\n", RegularFile::DirectWrite::WhenFolderRefuses);
        RegularFile::removeLeftovers(saved, QDateTime::currentDateTime());
    }
    if (followed) {
        QVERIFY(!read.failure);
        QCOMPARE(read.bytes, QByteArray("own\r\n"));
        QVERIFY(!written);
        QCOMPARE(readBytes(own), QByteArray("new\r\n"));
        // When followed, the leftover in home is removed, so removeLeftovers works in the folder
        // of the resolved file.
        QVERIFY(!QFileInfo::exists(leftover));
    } else {
        // The description names the planted link, not the saved path, even when the chain starts
        // at notes.txt.
        const QString why =
            tested + QStringLiteral("\nA link that another user made in a folder anyone "
                                    "may write to; it is not followed");
        QVERIFY(read.failure.has_value());
        QCOMPARE(read.failure->number, 70);
        QCOMPARE(read.failure->description, why);
        QVERIFY(written.has_value());
        QCOMPARE(written->number, 70);
        QCOMPARE(written->description, why);
        QCOMPARE(readBytes(own), QByteArray("own\r\n"));
        QVERIFY(QFileInfo::exists(leftover));
    }
    // mid(1) drops the leftover's name when it was removed.
    QCOMPARE(
        entries(home),
        (QStringList{".own.txt.horalune-partial-0123456789ab", "own.txt"}).mid(followed ? 1 : 0));
    // The planted link stays a link in every case.
    QCOMPARE(nodeType(tested), mode_t(S_IFLNK));
}

QTEST_GUILESS_MAIN(TestRegularFile)
#include "tst_regularfile.moc"
