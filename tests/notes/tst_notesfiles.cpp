// File > Open and File > Save as a person uses them day to day: the text in the box is never
// dropped unasked, an existing file is replaced only when confirmed, a file keeps the
// encoding it came in, failures say which file and why, and the file dialog lists a folder
// without reading what is in its files.
#include "notes/notestextbox.h"
#include "notesdesk.h"
#include "state/deskstate.h"
#include "support/testdesk.h"
#include "support/unprivileged.h"
#include "ui/nameonlyiconprovider.h"
#include "ui/widgetdialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace NotesDesk;

namespace {
const QString SaveFirst = QStringLiteral("Save changes to the notes first?");
constexpr uid_t OtherUser = Unprivileged::Nobody - 1;

void setOwnerAndMode(const QString &path, uid_t owner, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    QVERIFY(::lchown(name.constData(), owner, owner) == 0 || ::geteuid() != 0);
    if (mode)
        QCOMPARE(::chmod(name.constData(), mode), 0);
}
} // namespace

class TestNotesFiles : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openAsksFirstUnlessTheTextIsInAFile_data();
    void openAsksFirstUnlessTheTextIsInAFile();
    void openAsksFirstWhileLongNotesComeIn();
    void answersToSaveFirst_data();
    void answersToSaveFirst();
    void saveKeepsTheEncodingOfTheLastOpen_data();
    void saveKeepsTheEncodingOfTheLastOpen();
    void saveFailuresNameTheFileAndTheReason_data();
    void saveFailuresNameTheFileAndTheReason();
    void saveDialogAsksBeforeReplacingAFile();
    void fileDialogTellsFilesByTheirNamesOnly();

private:
    Form2 *notes() const { return notesWindow(*m_main); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    void type(const QByteArray &utf8);

    QTemporaryDir m_dir;
    QPointer<MDIForm1> m_main;
    std::optional<TestDesk> m_desk;
};

void TestNotesFiles::init()
{
    QVERIFY(m_dir.isValid());
    // Open to the ordinary user that the permission tests become.
    QCOMPARE(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
    m_desk.emplace(m_dir.path());
}

void TestNotesFiles::cleanup()
{
    m_desk.reset();
    QDir(m_dir.path()).removeRecursively();
    QVERIFY(QDir().mkpath(m_dir.path()));
}

// At the end of the text, as a person types it once a file under way is in.
void TestNotesFiles::type(const QByteArray &utf8)
{
    notes()->Text1->finishReplacing();
    notes()->Text1->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, ulong(utf8.size()),
                                  utf8.constData());
}

void TestNotesFiles::openAsksFirstUnlessTheTextIsInAFile_data()
{
    QTest::addColumn<QByteArray>("stored");
    // What happens before the Open: "open" reads a file, "save" writes one, "failed save"
    // tries to, "type" adds to the text, "undo" takes the last edit back, "reopen" closes the
    // notes window and opens it again.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("asked");
    QTest::newRow("empty") << QByteArray() << QStringList{} << false;
    QTest::newRow("only in the data file") << QByteArray("kept") << QStringList{} << true;
    QTest::newRow("opened") << QByteArray() << QStringList{"open"} << false;
    QTest::newRow("opened, typed") << QByteArray() << QStringList{"open", "type"} << true;
    QTest::newRow("opened, typed, undone")
        << QByteArray() << QStringList{"open", "type", "undo"} << false;
    QTest::newRow("saved") << QByteArray("kept") << QStringList{"save"} << false;
    QTest::newRow("saved, typed") << QByteArray("kept") << QStringList{"save", "type"} << true;
    QTest::newRow("failed save") << QByteArray("kept") << QStringList{"failed save"} << true;
    QTest::newRow("saved, reopened")
        << QByteArray("kept") << QStringList{"save", "reopen"} << false;
    QTest::newRow("opened, typed, reopened")
        << QByteArray() << QStringList{"open", "type", "reopen"} << true;
}

void TestNotesFiles::openAsksFirstUnlessTheTextIsInAFile()
{
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, steps);
    QFETCH(bool, asked);
    m_main = start(m_desk->state, "10000", stored);
    QVERIFY(m_main);
    QVERIFY(writeBytes(path(QStringLiteral("in.txt")), "from the file"));
    RecordingDialogs &dialogs = m_desk->dialogs;
    for (const QString &step : std::as_const(steps)) {
        if (step == QLatin1String("open")) {
            dialogs.fileAnswers = {path(QStringLiteral("in.txt"))};
            m_main->mnuOpen_Click();
        } else if (step == QLatin1String("save")) {
            dialogs.fileAnswers = {path(QStringLiteral("out.txt"))};
            m_main->mnuSave_Click();
        } else if (step == QLatin1String("failed save")) {
            dialogs.fileAnswers = {path(QStringLiteral("gone/out.txt"))};
            dialogs.answers = {MessageResult::Ok};
            m_main->mnuSave_Click();
        } else if (step == QLatin1String("type")) {
            type(" typed");
        } else if (step == QLatin1String("undo")) {
            notes()->Text1->SendScintilla(QsciScintillaBase::SCI_UNDO);
        } else {
            QCOMPARE(step, QStringLiteral("reopen"));
            notes()->close();
            m_main->OpenChildWindow(int(ChildWindowKind::Notes));
        }
    }
    const QByteArray before = notes()->text();
    dialogs.asked.clear();
    dialogs.askedFiles.clear();

    // Cancelled either way: the question, or else the file dialog.
    if (asked)
        dialogs.answers = {MessageResult::Cancel};
    else
        dialogs.fileAnswers = {std::nullopt};
    m_main->mnuOpen_Click();
    QCOMPARE(dialogs.asked.size(), asked ? 1 : 0);
    QCOMPARE(dialogs.askedFiles.size(), asked ? 0 : 1);
    if (asked) {
        const AskedBox &box = dialogs.asked.first();
        QCOMPARE(box.text, SaveFirst);
        QCOMPARE(box.title, QString());
        QCOMPARE(box.icon, MessageIcon::Exclamation);
        QCOMPARE(box.buttons, MessageButtons::SaveDiscardCancel);
    }
    QCOMPARE(notes()->text(), before);
}

// Notes of megabytes go into the box on a worker thread; an Open at once still sees them.
void TestNotesFiles::openAsksFirstWhileLongNotesComeIn()
{
    const QByteArray stored(3 << 20, 'n');
    m_main = start(m_desk->state, "10000", stored);
    QVERIFY(m_main);
    QVERIFY(notes()->Text1->isReplacing());
    m_desk->dialogs.answers = {MessageResult::Cancel};
    m_main->mnuOpen_Click();
    QCOMPARE(m_desk->dialogs.asked.size(), 1);
    QCOMPARE(m_desk->dialogs.asked.first().text, SaveFirst);
    QCOMPARE(notes()->text(), stored);
}

void TestNotesFiles::answersToSaveFirst_data()
{
    QTest::addColumn<int>("answer");
    // The name given to the save dialog that the Save answer shows; empty for a cancel.
    QTest::addColumn<QString>("savedAs");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("opened");
    const int save = int(MessageResult::Save);
    QTest::newRow("cancel") << int(MessageResult::Cancel) << QString() << false << false;
    QTest::newRow("discard") << int(MessageResult::Discard) << QString() << false << true;
    QTest::newRow("save") << save << "out.txt" << true << true;
    QTest::newRow("save, its dialog cancelled") << save << "" << false << false;
    QTest::newRow("save fails") << save << "gone/out.txt" << false << false;
}

void TestNotesFiles::answersToSaveFirst()
{
    QFETCH(int, answer);
    QFETCH(QString, savedAs);
    QFETCH(bool, saved);
    QFETCH(bool, opened);
    m_main = start(m_desk->state, "10000", "typed");
    QVERIFY(m_main);
    const QString in = path(QStringLiteral("in.txt"));
    QVERIFY(writeBytes(in, "from the file"));
    RecordingDialogs &dialogs = m_desk->dialogs;
    dialogs.answers = {MessageResult(answer)};
    const bool fails = savedAs.startsWith(QLatin1String("gone/"));
    if (fails)
        dialogs.answers.append(MessageResult::Ok);
    if (MessageResult(answer) == MessageResult::Save)
        dialogs.fileAnswers.append(savedAs.isEmpty() ? std::nullopt
                                                     : std::optional<QString>(path(savedAs)));
    if (opened)
        dialogs.fileAnswers.append(in);

    m_main->mnuOpen_Click();
    QCOMPARE(notes()->text(), opened ? QByteArray("from the file") : QByteArray("typed"));
    QCOMPARE(readBytes(path(QStringLiteral("out.txt"))),
             saved ? QByteArray("typed\r\n") : QByteArray("(unreadable)"));
    QVERIFY(dialogs.fileAnswers.isEmpty());
    QCOMPARE(dialogs.asked.size(), fails ? 2 : 1);
    QCOMPARE(dialogs.asked.first().text, SaveFirst);
    if (fails)
        QCOMPARE(dialogs.asked.last().title, QStringLiteral("Error 76"));
    if (opened)
        QCOMPARE(dialogs.askedFiles.last().kind, FileDialogKind::Open);
}

void TestNotesFiles::saveKeepsTheEncodingOfTheLastOpen_data()
{
    // The files opened one after the other before the Save; none leaves the notes of the
    // data file in the box.
    QTest::addColumn<QList<QByteArray>>("opened");
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<bool>("reopened");
    QTest::addColumn<QByteArray>("saved");
    const QByteArray cafe1252 = "caf\xe9 \x80 \x93quoted\x94\r\nsecond line";
    QTest::newRow("windows-1252") << QList<QByteArray>{cafe1252} << QByteArray() << false
                                  << cafe1252 + "\r\n";
    QTest::newRow("windows-1252, its unassigned bytes")
        << QList<QByteArray>{"\x81\x8d\x8f\x90\x9d \xff"} << QByteArray() << false
        << QByteArray("\x81\x8d\x8f\x90\x9d \xff\r\n");
    QTest::newRow("windows-1252, a character it has typed")
        << QList<QByteArray>{"caf\xe9"} << QByteArray(" \xc3\xbc") << false
        << QByteArray("caf\xe9 \xfc\r\n");
    QTest::newRow("windows-1252, a character it lacks typed")
        << QList<QByteArray>{"caf\xe9"} << QByteArray(" \xc5\x91") << false
        << QByteArray("caf\xc3\xa9 \xc5\x91\r\n");
    QTest::newRow("windows-1252, window closed and opened again")
        << QList<QByteArray>{cafe1252} << QByteArray() << true << cafe1252 + "\r\n";
    QTest::newRow("utf-8") << QList<QByteArray>{"caf\xc3\xa9 \xe2\x82\xac"} << QByteArray() << false
                           << QByteArray("caf\xc3\xa9 \xe2\x82\xac\r\n");
    QTest::newRow("utf-8 with byte order mark") << QList<QByteArray>{"\xef\xbb\xbf"
                                                                     "caf\xc3\xa9"}
                                                << QByteArray(" \xc3\xbc") << false
                                                << QByteArray("\xef\xbb\xbf"
                                                              "caf\xc3\xa9 \xc3\xbc\r\n");
    QTest::newRow("utf-8 after windows-1252")
        << QList<QByteArray>{"caf\xe9", "plain"} << QByteArray(" \xc3\xbc") << false
        << QByteArray("plain \xc3\xbc\r\n");
    QTest::newRow("no file opened") << QList<QByteArray>{} << QByteArray("caf\xc3\xa9") << false
                                    << QByteArray("caf\xc3\xa9\r\n");
}

// Lines the user never touched come back as the bytes they were.
void TestNotesFiles::saveKeepsTheEncodingOfTheLastOpen()
{
    QFETCH(QList<QByteArray>, opened);
    QFETCH(QByteArray, typed);
    QFETCH(bool, reopened);
    QFETCH(QByteArray, saved);
    m_main = start(m_desk->state, "10000", "");
    QVERIFY(m_main);
    RecordingDialogs &dialogs = m_desk->dialogs;
    for (qsizetype i = 0; i < opened.size(); ++i) {
        const QString file = path(QStringLiteral("in%1.txt").arg(i));
        QVERIFY(writeBytes(file, opened[i]));
        dialogs.fileAnswers = {file};
        m_main->mnuOpen_Click();
    }
    type(typed);
    if (reopened) {
        notes()->close();
        m_main->OpenChildWindow(int(ChildWindowKind::Notes));
    }
    dialogs.fileAnswers = {path(QStringLiteral("out.txt"))};
    m_main->mnuSave_Click();
    QCOMPARE(readBytes(path(QStringLiteral("out.txt"))), saved);
    QVERIFY(dialogs.asked.isEmpty());
}

void TestNotesFiles::saveFailuresNameTheFileAndTheReason_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << "missing folder" << 76 << "No such file or directory";
    QTest::newRow("write-protected file") << "write-protected file" << 70 << "Permission denied";
    QTest::newRow("another user's link in a shared folder")
        << "planted link" << 70
        << "A link that another user made in a folder anyone may write to; it is not followed";
}

// Saved as an ordinary user, in a folder of that user's own.
void TestNotesFiles::saveFailuresNameTheFileAndTheReason()
{
    QFETCH(QString, kind);
    QFETCH(int, number);
    QFETCH(QString, reason);
    m_main = start(m_desk->state, "10000", "new");
    QVERIFY(m_main);
    const QString folder = path(QStringLiteral("mine"));
    const QString own = folder + QStringLiteral("/own.txt");
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(writeBytes(own, "old\r\n"));
    setOwnerAndMode(own, Unprivileged::Nobody, 0644);
    setOwnerAndMode(folder, Unprivileged::Nobody, 0755);
    QString chosen = own;
    if (kind == QLatin1String("missing folder")) {
        chosen = folder + QStringLiteral("/gone/new.txt");
    } else if (kind == QLatin1String("write-protected file")) {
        setOwnerAndMode(own, Unprivileged::Nobody, 0444);
    } else {
        if (::geteuid() != 0)
            QSKIP("links of other users can only be made by root");
        const QString shared = path(QStringLiteral("shared"));
        QVERIFY(QDir().mkdir(shared));
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        chosen = shared + QStringLiteral("/notes.txt");
        QVERIFY(QFile::link(own, chosen));
        setOwnerAndMode(chosen, OtherUser, 0);
    }

    m_desk->dialogs.fileAnswers = {chosen};
    m_desk->dialogs.answers = {MessageResult::Ok};
    {
        const Unprivileged user;
        m_main->mnuSave_Click();
    }
    QCOMPARE(m_desk->dialogs.asked.size(), 1);
    const AskedBox &box = m_desk->dialogs.asked.first();
    QCOMPARE(box.title, QStringLiteral("Error %1").arg(number));
    QCOMPARE(box.text, chosen + QLatin1Char('\n') + reason);
    QCOMPARE(box.icon, MessageIcon::Critical);
    QCOMPARE(readBytes(own), QByteArray("old\r\n"));
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"own.txt"});
}

// The toolkit's own dialog, as the suite shows it: declining the confirmation leaves the
// file as it was, confirming it replaces the file.
void TestNotesFiles::saveDialogAsksBeforeReplacingAFile()
{
    m_main = start(m_desk->state, "10000", "new");
    QVERIFY(m_main);
    const QString file = path(QStringLiteral("existing.txt"));
    QVERIFY(writeBytes(file, "old\r\n"));
    WidgetDialogs shown;
    Dialogs::install(&shown);
    const auto recordedAgain = qScopeGuard([this] { Dialogs::install(&m_desk->dialogs); });

    // Answers whatever is modal, once each time it comes to the front: the file dialog is
    // given the file, the confirmation the answer of the round; a file dialog that comes back
    // after a declined confirmation is cancelled. The dialog's Save runs the confirmation's
    // own event loop, in which this timer would not fire again, so it is pressed from the
    // loop instead; a second press queued meanwhile would ask a second time.
    QMessageBox::StandardButton confirmation = QMessageBox::No;
    QStringList confirmations;
    bool declined = false;
    QPointer<QWidget> answered;
    QTimer driver;
    driver.setInterval(10);
    connect(&driver, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == answered)
            return;
        answered = modal;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            confirmations.append(box->text());
            declined = confirmation == QMessageBox::No;
            box->button(confirmation)->click();
        } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            if (declined) {
                dialog->reject();
                return;
            }
            dialog->selectFile(file);
            QMetaObject::invokeMethod(static_cast<QDialog *>(dialog), &QDialog::accept,
                                      Qt::QueuedConnection);
        }
    });
    driver.start();
    m_main->mnuSave_Click();
    QCOMPARE(confirmations.size(), 1);
    QVERIFY2(confirmations.first().contains(QStringLiteral("existing.txt")),
             qPrintable(confirmations.first()));
    QCOMPARE(readBytes(file), QByteArray("old\r\n"));

    confirmation = QMessageBox::Yes;
    declined = false;
    m_main->mnuSave_Click();
    QCOMPARE(confirmations.size(), 2);
    QCOMPARE(readBytes(file), QByteArray("new\r\n"));
}

// Its contents say PNG, its name nothing: a list that looked inside would open it, and a file
// whose open blocks would hold the whole suite.
void TestNotesFiles::fileDialogTellsFilesByTheirNamesOnly()
{
    const QString unnamed = path(QStringLiteral("picture"));
    const QString text = path(QStringLiteral("notes.txt"));
    QVERIFY(writeBytes(unnamed, QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, '\0')));
    QVERIFY(writeBytes(text, "words"));
    const NameOnlyIconProvider icons;
    QCOMPARE(icons.type(QFileInfo(unnamed)), QStringLiteral("File"));
    QVERIFY(!icons.icon(QFileInfo(unnamed)).isNull());
    QCOMPARE(icons.type(QFileInfo(text)),
             QMimeDatabase().mimeTypeForName(QStringLiteral("text/plain")).comment());
    QCOMPARE(icons.type(QFileInfo(m_dir.path())), QStringLiteral("Folder"));

    // The suite's file dialog lists with it.
    m_main = start(m_desk->state, "10000", "");
    QVERIFY(m_main);
    WidgetDialogs shown;
    Dialogs::install(&shown);
    const auto recordedAgain = qScopeGuard([this] { Dialogs::install(&m_desk->dialogs); });
    bool listedByName = false;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        listedByName = dynamic_cast<NameOnlyIconProvider *>(dialog->iconProvider()) != nullptr;
        dialog->reject();
    });
    m_main->mnuOpen_Click();
    QVERIFY(listedByName);
}

QTEST_MAIN(TestNotesFiles)
#include "tst_notesfiles.moc"
