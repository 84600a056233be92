#include "state/regularfile.h"
#include "support/filenodes.h"
#include "support/filesizelimit.h"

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

private:
    QString path() const { return m_dir->filePath(QStringLiteral("data.hrl")); }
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
    QTest::newRow("file exactly at the limit")
        << "regular file" << 9LL << 0 << QByteArray("content\r\n");
    QTest::newRow("file one byte over the limit") << "regular file" << 8LL << 7 << QByteArray();
    QTest::newRow("sparse file over 256 MiB")
        << "sparse file over 256 MiB" << max << 7 << QByteArray();
    QTest::newRow("missing file") << "nothing" << max << 53 << QByteArray();
    QTest::newRow("directory") << "directory" << max << 75 << QByteArray();
    QTest::newRow("FIFO") << "FIFO" << max << 54 << QByteArray();
    QTest::newRow("link to FIFO") << "link to FIFO" << max << 54 << QByteArray();
    QTest::newRow("link to /dev/zero") << "link to /dev/zero" << max << 54 << QByteArray();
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
    QTest::newRow("content over the limit") << "regular file" << 2LL << 7;
}

void TestRegularFile::writeRefusesAndLeavesTheNode()
{
    QFETCH(QString, node);
    QFETCH(qint64, limit);
    QFETCH(int, number);
    makeNode(node, path(), *m_dir);
    const QStringList before = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden);
    const mode_t type = nodeType(path());

    const std::optional<FileFailure> failure =
        RegularFile::write(path(), "new", RegularFile::DirectWrite::WhenFolderRefuses, limit);
    QVERIFY(failure.has_value());
    QCOMPARE(failure->number, number);
    QCOMPARE(nodeType(path()), type);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden), before);
    if (node == QLatin1String("regular file"))
        QCOMPARE(readBytes(path()), QByteArray("content\r\n"));
}

void TestRegularFile::writeThroughLinkKeepsLinkAndPermissions()
{
    makeNode(QStringLiteral("link to regular file"), path(), *m_dir);
    const QString target = m_dir->filePath(QStringLiteral("target"));
    QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0640), 0);

    QVERIFY(!RegularFile::write(path(), "new\r\n"));
    QVERIFY(QFileInfo(path()).isSymLink());
    QCOMPARE(readBytes(target), QByteArray("new\r\n"));
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"data.hrl", "target"}));

    QVERIFY(!RegularFile::write(m_dir->filePath(QStringLiteral("new.txt")), "first"));
    QCOMPARE(readBytes(m_dir->filePath(QStringLiteral("new.txt"))), QByteArray("first"));
}

void TestRegularFile::writeFailureKeepsOldFileAndSaysWhy()
{
    makeNode(QStringLiteral("regular file"), path(), *m_dir);
    std::optional<FileFailure> failure;
    {
        const FileSizeLimit limit(4096);
        QVERIFY(limit.active());
        failure = RegularFile::write(path(), QByteArray(8192, 'n'));
    }

    QVERIFY(failure.has_value());
    QCOMPARE(failure->number, 57);
    QCOMPARE(failure->description, QStringLiteral("File too large"));
    QCOMPARE(readBytes(path()), QByteArray("content\r\n"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"data.hrl"});
}

void TestRegularFile::directWriteOnlyWhenAskedAndFolderRefuses()
{
    makeNode(QStringLiteral("regular file"), path(), *m_dir);
    if (::geteuid() == 0)
        QCOMPARE(::chown(QFile::encodeName(path()).constData(), OtherUser, OtherUser), 0);

    const AsOrdinaryUser user;
    const std::optional<FileFailure> refused = RegularFile::write(path(), "new");
    QVERIFY(refused.has_value());
    QCOMPARE(refused->number, 70);
    QCOMPARE(refused->description, QStringLiteral("Permission denied"));
    QCOMPARE(readBytes(path()), QByteArray("content\r\n"));

    QVERIFY(!RegularFile::write(path(), "new", RegularFile::DirectWrite::WhenFolderRefuses));
    QCOMPARE(readBytes(path()), QByteArray("new"));
}

void TestRegularFile::failuresWithoutAFileToShowThem_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("description");
    QTest::newRow("empty name") << ENOENT << "" << 75 << "Path/File access error";
    QTest::newRow("missing folder")
        << ENOENT << "/nonexistent-folder/data.hrl" << 76 << "Path not found";
    QTest::newRow("disk full") << ENOSPC << "/tmp/data.hrl" << 61 << "Disk full";
    QTest::newRow("quota exceeded") << EDQUOT << "/tmp/data.hrl" << 61 << "Disk full";
    QTest::newRow("read-only file system")
        << EROFS << "/tmp/data.hrl" << 57 << "Read-only file system";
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
    const QDateTime now = QDateTime::currentDateTime();
    const QString leftover = QStringLiteral(".data.hrl.horalune-partial-");
    struct Entry {
        QString name;
        int ageSeconds;
        bool removed;
    };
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
        QVERIFY(
            file.setFileTime(now.addSecs(-entry.ageSeconds), QFileDevice::FileModificationTime));
    }
    QStringList kept;
    // Only root can give a file to another user.
    if (::geteuid() == 0) {
        kept << leftover + QStringLiteral("aaaaaaaaaaaa");
        writeBytes(m_dir->filePath(kept.last()), "theirs");
        QCOMPARE(::chown(QFile::encodeName(m_dir->filePath(kept.last())).constData(), OtherUser,
                         OtherUser),
                 0);
    }
    kept << leftover + QStringLiteral("bbbbbbbbbbbb");
    QVERIFY(QDir(m_dir->path()).mkdir(kept.last()));
    kept << leftover + QStringLiteral("cccccccccccc");
    QVERIFY(QFile::link(path(), m_dir->filePath(kept.last())));
    for (const QString &name : std::as_const(kept)) {
        const QByteArray native = QFile::encodeName(m_dir->filePath(name));
        const timespec old[2] = {{now.toSecsSinceEpoch() - 3600, 0},
                                 {now.toSecsSinceEpoch() - 3600, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, native.constData(), old, AT_SYMLINK_NOFOLLOW), 0);
    }

    RegularFile::removeLeftovers(path(), now);
    for (const Entry &entry : entries)
        QVERIFY2(QFileInfo::exists(m_dir->filePath(entry.name)) != entry.removed,
                 qPrintable(entry.name));
    for (const QString &name : std::as_const(kept))
        QVERIFY2(nodeType(m_dir->filePath(name)) != 0, qPrintable(name));
    QCOMPARE(readBytes(path()), QByteArray("content\r\n"));
}

QTEST_GUILESS_MAIN(TestRegularFile)
#include "tst_regularfile.moc"
