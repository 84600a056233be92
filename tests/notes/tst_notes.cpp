/*
 * Runs the notes window of the desk app through Qt Test, covering the text box's line ends and
 * encodings, file Open and Save from the main window's menus, resizing, accessibility and how the
 * notes move between the window, the desk state and the data file. Each test starts a fresh
 * TestDesk in a temporary folder, starts the main window with a flag string and stored notes, then
 * drives menus, keys and accessibility calls. TestDesk's dialogs object answers file dialogs and
 * message boxes from queued answers, in the order they are asked, and records what was asked so
 * the tests can check it. Tests that need lower rights do their work inside an Unprivileged scope.
 */
#include "app/mdiform1.h"
#include "notes/form2.h"
#include "notes/notestextbox.h"
#include "notesdesk.h"
#include "state/datafile.h"
#include "state/deskstate.h"
#include "support/filenodes.h"
#include "support/testdesk.h"
#include "support/unprivileged.h"
#include "support/windows.h"
#include "ui/busypointer.h"
#include "ui/twips.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace NotesDesk;

namespace {
// Pairs of description and pattern separated by pipes; the Open and Save dialogs must both be
// given exactly this string, and parseFileFilter must split it into two entries.
const QString TextFilter = QStringLiteral("Text files (*.txt)|*.txt|All files(*.*)|*.*");

// Texts that a converting text box would change on the way in or out.
void textTable()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("cr lf") << QStringLiteral("one\r\ntwo");
    QTest::newRow("lone lf") << QStringLiteral("one\ntwo\n\nthree");
    QTest::newRow("lone cr") << QStringLiteral("one\rtwo\r\rthree");
    QTest::newRow("mixed line ends") << QStringLiteral("a\r\nb\nc\rd\n\re\r\n\n");
    QTest::newRow("no-break space") << QStringLiteral("a\u00A0b \u00A0");
    QTest::newRow("line separator") << QStringLiteral("a\u2028b");
    QTest::newRow("paragraph separator") << QStringLiteral("a\u2029b");
    QTest::newRow("tab") << QStringLiteral("\ta\tb\t");
    QTest::newRow("outside the basic plane") << QStringLiteral("\U0001F600 \U00010348");
    QTest::newRow("empty") << QString();
    QTest::newRow("ends in a line end") << QStringLiteral("last line\r\n");
    // fromUtf8 with an explicit length of 5 keeps the embedded NUL, which a plain literal would
    // end the string at.
    QTest::newRow("nul and control bytes") << QString::fromUtf8("a\0b\x1a\x7f", 5);
}
} // namespace

class TestNotes : public QObject {
    Q_OBJECT

private slots:
    // Each test gets a new desk on a folder that init has opened to other users; cleanup empties
    // and recreates that folder for the next test.
    void init();
    void cleanup();

    void textComesBackFromTheWindow_data();
    void textComesBackFromTheWindow();
    void editChangesOnlyWhatWasEdited();
    void chordsTypeNoText_data();
    void chordsTypeNoText();
    void longTextGoesInWithoutHoldingTheWindow();
    void deskHoldsNoSecondCopyWhileTheWindowIsOpen();
    void openThenSaveKeepsTheText_data();
    void openThenSaveKeepsTheText();

    void openReadsFilesExactly_data();
    void openReadsFilesExactly();
    void openSetsUpTheDialog();
    void firstOpenCancelChangesNothing();
    void laterOpenCancelKeepsTheTypedText();
    void dialogLivesAndDiesWithTheWindow();
    void openFailures_data();
    void openFailures();
    void openWhileClosedShowsStoredTextFirst();
    void closingWhileAFileComesInKeepsTheFile();

    void saveEmptyTextWritesOneLineEnd();
    void saveRemovesWhatKilledSavesLeft();
    void saveCancelWritesNothing();
    void saveIntoLockedFolder();
    void saveKeepsPermissionsAndLinks();

    void resizeFitsTheTextBox();
    void notesTextAcrossRuns();
    void typingAfterALargeTextMovesNoText();

    void textBoxIsAccessible();
    void textInterfaceCountsCharacters_data();
    void textInterfaceCountsCharacters();
    void editableTextChangesTheBox();

private:
    // Keeps the window in a QPointer, so it reads as null once the window has been deleted.
    MDIForm1 *startMainWindow(const QByteArray &flags, const QByteArray &notes);
    // Returns null while the notes window is not open; openWhileClosedShowsStoredTextFirst checks
    // this.
    Form2 *notes() const;
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // One temporary folder serves every test; cleanup empties it rather than replacing it, so its
    // path stays the same.
    QTemporaryDir m_dir;
    QPointer<MDIForm1> m_main;
    // Optional so that init can build a new desk for each test and cleanup can destroy it before
    // its files are removed.
    std::optional<TestDesk> m_desk;
};

void TestNotes::init()
{
    QVERIFY(m_dir.isValid());
    // Open to the ordinary user that the permission tests become.
    QVERIFY(QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                    QFileDevice::ExeOther));
    // The desk is built only after the permissions are set, so it works inside the folder as
    // prepared.
    m_desk.emplace(m_dir.path());
}

void TestNotes::cleanup()
{
    // The desk goes first, so it is finished with its files before they are deleted.
    m_desk.reset();
    QDir(m_dir.path()).removeRecursively();
    // removeRecursively takes the folder itself too; it is recreated so the next init can set its
    // permissions.
    QVERIFY(QDir().mkpath(m_dir.path()));
}

MDIForm1 *TestNotes::startMainWindow(const QByteArray &flags, const QByteArray &notes)
{
    m_main = NotesDesk::start(m_desk->state, flags, notes);
    return m_main;
}

Form2 *TestNotes::notes() const
{
    return notesWindow(*m_main);
}

void TestNotes::textComesBackFromTheWindow_data()
{
    textTable();
}

void TestNotes::textComesBackFromTheWindow()
{
    QFETCH(QString, text);
    // With "00000" the notes window starts closed, so the text is stored in the desk state before
    // the window is opened.
    QVERIFY(startMainWindow("00000", "unused"));
    m_desk->state.NotesText = text.toUtf8();
    m_main->OpenChildWindow(int(ChildWindowKind::Notes));
    QVERIFY(notes());
    QCOMPARE(notes()->Text1->text(), text);
    notes()->close();
    // Closing must hand the text back to the desk byte for byte, including any line ends or
    // characters a converting box would have changed.
    QVERIFY(!m_desk->state.NotesOpen);
    QCOMPARE(m_desk->state.NotesText, text.toUtf8());
}

void TestNotes::editChangesOnlyWhatWasEdited()
{
    QVERIFY(startMainWindow("10000", "unused"));
    notes()->setText(QStringLiteral("a\nb\u00A0\rc").toUtf8());
    NotesTextBox *box = notes()->Text1;
    box->setFocus();
    box->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 1UL);
    QTest::keyClicks(box->viewport(), QStringLiteral("x"));
    QTest::keyClick(box->viewport(), Qt::Key_Return);
    box->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    QTest::keyClick(box->viewport(), Qt::Key_Backspace);
    QCOMPARE(box->text(), QStringLiteral("ax\r\n\nb\u00A0\r"));
}

void TestNotes::chordsTypeNoText_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selected");
    // The cursor sits at position 2 of "abc", so a plain Z gives "abzc". Each chord row expects
    // "abc" unchanged, and only the column-select row expects one selected character.
    QTest::newRow("a letter") << int(Qt::Key_Z) << int(Qt::NoModifier) << "abzc" << 0;
    QTest::newRow("Alt and a letter") << int(Qt::Key_Z) << int(Qt::AltModifier) << "abc" << 0;
    QTest::newRow("Alt, Shift and a letter")
        << int(Qt::Key_Q) << int(Qt::AltModifier | Qt::ShiftModifier) << "abc" << 0;
    QTest::newRow("Meta and a digit") << int(Qt::Key_7) << int(Qt::MetaModifier) << "abc" << 0;
    // The component's own Alt commands go on working.
    QTest::newRow("Alt, Shift and Right selects a column")
        << int(Qt::Key_Right) << int(Qt::AltModifier | Qt::ShiftModifier) << "abc" << 1;
}

// An Alt chord that is nobody's shortcut leaves the text as it was, where the component
// would type the chord's letter.
void TestNotes::chordsTypeNoText()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, selected);
    QVERIFY(startMainWindow("10000", "unused"));
    notes()->setText("abc");
    NotesTextBox *box = notes()->Text1;
    box->setFocus();
    box->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 2UL);
    QTest::keyClick(box->viewport(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(box->text(), text);
    // The selection width shows whether the component's own Alt command still ran.
    QCOMPARE(box->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND) -
                 box->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART),
             long(selected));
}

void TestNotes::longTextGoesInWithoutHoldingTheWindow()
{
    QVERIFY(startMainWindow("10000", "unused"));
    QString text;
    // Each pass adds about 40 characters, so 60000 passes go beyond the 1 MiB checked next and the
    // text goes in over more than one turn of the event loop.
    for (int i = 0; i < 60000; ++i)
        text += QStringLiteral("line %1 \u00A0 with words\r\nlf line\ncr line\r").arg(i);
    QVERIFY(text.size() > 1024 * 1024);
    notes()->setText(text.toUtf8());
    NotesTextBox *box = notes()->Text1;
    // Straight after setText the box is still taking the text in and is read-only, so no key can
    // land in a half-filled document; QTRY_VERIFY then spins the event loop until it is done.
    QVERIFY(box->isReplacing());
    QVERIFY(box->SendScintilla(QsciScintillaBase::SCI_GETREADONLY));
    QTRY_VERIFY(!box->isReplacing());
    QVERIFY(!box->SendScintilla(QsciScintillaBase::SCI_GETREADONLY));
    QCOMPARE(box->text(), text);
    // A new text while one is still going in follows it.
    notes()->setText((text + QStringLiteral("!")).toUtf8());
    notes()->setText("short");
    // The longer text was still going in when "short" was set; text() must report the later one.
    QCOMPARE(notes()->text(), QByteArray("short"));
}

// The box holds the notes while the window is open; the desk has them again whenever it is
// written and when the window closes.
void TestNotes::deskHoldsNoSecondCopyWhileTheWindowIsOpen()
{
    QVERIFY(startMainWindow("00000", ""));
    // 60000 lines of 21 bytes, large enough that the window is still filling when the first checks
    // run.
    const QByteArray text = QByteArray("a line of the notes\r\n").repeated(60000);
    m_desk->state.NotesText = text;
    m_main->OpenChildWindow(int(ChildWindowKind::Notes));
    NotesTextBox *box = notes()->Text1;
    QVERIFY(box->isReplacing());
    // While the box is filling, the desk still holds the text; once the box has all of it, the
    // desk copy is emptied.
    QCOMPARE(m_desk->state.NotesText, text);
    QTRY_VERIFY(!box->isReplacing());
    QVERIFY(m_desk->state.NotesText.isEmpty());

    // EndData puts the box's text back into the desk state, so writing the data file picks it up;
    // WriteDataFile is expected to return false here.
    m_main->EndData();
    QCOMPARE(m_desk->state.NotesText, text);
    QVERIFY(!Module1::WriteDataFile(m_desk->state));
    // The data file ends with the notes followed by one more "\r\n".
    QVERIFY(readBytes(m_desk->state.DataFilePath).endsWith(text + "\r\n"));
    notes()->close();
    QCOMPARE(m_desk->state.NotesText, text);
}

void TestNotes::openThenSaveKeepsTheText_data()
{
    textTable();
}

void TestNotes::openThenSaveKeepsTheText()
{
    QFETCH(QString, text);
    QVERIFY(startMainWindow("10000", ""));
    QVERIFY(writeBytes(path(QStringLiteral("in.txt")), text.toUtf8()));
    // File answers are used in order: the first for Open, the second for Save.
    m_desk->dialogs.fileAnswers = {path(QStringLiteral("in.txt")), path(QStringLiteral("out.txt"))};
    m_main->mnuOpen_Click();
    QCOMPARE(notes()->text(), text.toUtf8());
    m_main->mnuSave_Click();
    // Save writes the text unchanged and then adds one "\r\n" after it.
    QCOMPARE(readBytes(path(QStringLiteral("out.txt"))), text.toUtf8() + "\r\n");
    // The starting notes are empty, so Open asks no question before replacing them.
    QVERIFY(m_desk->dialogs.asked.isEmpty());
}

void TestNotes::openReadsFilesExactly_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("cr lf") << QByteArray("a\r\nb\r\n") << QStringLiteral("a\r\nb\r\n");
    QTest::newRow("lone lf") << QByteArray("a\nb\n") << QStringLiteral("a\nb\n");
    QTest::newRow("lone cr") << QByteArray("a\rb\r") << QStringLiteral("a\rb\r");
    QTest::newRow("no final line end") << QByteArray("a\r\nb") << QStringLiteral("a\r\nb");
    QTest::newRow("empty file") << QByteArray() << QString();
    // These bytes are not valid UTF-8, so the row expects them read as Windows-1252; the last byte
    // becomes U+0081.
    QTest::newRow("windows-1252") << QByteArray("caf\xe9 \x80 \x93q\x94 \x81\r\n")
                                  << QStringLiteral("caf\u00e9 \u20ac \u201cq\u201d \u0081\r\n");
    QTest::newRow("utf-8") << QByteArray("caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80")
                           << QStringLiteral("caf\u00e9 \u20ac \U0001F600");
    QTest::newRow("utf-8 byte order mark")
        << QByteArray("\xef\xbb\xbfx") << QStringLiteral("\uFEFFx");
}

void TestNotes::openReadsFilesExactly()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QVERIFY(startMainWindow("10000", "former"));
    QVERIFY(writeBytes(path(QStringLiteral("file.txt")), bytes));
    // The window holds "former", so Open asks one question first; Discard lets the file replace
    // it.
    m_desk->dialogs.answers = {MessageResult::Discard};
    m_desk->dialogs.fileAnswers = {path(QStringLiteral("file.txt"))};
    m_main->mnuOpen_Click();
    QCOMPARE(notes()->text(), text.toUtf8());
    QCOMPARE(m_desk->dialogs.asked.size(), 1);
    notes()->close();
    QCOMPARE(m_desk->state.NotesText, text.toUtf8());
}

void TestNotes::openSetsUpTheDialog()
{
    QVERIFY(startMainWindow("10000", ""));
    QVERIFY(writeBytes(path(QStringLiteral("a.txt")), "a"));
    // The null answer cancels the Save dialog, so a.txt must keep its one byte.
    m_desk->dialogs.fileAnswers = {path(QStringLiteral("a.txt")), std::nullopt};
    m_main->mnuOpen_Click();
    m_main->mnuSave_Click();
    QCOMPARE(m_desk->dialogs.askedFiles.size(), 2);
    const FileDialogRequest &open = m_desk->dialogs.askedFiles[0];
    QCOMPARE(open.kind, FileDialogKind::Open);
    QCOMPARE(open.filter, TextFilter);
    QCOMPARE(open.filterIndex, 1);
    QCOMPARE(open.flags, 4096);
    QCOMPARE(open.fileName, QString());
    // Save sets the filter and asks before replacing a file; the rest of the flags and the
    // file name stay as Open left them.
    const FileDialogRequest &save = m_desk->dialogs.askedFiles[1];
    QCOMPARE(save.kind, FileDialogKind::Save);
    QCOMPARE(save.filter, TextFilter);
    QCOMPARE(save.filterIndex, 1);
    // Save adds only OverwritePrompt to the flags, and it starts from the file name Open chose.
    QCOMPARE(save.flags, 4096 | FileDialogFlags::OverwritePrompt);
    QCOMPARE(save.fileName, path(QStringLiteral("a.txt")));
    QCOMPARE(readBytes(path(QStringLiteral("a.txt"))), QByteArray("a"));

    const QList<FileFilterEntry> entries = parseFileFilter(TextFilter);
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0].description, QStringLiteral("Text files (*.txt)"));
    QCOMPARE(entries[0].patterns, QStringList{"*.txt"});
    QCOMPARE(entries[1].description, QStringLiteral("All files(*.*)"));
    QCOMPARE(entries[1].patterns, QStringList{"*.*"});
}

void TestNotes::firstOpenCancelChangesNothing()
{
    // With "11000" the Calculator window is the current subwindow, which shows whether a cancelled
    // Open still brings the notes forward.
    QVERIFY(startMainWindow("11000", "kept"));
    QCOMPARE(m_main->mdiArea()->currentSubWindow()->windowTitle(), QStringLiteral("Calculator"));
    m_desk->dialogs.answers = {MessageResult::Discard};
    m_desk->dialogs.fileAnswers = {std::nullopt};
    m_main->mnuOpen_Click();
    QCOMPARE(notes()->text(), QByteArray("kept"));
    // The question is asked before the file dialog, so it still counts as one even though the
    // dialog is cancelled.
    QCOMPARE(m_desk->dialogs.asked.size(), 1);
    QCOMPARE(m_main->mdiArea()->currentSubWindow(), notes());
}

// The dialog still holds the name of the file opened last; a cancel must not read it again
// over what was typed since.
void TestNotes::laterOpenCancelKeepsTheTypedText()
{
    QVERIFY(startMainWindow("10000", ""));
    const QString file = path(QStringLiteral("a.txt"));
    QVERIFY(writeBytes(file, "first"));
    m_desk->dialogs.fileAnswers = {file, std::nullopt};
    m_main->mnuOpen_Click();
    QCOMPARE(notes()->text(), QByteArray("first"));
    // The file changes on disk after the first Open, so reading it again by mistake would show
    // "second".
    QVERIFY(writeBytes(file, "second"));
    notes()->Text1->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    QTest::keyClicks(notes()->Text1->viewport(), QStringLiteral(" typed"));
    m_desk->dialogs.answers = {MessageResult::Discard};
    m_main->mnuOpen_Click();
    QCOMPARE(notes()->text(), QByteArray("first typed"));
    // The cancelled dialog was still given the earlier file name, which is why reading it again by
    // mistake would be possible.
    QCOMPARE(m_desk->dialogs.askedFiles.last().fileName, file);
    QCOMPARE(m_desk->dialogs.asked.size(), 1);
}

void TestNotes::dialogLivesAndDiesWithTheWindow()
{
    QVERIFY(startMainWindow("10000", ""));
    QVERIFY(writeBytes(path(QStringLiteral("a.txt")), "a"));
    m_desk->dialogs.fileAnswers = {path(QStringLiteral("a.txt")), std::nullopt};
    m_main->mnuOpen_Click();
    notes()->close();
    // Closing the window hands the file's text to the desk.
    QCOMPARE(m_desk->state.NotesText, QByteArray("a"));

    // A new window's dialog has no file name; the text it shows is still the file's, so
    // nothing is asked first.
    m_main->mnuOpen_Click();
    QCOMPARE(m_desk->dialogs.askedFiles.last().fileName, QString());
    QCOMPARE(notes()->text(), QByteArray("a"));
    QVERIFY(m_desk->dialogs.asked.isEmpty());
}

void TestNotes::openFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("number");
    // Each row names a kind of node for FileNodes::makeNode and the number expected in the error
    // box title.
    QTest::newRow("file without read permission") << QStringLiteral("write-only file") << 70;
    QTest::newRow("missing file") << QStringLiteral("nothing") << 53;
    QTest::newRow("fifo") << QStringLiteral("FIFO") << 54;
    QTest::newRow("device") << QStringLiteral("link to /dev/zero") << 54;
    QTest::newRow("larger than 256 MB") << QStringLiteral("sparse file over 256 MiB") << 7;
    QTest::newRow("folder") << QStringLiteral("directory") << 75;
}

void TestNotes::openFailures()
{
    QFETCH(QString, kind);
    QFETCH(int, number);
    QVERIFY(startMainWindow("10000", "kept"));
    const QString node = path(QStringLiteral("node"));
    FileNodes::makeNode(kind, node, m_dir);

    m_desk->dialogs.answers = {MessageResult::Discard};
    m_desk->dialogs.fileAnswers = {node};
    // The folder row expects no error box, so no Ok answer is queued for it.
    if (number != 75)
        m_desk->dialogs.answers.append(MessageResult::Ok);
    {
        // The node is opened with lowered rights, so a write-only file cannot be read;
        // finishReplacing waits for any text that started going in before the rights are restored.
        Unprivileged user;
        m_main->mnuOpen_Click();
        notes()->Text1->finishReplacing();
    }
    // A failed Open leaves the stored text in place.
    QCOMPARE(notes()->text(), QByteArray("kept"));
    if (number == 75) {
        QCOMPARE(m_desk->dialogs.asked.size(), 1);
        return;
    }
    QCOMPARE(m_desk->dialogs.asked.size(), 2);
    const AskedBox &box = m_desk->dialogs.asked.last();
    QCOMPARE(box.title, QStringLiteral("Error %1").arg(number));
    // The message begins with the path on its own line.
    QVERIFY(box.text.startsWith(node + QLatin1Char('\n')));
    QCOMPARE(box.icon, MessageIcon::Critical);
    QCOMPARE(box.buttons, MessageButtons::Ok);
}

void TestNotes::openWhileClosedShowsStoredTextFirst()
{
    QVERIFY(startMainWindow("00000", "stored"));
    // "00000" starts with the notes window closed.
    QVERIFY(!notes());
    QVERIFY(writeBytes(path(QStringLiteral("a.txt")), "from file"));
    m_desk->dialogs.answers = {MessageResult::Discard};
    m_desk->dialogs.fileAnswers = {path(QStringLiteral("a.txt"))};
    m_main->mnuOpen_Click();
    QVERIFY(m_desk->state.NotesOpen);
    QVERIFY(notes()->isVisible());
    // The window showed the stored text until the file was in.
    QCOMPARE(notes()->Text1->text(), QStringLiteral("stored"));
    // text() already gives the file's contents while the box still shows the stored text.
    QCOMPARE(notes()->text(), QByteArray("from file"));
    QCOMPARE(m_main->mdiArea()->currentSubWindow(), notes());
}

void TestNotes::closingWhileAFileComesInKeepsTheFile()
{
    QVERIFY(startMainWindow("10000", "former"));
    // 100000 lines of 20 bytes, so the file is still going in when the window closes.
    const QByteArray text = QByteArray("a line of the file\r\n").repeated(100000);
    QVERIFY(writeBytes(path(QStringLiteral("big.txt")), text));
    m_desk->dialogs.answers = {MessageResult::Discard};
    m_desk->dialogs.fileAnswers = {path(QStringLiteral("big.txt"))};
    m_main->mnuOpen_Click();
    QVERIFY(notes()->Text1->isReplacing());
    notes()->close();
    // The desk gets the whole file, not the partial contents of the box or the earlier "former".
    QCOMPARE(m_desk->state.NotesText, text);
    QVERIFY(!m_desk->state.NotesOpen);
}

void TestNotes::saveEmptyTextWritesOneLineEnd()
{
    QVERIFY(startMainWindow("10000", ""));
    m_desk->dialogs.fileAnswers = {path(QStringLiteral("empty.txt"))};
    m_main->mnuSave_Click();
    // An empty text still gets the one line end that Save adds.
    QCOMPARE(readBytes(path(QStringLiteral("empty.txt"))), QByteArray("\r\n"));
    QVERIFY(m_desk->dialogs.asked.isEmpty());
}

// Only the temporary files of the same file that are over a minute old go: a younger one may
// belong to a save still going on in another copy of the suite.
void TestNotes::saveRemovesWhatKilledSavesLeft()
{
    QVERIFY(startMainWindow("10000", "text"));
    const QDateTime twoMinutesAgo = QDateTime::currentDateTime().addSecs(-120);
    // Two temporary files two minutes old, one for a.txt and one for b.txt, plus a fresh one for
    // a.txt; only the old one for a.txt should be gone after saving a.txt.
    const QStringList aged = {".a.txt.horalune-partial-0123456789ab",
                              ".b.txt.horalune-partial-0123456789ab"};
    for (const QString &name : aged) {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.setFileTime(twoMinutesAgo, QFileDevice::FileModificationTime));
    }
    QVERIFY(writeBytes(path(QStringLiteral(".a.txt.horalune-partial-ba9876543210")), "young"));

    m_desk->dialogs.fileAnswers = {path(QStringLiteral("a.txt"))};
    m_main->mnuSave_Click();
    QCOMPARE(readBytes(path(QStringLiteral("a.txt"))), QByteArray("text\r\n"));
    // Sorted by name with hidden files included; data.hrl is the desk's data file.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{".a.txt.horalune-partial-ba9876543210",
                          ".b.txt.horalune-partial-0123456789ab", "a.txt", "data.hrl"}));
    QVERIFY(m_desk->dialogs.asked.isEmpty());
}

void TestNotes::saveCancelWritesNothing()
{
    QVERIFY(startMainWindow("10000", "text"));
    m_desk->dialogs.fileAnswers = {std::nullopt};
    m_main->mnuSave_Click();
    QCOMPARE(m_desk->dialogs.askedFiles.size(), 1);
    QVERIFY(m_desk->dialogs.asked.isEmpty());
    // Nothing but the data file is in the folder, so no temporary or target file was made.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"data.hrl"});
}

void TestNotes::saveIntoLockedFolder()
{
    QVERIFY(startMainWindow("10000", "new text"));
    const QString folder = path(QStringLiteral("locked"));
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("locked")));
    const QString old = folder + QStringLiteral("/old.txt");
    const QString own = folder + QStringLiteral("/own.txt");
    QVERIFY(writeBytes(old, "old text\r\n"));
    QVERIFY(writeBytes(own, "own text\r\n"));
    // Run as root, own.txt is handed to Nobody so the lowered user owns it; run as anyone else, a
    // failing chown is accepted.
    QVERIFY(::chown(own.toLocal8Bit().constData(), Unprivileged::Nobody, Unprivileged::Nobody) ==
                0 ||
            ::geteuid() != 0);
    // The folder loses its write rights, so no file can be created in it.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadOther | QFileDevice::ExeOther));

    m_desk->dialogs.fileAnswers = {old, own};
    // One Ok answer is queued for the error box of the first save.
    m_desk->dialogs.answers = {MessageResult::Ok};
    {
        Unprivileged user;
        m_main->mnuSave_Click();
        // The folder takes no temporary file, but a file the user may write is written.
        m_main->mnuSave_Click();
    }
    // Only the first save failed, with a critical box; neither file lost its contents and no
    // temporary file was left behind.
    QCOMPARE(m_desk->dialogs.asked.size(), 1);
    QCOMPARE(m_desk->dialogs.asked.first().title, QStringLiteral("Error 70"));
    QCOMPARE(m_desk->dialogs.asked.first().icon, MessageIcon::Critical);
    QCOMPARE(readBytes(old), QByteArray("old text\r\n"));
    QCOMPARE(readBytes(own), QByteArray("new text\r\n"));
    QCOMPARE(QDir(folder).entryList(QDir::Files), (QStringList{"old.txt", "own.txt"}));
}

void TestNotes::saveKeepsPermissionsAndLinks()
{
    QVERIFY(startMainWindow("10000", "new"));
    const QString target = path(QStringLiteral("target.txt"));
    const QString link = path(QStringLiteral("link.txt"));
    QVERIFY(writeBytes(target, "old"));
    const auto permissions =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(target, permissions));
    // Save is pointed at the link; the link must stay a link and the target must get the text.
    QVERIFY(QFile::link(target, link));

    m_desk->dialogs.fileAnswers = {link};
    m_main->mnuSave_Click();
    QVERIFY(m_desk->dialogs.asked.isEmpty());
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readBytes(target), QByteArray("new\r\n"));
    // The User bits are masked out because Qt reports them for the current user on top of the
    // owner bits.
    QCOMPARE(QFile::permissions(target) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             permissions);
}

void TestNotes::resizeFitsTheTextBox()
{
    QVERIFY(startMainWindow("10000", ""));
    Form2 *form = notes();
    // The rule the form keeps: in twips, the box is 135 narrower and 435 shorter than the window.
    const auto fitted = [](const QSize &outer) {
        return QSize(Twips::toPixels(Twips::fromPixels(outer.width()) - 135),
                     Twips::toPixels(Twips::fromPixels(outer.height()) - 435));
    };
    form->resize(320, 240);
    QCOMPARE(form->Text1->size(), fitted(form->size()));
    QCOMPARE(form->Text1->pos(), QPoint(0, 0));

    const QSize normal = form->Text1->size();
    form->showMinimized();
    QVERIFY(form->isMinimized());
    // Minimising leaves the box at its normal size.
    QCOMPARE(form->Text1->size(), normal);
    form->showNormal();
    form->resize(300, 200);
    QCOMPARE(form->Text1->size(), fitted(form->size()));

    // Maximised, the window shows no frame of its own; the box keeps the distance to the
    // client area's edges that it has in the framed window.
    const QSize framedGap = form->widget()->size() - form->Text1->size();
    form->showMaximized();
    QVERIFY(form->isMaximized());
    QVERIFY(form->widget()->height() > 200);
    QCOMPARE(form->widget()->size() - form->Text1->size(), framedGap);
    form->showNormal();
    form->resize(300, 200);

    // Too small for the rule: the box keeps its size, and no box is shown.
    const QSize before = form->Text1->size();
    form->setMinimumSize(0, 0);
    form->resize(5, 20);
    // At 20 pixels the window is shorter than 435 twips, so the rule would give a negative height;
    // the box keeps its earlier size in both directions.
    QVERIFY(form->height() < Twips::toPixels(435));
    QCOMPARE(form->Text1->size(), before);
    form->resize(300, 20);
    QCOMPARE(form->Text1->size(), before);
    form->resize(5, 100);
    // At 5 by 100 only the height can follow the rule; the width stays as it was.
    QCOMPARE(form->Text1->size(), QSize(before.width(), fitted(form->size()).height()));
    QVERIFY(m_desk->dialogs.asked.isEmpty());
}

void TestNotes::notesTextAcrossRuns()
{
    QVERIFY(startMainWindow("10000", "first run"));
    QVERIFY(writeBytes(path(QStringLiteral("a.txt")), "from\nfile\r\n"));
    m_desk->dialogs.answers = {MessageResult::Discard};
    m_desk->dialogs.fileAnswers = {path(QStringLiteral("a.txt"))};
    m_main->mnuOpen_Click();
    // Closing the main window asks a question, which Ok answers; the exit request and the data
    // file write must both have happened.
    m_desk->dialogs.answers = {MessageResult::Ok};
    QVERIFY(m_main->close());
    QCOMPARE(m_desk->exit.requests, 1);
    // The notes are stored as read from the file, mixed line ends included, followed by one
    // "\r\n".
    QVERIFY(readBytes(m_desk->state.DataFilePath).endsWith("\r\nfrom\nfile\r\n\r\n"));
    delete m_main;

    // The next start brings it back into the window that was open.
    m_desk->state = DeskState{};
    m_desk->state.DataFilePath = path(QStringLiteral("data.hrl"));
    Module1::ReadDataFile(m_desk->state);
    m_main = new MDIForm1(m_desk->state);
    m_main->MDIForm_Load();
    // The window comes back open with the stored text, without the trailing line end the data file
    // added.
    QCOMPARE(notes()->text(), QByteArray("from\nfile\r\n"));
    notes()->Text1->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    QTest::keyClicks(notes()->Text1->viewport(), QStringLiteral("+"));
    notes()->close();
    QCOMPARE(m_desk->state.NotesText, QByteArray("from\nfile\r\n+"));
}

// The text goes in with room to type, so the keys after it never move the whole text
// elsewhere, which would stall the window for a large one.
void TestNotes::typingAfterALargeTextMovesNoText()
{
    QVERIFY(startMainWindow("10000", ""));
    NotesTextBox *box = notes()->Text1;
    notes()->setText(QByteArray("a line of the notes\r\n").repeated(60000));
    // Waits until the text is fully in before the buffer address is taken.
    box->finishReplacing();
    box->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    // This returns the address of the document's contiguous text; the same address after typing
    // means the buffer was neither reallocated nor moved.
    const void *before = box->SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER);
    box->setFocus();
    QTest::keyClicks(box->viewport(), QString(100, QLatin1Char('x')));
    QCOMPARE(box->SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER), before);
    QVERIFY(box->utf8().endsWith(QByteArray(100, 'x')));
}

void TestNotes::textBoxIsAccessible()
{
    QVERIFY(startMainWindow("10000", "said aloud"));
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(notes()->Text1);
    QVERIFY(box);
    // The box carries a fixed accessible name and shows its text as the value.
    QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Notes text"));
    QCOMPARE(box->role(), QAccessible::EditableText);
    QCOMPARE(box->text(QAccessible::Value), QStringLiteral("said aloud"));
    QVERIFY(box->state().editable);
    QVERIFY(box->state().multiLine);
    QVERIFY(box->editableTextInterface());
    QAccessibleTextInterface *text = box->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), 10);
    QCOMPARE(text->text(0, 10), QStringLiteral("said aloud"));
    int start = -1;
    int end = -1;
    // Offset 6 falls inside "aloud", which runs from 5 to 10.
    QCOMPARE(text->textAtOffset(6, QAccessible::WordBoundary, &start, &end),
             QStringLiteral("aloud"));
    QCOMPARE(start, 5);
    QCOMPARE(end, 10);
}

// Offsets count UTF-16 code units, the box bytes: every offset a character starts at maps to
// its byte and back, from any position converted before, in short and in long lines.
void TestNotes::textInterfaceCountsCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii lines") << QStringLiteral("one\r\ntwo\nthree\rfour");
    QTest::newRow("accents over lines") << QStringLiteral("\u00e9t\u00e9\r\n\u00fc\u00df\nx\u20ac");
    QTest::newRow("outside the basic plane")
        << QStringLiteral("a\U0001F600b\r\n\U0001F600\U00010348\nz");
    QTest::newRow("one long line") << QStringLiteral("a\u00e9\U0001F600 ").repeated(2000);
    QTest::newRow("empty") << QString();
}

void TestNotes::textInterfaceCountsCharacters()
{
    QFETCH(QString, text);
    QVERIFY(startMainWindow("10000", ""));
    NotesTextBox *box = notes()->Text1;
    notes()->setText(text.toUtf8());
    QAccessibleTextInterface *access = QAccessible::queryAccessibleInterface(box)->textInterface();
    QCOMPARE(access->characterCount(), text.size());

    QList<int> starts;
    for (int offset = 0; offset <= text.size(); ++offset) {
        // A start is any offset not on a low surrogate. For "a\U0001F600b" (four UTF-16 units) the
        // starts are 0, 1, 3 and 4; offset 2 is the emoji's second half.
        if (offset == 0 || offset == text.size() || !text.at(offset).isLowSurrogate())
            starts.append(offset);
    }
    // Forwards, backwards and at random: each from where the one before left off.
    QList<int> order = starts;
    for (qsizetype i = starts.size() - 1; i >= 0; --i)
        order.append(starts[i]);
    // Stepping by 7919 modulo the count scatters the picks; with four starts, i = 1 picks
    // starts[3].
    for (int i = 0; i < 200 && !starts.isEmpty(); ++i)
        order.append(starts[(i * 7919) % starts.size()]);
    for (const int offset : std::as_const(order)) {
        access->setCursorPosition(offset);
        QCOMPARE(access->cursorPosition(), offset);
        // Offsets map to box positions and back without drift.
        QCOMPARE(box->offsetAt(box->positionAt(offset)), offset);
        const qsizetype position = box->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
        // The bytes before the cursor must be the UTF-8 of the first offset code units of the
        // text.
        QCOMPARE(box->utf8().first(box->breaks().toStored(position)), text.first(offset).toUtf8());
    }
    // About 40 ranges of up to five starts; with four starts the step is 1 and the ranges are 0–4,
    // 1–4 and 3–4.
    for (qsizetype i = 0; i + 1 < starts.size(); i += std::max<qsizetype>(1, starts.size() / 40)) {
        const int from = starts[i];
        const int to = starts[std::min(i + 5, starts.size() - 1)];
        QCOMPARE(access->text(from, to), text.mid(from, to - from));
    }
}

void TestNotes::editableTextChangesTheBox()
{
    QVERIFY(startMainWindow("10000", ""));
    NotesTextBox *box = notes()->Text1;
    notes()->setText(QStringLiteral("\U0001F600 one\r\ntwo").toUtf8());
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(box);
    QAccessibleEditableTextInterface *edit = access->editableTextInterface();
    // Offsets are UTF-16: the emoji takes 0 and 1 and the space 2, so "é" goes in at 3, ahead of
    // "one".
    edit->insertText(3, QStringLiteral("\u00e9"));
    QCOMPARE(box->text(), QStringLiteral("\U0001F600 \u00e9one\r\ntwo"));
    // "one" now runs from 4 to 7 and is replaced by "1".
    edit->replaceText(4, 7, QStringLiteral("1"));
    QCOMPARE(box->text(), QStringLiteral("\U0001F600 \u00e91\r\ntwo"));
    // The "\r\n" after "1" runs from 5 to 7 and is removed, so the two lines join.
    edit->deleteText(5, 7);
    QCOMPARE(box->text(), QStringLiteral("\U0001F600 \u00e91two"));
    int start = -1;
    int end = -1;
    QCOMPARE(access->textInterface()->textAtOffset(6, QAccessible::LineBoundary, &start, &end),
             QStringLiteral("\U0001F600 \u00e91two"));
    QCOMPARE(start, 0);
    // The single line is 2 + 1 + 1 + 1 + 3 = 8 code units long.
    QCOMPARE(end, 8);
}

QTEST_MAIN(TestNotes)
#include "tst_notes.moc"
