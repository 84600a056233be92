/*
 * Drives start-up against data files in a fresh temporary directory, with a RecordingDialogs
 * object whose answers the cases set and whose asked list they inspect. init() gives each case its
 * own desk state, directory and dialog object, and cleanup() deletes any splash the start returned
 * along with the dialog object. The cases check four things: a data file that cannot be read asks
 * first and leaves the directory untouched on Cancel; OK starts from first-run values and exit
 * decides whether the file can be replaced; a missing or empty file starts without a box; only old
 * partial leftovers are removed.
 */
#include "app/exitflow.h"
#include "app/form12.h"
#include "app/module1.h"
#include "state/datafile.h"
#include "state/deskstate.h"
#include "support/filenodes.h"
#include "support/recordingdialogs.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace FileNodes;

namespace {
// Text of the question box asked after an unreadable-file error, compared word for word.
const QString StartAnyway = QStringLiteral(
    "Start anyway with an empty desk? At exit the suite will try to replace the data file.");
} // namespace

class TestStartUp : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void unreadableFileAsksFirst_data();
    void unreadableFileAsksFirst();
    void missingOrEmptyFileStartsInSilence();
    void startRemovesOnlyOldLeftovers();

private:
    // The case's own desk, set up afresh by init().
    DeskState m_state;
    QString path() const { return m_state.DataFilePath; }

    // Replaced in each init(), which destroys the previous directory and, by QTemporaryDir's
    // default, its contents.
    std::optional<QTemporaryDir> m_dir;
    RecordingDialogs *m_dialogs = nullptr;
    // A QPointer, so it reads null once the splash is deleted, and cleanup()'s delete of a null
    // pointer does nothing.
    QPointer<Form12> m_splash;
};

void TestStartUp::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    // Others may reach what is inside, so that only a file's own mode decides who reads it.
    QCOMPARE(::chmod(QFile::encodeName(m_dir->path()).constData(), 0711), 0);
    m_state = DeskState{};
    m_state.DataFilePath = m_dir->filePath(QStringLiteral("data.hrl"));
    m_dialogs = new RecordingDialogs;
}

void TestStartUp::cleanup()
{
    delete m_splash;
    delete m_dialogs;
    m_dialogs = nullptr;
}

void TestStartUp::unreadableFileAsksFirst_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("reason");
    // Error number the first box's title must show.
    QTest::addColumn<int>("number");
    // Whether the confirmed exit of a run started anyway can write a data file there.
    QTest::addColumn<bool>("replacedAtExit");
    QTest::newRow("directory") << "directory"
                               << "Is a directory" << 75 << false;
    QTest::newRow("link to FIFO") << "link to FIFO"
                                  << "Not a regular file (a device, a FIFO or a socket)" << 54
                                  << false;
    QTest::newRow("link to /dev/zero")
        << "link to /dev/zero"
        << "Not a regular file (a device, a FIFO or a socket)" << 54 << false;
    // Only these two nodes are regular files, even though they cannot be read, and they are the
    // only rows where exit replaces the file.
    QTest::newRow("sparse file over 256 MiB") << "sparse file over 256 MiB"
                                              << "Larger than 256 MB" << 7 << true;
    QTest::newRow("write-only file") << "write-only file"
                                     << "Permission denied" << 70 << true;
}

void TestStartUp::unreadableFileAsksFirst()
{
    QFETCH(QString, node);
    QFETCH(QString, reason);
    QFETCH(int, number);
    QFETCH(bool, replacedAtExit);
    makeNode(node, path(), *m_dir);
    // Node type and listing, with hidden entries so dot-named partial files would show, are taken
    // before start so each pass can prove nothing was created, replaced or left behind.
    const mode_t type = nodeType(path());
    const QStringList entries = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden);

    // Cancel: nothing shown after the two boxes, nothing written.
    m_dialogs->answers = {MessageResult::Ok, MessageResult::Cancel};
    {
        const AsOrdinaryUser user;
        m_splash = Module1::StartFromDataFile(m_state);
    }
    // Cancel on the question means no splash.
    QVERIFY(!m_splash);
    QCOMPARE(m_dialogs->asked.size(), 2);
    const AskedBox why = m_dialogs->asked[0];
    QCOMPARE(why.title, QStringLiteral("Error %1").arg(number));
    // The file, then the reason.
    QCOMPARE(why.text, path() + QLatin1Char('\n') + reason);
    QCOMPARE(why.icon, MessageIcon::Critical);
    QCOMPARE(why.buttons, MessageButtons::Ok);
    const AskedBox question = m_dialogs->asked[1];
    QCOMPARE(question.text, StartAnyway);
    QCOMPARE(question.title, QString());
    QCOMPARE(question.icon, MessageIcon::Exclamation);
    QCOMPARE(question.buttons, MessageButtons::OkCancel);
    QCOMPARE(nodeType(path()), type);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden), entries);

    // OK: a first run, whose confirmed exit replaces only a regular file.
    m_state = DeskState{};
    // DeskState{} clears the path, so it is set again, and the record is emptied so this pass sees
    // no box from the first.
    m_state.DataFilePath = m_dir->filePath(QStringLiteral("data.hrl"));
    m_dialogs->asked.clear();
    m_dialogs->answers = {MessageResult::Ok, MessageResult::Ok};
    {
        const AsOrdinaryUser user;
        m_splash = Module1::StartFromDataFile(m_state);
    }
    QVERIFY(m_splash);
    QVERIFY(m_splash->isVisible());
    QCOMPARE(m_dialogs->asked.size(), 2);
    // First-run values: alarms undefined, no window flagged open, and a main width of 12000 stored
    // units, which is 800 pixels at the 15-per-pixel scale placementToPixels checks.
    QCOMPARE(m_state.DefinedAlarm.Time, UndefinedSentinel);
    QCOMPARE(m_state.OpenWindowsFlags, QStringLiteral("00000"));
    QCOMPARE(int(m_state.MainPlacement.Width), 12000);

    m_state.NotesText = "kept";
    m_dialogs->asked.clear();
    // Two OK answers are queued only where writeDesk is expected to ask; a regular file is
    // replaced without a box.
    if (!replacedAtExit)
        m_dialogs->answers = {MessageResult::Ok, MessageResult::Ok};
    // writeDesk returns true in both branches, even when it only reports that the node cannot be
    // replaced.
    QVERIFY(ExitFlow::writeDesk(nullptr, m_state));
    if (replacedAtExit) {
        QVERIFY(m_dialogs->asked.isEmpty());
        QCOMPARE(nodeType(path()), mode_t(S_IFREG));
        m_state = DeskState{};
        m_state.DataFilePath = m_dir->filePath(QStringLiteral("data.hrl"));
        // A false result from ReadDataFile goes with a successful read here, as the next check of
        // the notes bears out.
        QVERIFY(!Module1::ReadDataFile(m_state));
        QCOMPARE(m_state.NotesText, QByteArray("kept"));
    } else {
        // The same error box comes back at exit, and the node and listing stay as they were.
        QCOMPARE(m_dialogs->asked.size(), 2);
        QCOMPARE(m_dialogs->asked[0].title, QStringLiteral("Error %1").arg(number));
        QCOMPARE(nodeType(path()), type);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden), entries);
    }
}

void TestStartUp::missingOrEmptyFileStartsInSilence()
{
    m_splash = Module1::StartFromDataFile(m_state);
    QVERIFY(m_splash);
    QCOMPARE(m_state.WeeklyAlarm.Time, UndefinedSentinel);
    delete m_splash;

    writeBytes(path(), QByteArray());
    m_state = DeskState{};
    m_state.DataFilePath = m_dir->filePath(QStringLiteral("data.hrl"));
    m_splash = Module1::StartFromDataFile(m_state);
    QVERIFY(m_splash);
    QCOMPARE(m_state.DefinedAlarm.Time, UndefinedSentinel);
    QCOMPARE(int(m_state.MainPlacement.Width), 12000);
    // Neither the missing nor the empty file asked anything.
    QVERIFY(m_dialogs->asked.isEmpty());
}

void TestStartUp::startRemovesOnlyOldLeftovers()
{
    // A valid first-run data file with a trailing CRLF, so the start itself succeeds.
    writeBytes(path(), DataFile::compose(DataFile::firstRunState()) + "\r\n");
    const QString old = QStringLiteral(".data.hrl.horalune-partial-0123456789ab");
    const QString young = QStringLiteral(".data.hrl.horalune-partial-ba9876543210");
    // Modification times are 90 and 20 seconds back; start must remove the older partial file and
    // keep the younger, so its age limit lies between the two.
    for (const auto &[name, age] : {std::pair{old, 90}, std::pair{young, 20}}) {
        QFile file(m_dir->filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-age),
                                 QFileDevice::FileModificationTime));
    }
    m_splash = Module1::StartFromDataFile(m_state);
    QVERIFY(m_splash);
    QVERIFY(!QFile::exists(m_dir->filePath(old)));
    QVERIFY(QFile::exists(m_dir->filePath(young)));
}

// QTEST_MAIN creates a full application because the start shows a splash widget.
QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
