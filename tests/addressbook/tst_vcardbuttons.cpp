/*
 * Tests the address book window's vCard import and export buttons from end to end. Each case
 * builds a fixture database in a temporary folder and opens the database child window through the
 * main window. The test desk's queued answers stand in for the file and message dialogs, and they
 * are used in the order the clicks ask for them. After the click, the case checks the table, the
 * dialogs that were asked and any file written. init and cleanup bracket every case, so each
 * starts with a fresh desk, a new main window and an empty folder. tableRows reads through its own
 * connection, so checks see only what was committed to the file.
 */
#include "addressbook/datacontrol.h"
#include "addressbook/form9.h"
#include "addressbook/vcard.h"
#include "addressbook/vcardbuttons.h"
#include "addressfixture.h"
#include "app/mdiform1.h"
#include "support/testdesk.h"
#include "ui/busypointer.h"
#include "ui/twips.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {
// The filter that both the open and the save dialog must receive, as description|pattern pairs. It
// is compared as one whole string, so any change to the dialog's filter text must be made here
// too.
const QString VCardFilter =
    QStringLiteral("vCard files (*.vcf;*.vcard)|*.vcf;*.vcard|All files(*.*)|*.*");

// Returns true only if the file opened and every byte was written. A short write counts as
// failure, so a QVERIFY around the call stops the case on a half-written fixture.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Gives an empty array when the file cannot be opened. A missing export then fails the content
// checks instead of stopping the run.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Wraps property lines, each already ending in CRLF, in a version 3.0 card. Callers join several
// results to build a file with many cards; for example, card("N:Kay\r\n") yields the BEGIN,
// VERSION, N and END lines.
QByteArray card(const QByteArray &lines)
{
    return "BEGIN:VCARD\r\nVERSION:3.0\r\n" + lines + "END:VCARD\r\n";
}

// The records of the table in the order they were added, each as its eight values.
QList<QStringList> tableRows(const QString &path)
{
    // Opens a separate connection on each call, so a check sees the file as committed and not what
    // the open form still holds in its edit buffer.
    FixtureConnection connection(path);
    QList<QStringList> rows;
    QSqlQuery query(connection.db());
    // Ordering by rowid keeps the order of insertion, which lets a case compare the rows against
    // before + added.
    query.exec(QStringLiteral("SELECT * FROM \"Database\" ORDER BY rowid"));
    while (query.next()) {
        QStringList row;
        // Reads only the first eight columns, by position, and turns each into text, so an empty
        // or NULL field compares equal to "".
        for (int i = 0; i < 8; ++i)
            row << query.value(i).toString();
        rows << row;
    }
    return rows;
}
} // namespace

// Each private slot is one test case that QtTest runs between init and cleanup; slots ending in
// _data supply the rows for the slot of the same name.
class TestVCardButtons : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void importAddsOneRecordPerCard_data();
    void importAddsOneRecordPerCard();
    void importSavesTheEditedRecordFirst();
    void importAddsAllOrNothing();
    void importOfAFileThatCannotBeRead();
    void cancelledDialogsDoNothing();
    void exportWritesEveryRecordInOrder();
    void exportOfAFileThatCannotBeWritten();
    void exportThenImportGivesTheSameRecords();
    void buttonsUnderTheRecordArea();

private:
    Form9 *openBook();
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // One folder for the whole run: cleanup empties and recreates it, so every case reuses the
    // same path.
    QTemporaryDir m_dir;
    QString m_book;
    // Optional, so cleanup can destroy the desk and init can build a new one on the same folder.
    std::optional<TestDesk> m_desk;
    // A QPointer becomes null if the window is deleted elsewhere, instead of dangling.
    QPointer<MDIForm1> m_main;
};

void TestVCardButtons::init()
{
    QVERIFY(m_dir.isValid());
    // The desk is built on the folder before the main window, because the window is constructed
    // from the desk's state.
    m_desk.emplace(m_dir.path());
    m_book = path(QStringLiteral("database.mdb"));
    m_main = new MDIForm1(m_desk->state);
    m_main->show();
}

void TestVCardButtons::cleanup()
{
    // The desk goes first, then the folder's contents. The folder is made again so the next case's
    // init and fixture files have a place to write.
    m_desk.reset();
    QDir(m_dir.path()).removeRecursively();
    QVERIFY(QDir().mkpath(m_dir.path()));
}

Form9 *TestVCardButtons::openBook()
{
    // processEvents lets the child window finish opening before it is looked up.
    m_main->OpenChildWindow(int(ChildWindowKind::Database));
    QCoreApplication::processEvents();
    // Returns null if the child is missing or is not a Form9; every caller stops on that through
    // QVERIFY(form).
    return qobject_cast<Form9 *>(m_main->childWindow(ChildWindowKind::Database));
}

// Each row gives the file bytes, the records expected after the fixture's two, and the exact text
// of the report box.
void TestVCardButtons::importAddsOneRecordPerCard_data()
{
    // The closing sentence of every report, whatever the counts.
    const QString keptLine = QStringLiteral("Of each card only the names, the address, city and "
                                            "zip code, one phone, one fax and one e-mail address "
                                            "are kept.");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<QStringList>>("added");
    QTest::addColumn<QString>("report");

    // N gives last name then first name, in columns 0 and 1, and TEL goes to column 5. A card with
    // only FN puts that name in column 0, and its EMAIL goes to column 7.
    QTest::newRow("two cards")
        << card("N:Young;Yan\r\nTEL:1\r\n") + card("FN:Zeta Ltd\r\nEMAIL:z@example.org\r\n")
        << QList<QStringList>{{"Young", "Yan", "", "", "", "1", "", ""},
                              {"Zeta Ltd", "", "", "", "", "", "", "z@example.org"}}
        << "Added 2 records to the address book.\nNo value had to be cut.\n" + keptLine;
    // A 25-letter last name keeps 20 letters, the 31-letter street keeps 30 and the 21-letter city
    // keeps 20, so three values were cut. The ADR fields are read as post box, extra, street,
    // city, region and zip, so "1" lands in the zip column.
    QTest::newRow("values cut to their boxes")
        << card("N:" + QByteArray(25, 'L') + ";Ann\r\nADR:;;" + QByteArray(31, 'S') + ";" +
                QByteArray(21, 'C') + ";;1;\r\n")
        << QList<QStringList>{{QString(20, 'L'), "Ann", QString(30, 'S'), QString(20, 'C'), "1", "",
                               "", ""}}
        << "Added 1 record to the address book.\n"
           "3 values were longer than their boxes take and were cut.\n" +
               keptLine;
    // The two cards without an N line are counted as skipped, not added. The 21-letter first name
    // is cut to 20, which gives the singular wording.
    QTest::newRow("one value cut, cards without a name skipped")
        << card("EMAIL:a@example.org\r\n") + card("N:Kay;" + QByteArray(21, 'F') + "\r\n") +
               card("TEL:2\r\n")
        << QList<QStringList>{{"Kay", QString(20, 'F'), "", "", "", "", "", ""}}
        << "Added 1 record to the address book.\n"
           "1 value was longer than its box takes and was cut.\n"
           "2 cards named nobody and were skipped.\n" +
               keptLine;
    // Input with no card in it adds nothing and raises no error; it only gives a report of zero.
    QTest::newRow("no cards") << QByteArray("not a vCard file") << QList<QStringList>()
                              << "Added 0 records to the address book.\nNo value had to be cut.\n" +
                                     keptLine;
}

void TestVCardButtons::importAddsOneRecordPerCard()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<QStringList>, added);
    QFETCH(QString, report);

    // Two existing records come first, so the comparison proves the cards are appended and the old
    // rows are left unchanged.
    QVERIFY(makeAddressBook(m_book, {"Adams", "Baker"}));
    const QList<QStringList> before = tableRows(m_book);
    QVERIFY(writeFile(path("cards.vcf"), file));
    Form9 *form = openBook();
    QVERIFY(form);
    // One file answer for the open dialog and one Ok for the report box.
    m_desk->dialogs.fileAnswers = {path("cards.vcf")};
    m_desk->dialogs.answers = {MessageResult::Ok};

    QTest::mouseClick(form->picTransfer->cmdImport, Qt::LeftButton);

    QCOMPARE(m_desk->dialogs.askedFiles.size(), 1);
    const FileDialogRequest asked = m_desk->dialogs.askedFiles.first();
    QCOMPARE(asked.kind, FileDialogKind::Open);
    QCOMPARE(asked.filter, VCardFilter);
    QCOMPARE(asked.flags, FileDialogFlags::FileMustExist);
    // The old rows must stay as they were, followed by the new ones in card order.
    QCOMPARE(tableRows(m_book), before + added);
    QCOMPARE(m_desk->dialogs.asked.size(), 1);
    const AskedBox box = m_desk->dialogs.asked.first();
    QCOMPARE(box.text, report);
    QCOMPARE(box.title, QString());
    QCOMPARE(box.icon, MessageIcon::Information);
    QCOMPARE(box.buttons, MessageButtons::Ok);
    // Opened afresh on its first record, the new ones in their places.
    QCOMPARE(form->datPrimaryRS->Caption(), QStringLiteral("Record: 1"));
    QCOMPARE(form->txtFields[0]->text(), QStringLiteral("Adams"));
    // The busy pointer must be back to normal once the import's report has been answered.
    QVERIFY(!BusyPointer::isBusy());
}

void TestVCardButtons::importSavesTheEditedRecordFirst()
{
    QVERIFY(makeAddressBook(m_book, TwelveNames));
    QVERIFY(writeFile(path("cards.vcf"), card("N:Young;Yan\r\n")));
    Form9 *form = openBook();
    QVERIFY(form);
    // The typed text leaves an unsaved edit in the city box of the current record; the import must
    // write it before adding the cards.
    QTest::keyClicks(form->txtFields[3], QStringLiteral(" North"));
    m_desk->dialogs.fileAnswers = {path("cards.vcf")};
    m_desk->dialogs.answers = {MessageResult::Ok};

    QTest::mouseClick(form->picTransfer->cmdImport, Qt::LeftButton);

    const QStringList cities = FixtureConnection(m_book).column(QStringLiteral("City"));
    // Twelve fixture rows plus the one imported card.
    QCOMPARE(cities.size(), 13);
    QVERIFY(cities.contains(QStringLiteral("City of Adams North")));
}

// A card the database refuses undoes the cards added before it.
void TestVCardButtons::importAddsAllOrNothing()
{
    QVERIFY(makeAddressBook(m_book, {"Adams"}));
    // The trigger aborts any insert whose last name is Refused, so the second of the three cards
    // fails.
    QVERIFY(FixtureConnection(m_book).exec(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON \"Database\" WHEN "
                       "NEW.\"Last Name\" = 'Refused' BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    QVERIFY(writeFile(path("cards.vcf"),
                      card("N:First\r\n") + card("N:Refused\r\n") + card("N:Third\r\n")));
    Form9 *form = openBook();
    QVERIFY(form);
    m_desk->dialogs.fileAnswers = {path("cards.vcf")};
    m_desk->dialogs.answers = {MessageResult::Ok};

    QTest::mouseClick(form->picTransfer->cmdImport, Qt::LeftButton);

    // Only Adams remains: First, inserted before the failure, was undone, and Third was never
    // added.
    QCOMPARE(FixtureConnection(m_book).column(QStringLiteral("Last Name")), QStringList{"Adams"});
    QCOMPARE(m_desk->dialogs.asked.size(), 1);
    const QString text = m_desk->dialogs.asked.first().text;
    // The report must begin with the window's data-error prefix and carry the database's own
    // message.
    QVERIFY2(text.startsWith(QStringLiteral("Data error event hit err:")) &&
                 text.contains(QStringLiteral("refused")),
             qPrintable(text));
    // The form still shows the first record afterwards.
    QCOMPARE(form->txtFields[0]->text(), QStringLiteral("Adams"));
    QVERIFY(!BusyPointer::isBusy());
}

void TestVCardButtons::importOfAFileThatCannotBeRead()
{
    QVERIFY(makeAddressBook(m_book, {"Adams"}));
    Form9 *form = openBook();
    QVERIFY(form);
    // The file was never written, so the import cannot open it.
    m_desk->dialogs.fileAnswers = {path("missing.vcf")};
    m_desk->dialogs.answers = {MessageResult::Ok};

    QTest::mouseClick(form->picTransfer->cmdImport, Qt::LeftButton);

    QCOMPARE(m_desk->dialogs.asked.size(), 1);
    // The failed read gives one critical box with an error title, and the table is left as it was.
    QCOMPARE(m_desk->dialogs.asked.first().title, QStringLiteral("Error 53"));
    QCOMPARE(m_desk->dialogs.asked.first().icon, MessageIcon::Critical);
    QCOMPARE(FixtureConnection(m_book).column(QStringLiteral("Last Name")), QStringList{"Adams"});
    QVERIFY(!BusyPointer::isBusy());
}

void TestVCardButtons::cancelledDialogsDoNothing()
{
    QVERIFY(makeAddressBook(m_book, {"Adams"}));
    Form9 *form = openBook();
    QVERIFY(form);
    QTest::keyClicks(form->txtFields[3], QStringLiteral(" North"));
    // std::nullopt answers a file dialog as cancelled; there is one for each button.
    m_desk->dialogs.fileAnswers = {std::nullopt, std::nullopt};

    QTest::mouseClick(form->picTransfer->cmdImport, Qt::LeftButton);
    QTest::mouseClick(form->picTransfer->cmdExport, Qt::LeftButton);

    // Both dialogs were shown, but no message followed. The pending city edit was not saved, and
    // no file was created.
    QCOMPARE(m_desk->dialogs.askedFiles.size(), 2);
    QVERIFY(m_desk->dialogs.asked.isEmpty());
    QCOMPARE(FixtureConnection(m_book).column(QStringLiteral("City")),
             QStringList{"City of Adams"});
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), (QStringList{"database.mdb"}));
}

void TestVCardButtons::exportWritesEveryRecordInOrder()
{
    QVERIFY(makeAddressBook(m_book, TwelveNames));
    // A file already stands at the chosen path, so the export has to replace it.
    QVERIFY(writeFile(path("out.vcf"), "an older file"));
    Form9 *form = openBook();
    QVERIFY(form);
    // The edited record is saved first and goes out as it now stands.
    QTest::keyClicks(form->txtFields[3], QStringLiteral(" North"));
    m_desk->dialogs.fileAnswers = {path("out.vcf")};

    QTest::mouseClick(form->picTransfer->cmdExport, Qt::LeftButton);

    QCOMPARE(m_desk->dialogs.askedFiles.size(), 1);
    const FileDialogRequest asked = m_desk->dialogs.askedFiles.first();
    QCOMPARE(asked.kind, FileDialogKind::Save);
    QCOMPARE(asked.filter, VCardFilter);
    // The dialog asks before it replaces a file that is there.
    QCOMPARE(asked.flags, FileDialogFlags::OverwritePrompt);
    QVERIFY(m_desk->dialogs.asked.isEmpty());
    const QByteArray written = readFile(path("out.vcf"));
    // The export writes version 4.0 cards, while the import fixtures here use 3.0.
    QVERIFY(written.startsWith("BEGIN:VCARD\r\nVERSION:4.0\r\n"));
    // The written file is read back with the same VCard reader; record[0] is the last name.
    const VCard::Reading reading = VCard::read(written);
    QStringList lastNames;
    for (const AddressRecord &record : reading.records)
        lastNames << record[0];
    QCOMPARE(lastNames, (QStringList{"Adams", "Baker", "Clark", "Dalton", "de Vries", "Evans",
                                     "Fisher", "Garcia", "Hughes", "Irwin", "Jones", "King"}));
    // The city edited before the export went out with its new text.
    QCOMPARE(reading.records.first()[3], QStringLiteral("City of Adams North"));
    // Hidden files are listed too, so a leftover temporary file next to the export would make the
    // case fail.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"database.mdb", "out.vcf"}));
    QVERIFY(!BusyPointer::isBusy());

    // The next dialog offers the file chosen last.
    m_desk->dialogs.fileAnswers = {std::nullopt};
    QTest::mouseClick(form->picTransfer->cmdImport, Qt::LeftButton);
    QCOMPARE(m_desk->dialogs.askedFiles.last().fileName, path("out.vcf"));
}

void TestVCardButtons::exportOfAFileThatCannotBeWritten()
{
    QVERIFY(makeAddressBook(m_book, {"Adams"}));
    Form9 *form = openBook();
    QVERIFY(form);
    // The folder does not exist, so the file cannot be created.
    m_desk->dialogs.fileAnswers = {path("no folder/out.vcf")};
    m_desk->dialogs.answers = {MessageResult::Ok};

    QTest::mouseClick(form->picTransfer->cmdExport, Qt::LeftButton);

    QCOMPARE(m_desk->dialogs.asked.size(), 1);
    // The failed write gives one critical box with an error title.
    QCOMPARE(m_desk->dialogs.asked.first().title, QStringLiteral("Error 76"));
    QCOMPARE(m_desk->dialogs.asked.first().icon, MessageIcon::Critical);
    QVERIFY(!BusyPointer::isBusy());
}

void TestVCardButtons::exportThenImportGivesTheSameRecords()
{
    QVERIFY(makeAddressBook(m_book, {}));
    // These records cover a semicolon and a comma inside values, non-ASCII letters, an all-empty
    // record, and each field at the longest length this case expects to keep whole.
    const QList<QStringList> records = {
        {"O'Neill; Sr.", "Brian", "1, Mill Lane", "Leeds", "LS1 4AP", "0113 496", "0113 497",
         "b@example.org"},
        {"Müller", "Jürgen", "Straße 1", "Köln", "50667", "", "", ""},
        {"", "", "", "", "", "", "", ""},
        {QString(20, 'L'), QString(20, 'F'), QString(30, 'A'), QString(20, 'C'), QString(15, 'Z'),
         QString(30, 'P'), QString(30, 'X'), QString(40, 'E')},
    };
    // The input is produced by VCard::write, so the import reads the writer's own output.
    QVERIFY(writeFile(path("in.vcf"), [&] {
        QList<AddressRecord> cards;
        for (const QStringList &values : records) {
            AddressRecord &record = cards.emplace_back();
            // Copies the eight strings into the record's slots, by position.
            std::copy(values.begin(), values.end(), record.begin());
        }
        return VCard::write(cards);
    }()));
    Form9 *form = openBook();
    QVERIFY(form);
    // in.vcf answers the import dialog and out.vcf the export dialog. The single Ok is for the
    // first import's report; a successful export asks no box, which the final count of two
    // confirms.
    m_desk->dialogs.fileAnswers = {path("in.vcf"), path("out.vcf")};
    m_desk->dialogs.answers = {MessageResult::Ok};
    QTest::mouseClick(form->picTransfer->cmdImport, Qt::LeftButton);
    QCOMPARE(tableRows(m_book), records);

    QTest::mouseClick(form->picTransfer->cmdExport, Qt::LeftButton);
    // Empties the table through a separate connection. Refresh then makes the form drop the
    // records it still held before the second import.
    QVERIFY(FixtureConnection(m_book).exec(QStringLiteral("DELETE FROM \"Database\"")));
    form->datPrimaryRS->Refresh();
    m_desk->dialogs.fileAnswers = {path("out.vcf")};
    m_desk->dialogs.answers = {MessageResult::Ok};
    QTest::mouseClick(form->picTransfer->cmdImport, Qt::LeftButton);
    // The window's order: the nameless record, then by last name.
    QCOMPARE(tableRows(m_book),
             (QList<QStringList>{records[2], records[3], records[1], records[0]}));
    // Two boxes in all: the reports of the two imports.
    QCOMPARE(m_desk->dialogs.asked.size(), 2);
}

// The two buttons stand in a bar of their own under the navigation control, after the
// window's own buttons and the navigation control in the tab order, each with its access key.
void TestVCardButtons::buttonsUnderTheRecordArea()
{
    QVERIFY(makeAddressBook(m_book, {"Adams"}));
    Form9 *form = openBook();
    QVERIFY(form);
    // The layout is given in twips and converted; the button bar runs across the window's full
    // 5550-twip width, 300 twips tall.
    QCOMPARE(form->widget()->size(), Twips::toPixels(5550, 3660));
    QCOMPARE(form->picTransfer->geometry(), Twips::toPixels(0, 3330, 5550, 300));
    QCOMPARE(form->picTransfer->cmdImport->geometry(), Twips::toPixels(341, 0, 1291, 300));
    QCOMPARE(form->picTransfer->cmdExport->geometry(), Twips::toPixels(1973, 0, 1291, 300));
    // Walks the focus chain from the navigation control's child named datLast, skipping widgets
    // that take no tab focus; the first one that does must be the import button.
    QWidget *next = form->datPrimaryRS->findChild<QWidget *>(QStringLiteral("datLast"));
    do
        next = next->nextInFocusChain();
    while (!(next->focusPolicy() & Qt::TabFocus));
    QCOMPARE(next, form->picTransfer->cmdImport);
    QCOMPARE(form->picTransfer->cmdImport->nextInFocusChain(), form->picTransfer->cmdExport);
    const auto name = [](QWidget *widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    QCOMPARE(name(form->picTransfer->cmdImport), QStringLiteral("Import..."));
    QCOMPARE(name(form->picTransfer->cmdExport), QStringLiteral("Export..."));

    // The main window is made active so the Alt key presses below reach the buttons' access keys.
    QApplication::setActiveWindow(m_main);
    // Both answers cancel, so each access key opens a dialog that returns at once.
    m_desk->dialogs.fileAnswers = {std::nullopt, std::nullopt};
    for (const auto &[key, button] : {std::pair{Qt::Key_I, form->picTransfer->cmdImport},
                                      std::pair{Qt::Key_X, form->picTransfer->cmdExport}}) {
        QSignalSpy pressed(button, &QPushButton::clicked);
        QTest::keyClick(form->txtFields[0], key, Qt::AltModifier);
        QTRY_COMPARE(pressed.count(), 1);
    }
    // Two file requests show that each key press ran the button's action, not just emitted the
    // signal.
    QCOMPARE(m_desk->dialogs.askedFiles.size(), 2);
}

// QTEST_MAIN creates the QApplication that the widgets need.
QTEST_MAIN(TestVCardButtons)
#include "tst_vcardbuttons.moc"
