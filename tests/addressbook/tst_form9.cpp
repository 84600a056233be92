/*
 * Tests the address-book window as the main window opens it. Each case writes a fresh book file,
 * opens the window through the main window's child-window call, and checks the eight boxes, the
 * record caption, the busy pointer, the stored rows and the message boxes asked for. Message boxes
 * are answered from a queued list in RecordingDialogs, and exit requests are counted by
 * RecordingExit, so a case can go on checking after the main window has agreed to exit. The desk
 * state given to the main window is a member that init() re-creates, with its data file placed in
 * the case's temporary folder. cleanup() also asserts that no "addressbook-" database connection
 * is left.
 */
#include "addressbook/addresstable.h"
#include "addressbook/datacontrol.h"
#include "addressbook/form9.h"
#include "addressfixture.h"
#include "app/mdiform1.h"
#include "state/deskstate.h"
#include "support/recordingdialogs.h"
#include "support/recordingexit.h"
#include "support/windows.h"
#include "ui/busypointer.h"
#include "ui/twips.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
// Data error boxes begin with this text, and the reason follows right after the colon with no
// space, as unopenableFile checks.
const QString DataErrorPrefix = QStringLiteral("Data error event hit err:");

// Collects box texts in txtFields order: Last Name, First Name, Adress, City, Zip Code, Phone,
// Fax, E-mail, as captioned in layoutAndTabOrder.
QStringList boxTexts(const Form9 *form)
{
    QStringList texts;
    for (const QLineEdit *box : form->txtFields)
        texts << box->text();
    return texts;
}

// Counts connections whose names contain "addressbook-". FixtureConnection names are "fixture-"
// followed by a UUID, so the fixture's own connections are not counted.
int addressConnections()
{
    return int(QSqlDatabase::connectionNames().filter(QStringLiteral("addressbook-")).size());
}
} // namespace

class TestForm9 : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opening_data();
    void opening();
    void lastOfTwelve();
    void deleteShowsWhatFollows_data();
    void deleteShowsWhatFollows();
    void addThenUpdate();
    void updateWithoutEditsStaysPut();
    void updateWithNoRecordAddsTheTypedOne_data();
    void updateWithNoRecordAddsTheTypedOne();
    void boxLimits_data();
    void boxLimits();
    void unopenableFile_data();
    void unopenableFile();
    void closingStoresPlacement_data();
    void closingStoresPlacement();
    void exitSavesTheEditLeftInTheWindow_data();
    void exitSavesTheEditLeftInTheWindow();
    void exitTellsWhenTheEditCannotBeSaved();
    void layoutAndTabOrder();
    void accessKeysPressTheButtons();
    void accessibleNames();

private:
    // The case's own desk, set up afresh by init().
    DeskState m_state;
    Form9 *openBook();
    void click(Form9 *form, const char *navigationButton);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    // A QPointer reads null once the main window is destroyed, so cleanup's delete does no harm if
    // a case already ended the window.
    QPointer<MDIForm1> m_main;
    RecordingDialogs *m_dialogs = nullptr;
    RecordingExit *m_exit = nullptr;
};

// The desk state is reset before the main window is built on it, so DatabaseOpen and
// DatabasePlacement cannot carry over from an earlier case.
void TestForm9::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_state = DeskState{};
    m_state.DataFilePath = m_dir->filePath(QStringLiteral("data.hrl"));
    m_path = m_dir->filePath(QStringLiteral("database.mdb"));
    m_dialogs = new RecordingDialogs;
    m_exit = new RecordingExit;
    m_main = new MDIForm1(m_state);
    m_main->show();
}

// Top-level windows a case left behind are removed after the main window, and the recorders go
// last. The connection count is checked only once every window that might hold a connection is
// gone.
void TestForm9::cleanup()
{
    delete m_main;
    deleteTopLevelWindows();
    delete m_exit;
    delete m_dialogs;
    BusyPointer::set(false);
    QCOMPARE(addressConnections(), 0);
}

// Opens the address book as the View menu does, and lets it open its file.
Form9 *TestForm9::openBook()
{
    // The pointer is cleared first, so finding it busy right after OpenChildWindow shows that
    // opening set it. The file is loaded while processEvents runs, after which callers expect the
    // pointer to be normal again.
    BusyPointer::set(false);
    m_main->OpenChildWindow(int(ChildWindowKind::Database));
    auto *form = qobject_cast<Form9 *>(m_main->childWindow(ChildWindowKind::Database));
    // QTest::qFail is used because QVERIFY's bare return cannot leave a function that returns a
    // pointer. The case is still marked failed.
    if (form && !BusyPointer::isBusy())
        QTest::qFail("the pointer was not busy while the address book opened", __FILE__, __LINE__);
    QCoreApplication::processEvents();
    return form;
}

// The navigation buttons are children of the data control datPrimaryRS and are found by object
// name.
void TestForm9::click(Form9 *form, const char *navigationButton)
{
    QTest::mouseClick(form->datPrimaryRS->findChild<QToolButton *>(QLatin1String(navigationButton)),
                      Qt::LeftButton);
}

// With twelve records the first one shown is Adams, inserted fourth, so its first name is "First
// 3" and its city "City of Adams". The Adress box and the last four stay empty because the fixture
// fills only three columns. An empty table shows eight empty boxes and "No record".
void TestForm9::opening_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("caption");
    QTest::newRow("twelve records")
        << TwelveNames << QStringList{"Adams", "First 3", "", "City of Adams", "", "", "", ""}
        << "Record: 1";
    QTest::newRow("empty table") << QStringList{} << QStringList(8, QString()) << "No record";
}

// Besides the boxes, opening must mark the book open in the desk state, give focus to the first
// box and ask no question.
void TestForm9::opening()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, shown);
    QFETCH(QString, caption);
    QVERIFY(makeAddressBook(m_path, names));
    Form9 *form = openBook();
    QVERIFY(form);
    QCOMPARE(boxTexts(form), shown);
    QCOMPARE(form->datPrimaryRS->Caption(), caption);
    QVERIFY(!BusyPointer::isBusy());
    QVERIFY(m_state.DatabaseOpen);
    QCOMPARE(form->focusWidget(), form->txtFields[0]);
    QVERIFY(m_dialogs->asked.isEmpty());
}

// King is twelfth in the window's order and Jones eleventh, so the caption counts positions in the
// sorted order, not in insertion order.
void TestForm9::lastOfTwelve()
{
    QVERIFY(makeAddressBook(m_path, TwelveNames));
    Form9 *form = openBook();
    QVERIFY(form);
    click(form, "datLast");
    QCOMPARE(form->txtFields[0]->text(), QStringLiteral("King"));
    QCOMPARE(form->datPrimaryRS->Caption(), QStringLiteral("Record: 12"));
    click(form, "datPrevious");
    QCOMPARE(form->txtFields[0]->text(), QStringLiteral("Jones"));
    QCOMPARE(form->datPrimaryRS->Caption(), QStringLiteral("Record: 11"));
    QVERIFY(!BusyPointer::isBusy());
}

// Five datNext clicks from Adams reach Evans at position 6, and deleting it shows Fisher, who
// takes position 6. From the last record, King at 12, deletion shows Jones at 11. Deleting the
// only record leaves "No record" and empty boxes.
void TestForm9::deleteShowsWhatFollows_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("caption");
    QTest::newRow("in the middle") << TwelveNames << QStringList(5, "datNext") << "Fisher"
                                   << "Record: 6";
    QTest::newRow("the last") << TwelveNames << QStringList{"datLast"} << "Jones"
                              << "Record: 11";
    QTest::newRow("the only one") << QStringList{"Alone"} << QStringList{} << ""
                                  << "No record";
}

void TestForm9::deleteShowsWhatFollows()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, buttons);
    QFETCH(QString, shown);
    QFETCH(QString, caption);
    QVERIFY(makeAddressBook(m_path, names));
    Form9 *form = openBook();
    QVERIFY(form);
    for (const QString &button : buttons)
        click(form, qPrintable(button));
    // The shown last name is taken before Delete, so the file can then be checked to hold one row
    // fewer and no longer contain that name.
    const QString deleted = form->txtFields[0]->text();

    QTest::mouseClick(form->cmdDelete, Qt::LeftButton);
    QCOMPARE(form->txtFields[0]->text(), shown);
    QCOMPARE(form->datPrimaryRS->Caption(), caption);
    if (shown.isEmpty())
        QCOMPARE(boxTexts(form), QStringList(8, QString()));
    QVERIFY(!BusyPointer::isBusy());
    QVERIFY(m_dialogs->asked.isEmpty());
    const QStringList left = FixtureConnection(m_path).column(QStringLiteral("Last Name"));
    QCOMPARE(left.size(), names.size() - 1);
    QVERIFY(!left.contains(deleted));

    // Deleting again where there is nothing left reports nothing either.
    if (shown.isEmpty()) {
        QTest::mouseClick(form->cmdDelete, Qt::LeftButton);
        QVERIFY(m_dialogs->asked.isEmpty());
        QVERIFY(!BusyPointer::isBusy());
    }
}

// Add, clicked on Baker with focus in the E-mail box, clears all eight boxes, moves focus to the
// first box and numbers the new record 13, one past the twelve. Its city is read from the last row
// because rows come back in rowid order and the new row was inserted last.
void TestForm9::addThenUpdate()
{
    QVERIFY(makeAddressBook(m_path, TwelveNames));
    Form9 *form = openBook();
    QVERIFY(form);
    click(form, "datNext");
    form->txtFields[7]->setFocus();

    QTest::mouseClick(form->cmdAdd, Qt::LeftButton);
    QCOMPARE(boxTexts(form), QStringList(8, QString()));
    QCOMPARE(form->focusWidget(), form->txtFields[0]);
    QCOMPARE(form->datPrimaryRS->Caption(), QStringLiteral("Record: 13"));
    QVERIFY(!BusyPointer::isBusy());

    QTest::keyClicks(form->txtFields[0], QStringLiteral("Aaron"));
    QTest::keyClicks(form->txtFields[3], QStringLiteral("Leeds"));
    QTest::mouseClick(form->cmdUpdate, Qt::LeftButton);
    QCOMPARE(form->txtFields[0]->text(), QStringLiteral("Aaron"));
    QCOMPARE(form->txtFields[3]->text(), QStringLiteral("Leeds"));
    QCOMPARE(form->datPrimaryRS->Caption(), QStringLiteral("Record: 13"));
    QVERIFY(!BusyPointer::isBusy());
    FixtureConnection check(m_path);
    QCOMPARE(check.column(QStringLiteral("Last Name")).size(), 13);
    QCOMPARE(check.column(QStringLiteral("City")).last(), QStringLiteral("Leeds"));

    // A record that moved is stored where it now belongs; opened afresh, Aaron comes first.
    QTest::keyClicks(form->txtFields[1], QStringLiteral("Hank"));
    // This second Update must change that same row: the last row's First Name becomes Hank while
    // the row count stays 13.
    QTest::mouseClick(form->cmdUpdate, Qt::LeftButton);
    QCOMPARE(check.column(QStringLiteral("First Name")).last(), QStringLiteral("Hank"));
    QCOMPARE(check.column(QStringLiteral("Last Name")).size(), 13);
    QTest::mouseClick(form->cmdClose, Qt::LeftButton);
    // On reopening, Aaron sorts before Adams, so the added record shows first.
    form = openBook();
    QVERIFY(form);
    QCOMPARE(form->txtFields[0]->text(), QStringLiteral("Aaron"));
    QVERIFY(m_dialogs->asked.isEmpty());
}

// The first Update writes the city edit on Adams. The second Update, on Baker with nothing
// changed, must leave Baker shown at position 2.
void TestForm9::updateWithoutEditsStaysPut()
{
    QVERIFY(makeAddressBook(m_path, TwelveNames));
    Form9 *form = openBook();
    QVERIFY(form);
    QTest::keyClicks(form->txtFields[3], QStringLiteral(" North"));
    QTest::mouseClick(form->cmdUpdate, Qt::LeftButton);
    click(form, "datNext");
    QTest::mouseClick(form->cmdUpdate, Qt::LeftButton);
    QCOMPARE(form->txtFields[0]->text(), QStringLiteral("Baker"));
    QCOMPARE(form->datPrimaryRS->Caption(), QStringLiteral("Record: 2"));
    QVERIFY(!BusyPointer::isBusy());
    QVERIFY(FixtureConnection(m_path)
                .column(QStringLiteral("City"))
                .contains(QStringLiteral("City of Adams North")));
    QVERIFY(m_dialogs->asked.isEmpty());
}

// What is typed where no record stands is not dropped: Update adds it as Add then Update
// would.
void TestForm9::updateWithNoRecordAddsTheTypedOne_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::newRow("empty book") << QStringList{};
    QTest::newRow("only record deleted") << QStringList{"Alone"};
}

// In the "only record deleted" row, Alone is deleted first, so both rows start from "No record".
// After Update, the book holds Ann alone, shown as record 1; deleting her and updating with empty
// boxes must then write nothing.
void TestForm9::updateWithNoRecordAddsTheTypedOne()
{
    QFETCH(QStringList, names);
    QVERIFY(makeAddressBook(m_path, names));
    Form9 *form = openBook();
    QVERIFY(form);
    if (!names.isEmpty())
        QTest::mouseClick(form->cmdDelete, Qt::LeftButton);
    QCOMPARE(form->datPrimaryRS->Caption(), QStringLiteral("No record"));

    QTest::keyClicks(form->txtFields[0], QStringLiteral("Ann"));
    QTest::keyClicks(form->txtFields[3], QStringLiteral("Leeds"));
    QTest::mouseClick(form->cmdUpdate, Qt::LeftButton);
    FixtureConnection check(m_path);
    QCOMPARE(check.column(QStringLiteral("Last Name")), QStringList{"Ann"});
    QCOMPARE(check.column(QStringLiteral("City")), QStringList{"Leeds"});
    QCOMPARE(form->txtFields[0]->text(), QStringLiteral("Ann"));
    QCOMPARE(form->datPrimaryRS->Caption(), QStringLiteral("Record: 1"));
    QVERIFY(!BusyPointer::isBusy());
    QVERIFY(m_dialogs->asked.isEmpty());

    // Nothing typed, nothing added.
    QTest::mouseClick(form->cmdDelete, Qt::LeftButton);
    QTest::mouseClick(form->cmdUpdate, Qt::LeftButton);
    QVERIFY(check.column(QStringLiteral("Last Name")).isEmpty());
    QCOMPARE(form->datPrimaryRS->Caption(), QStringLiteral("No record"));
}

// The limits follow the column order of AddressTable::Columns, which also names each row; there
// are eight entries, one per box.
void TestForm9::boxLimits_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("limit");
    const QList<int> limits = {20, 20, 30, 20, 15, 30, 30, 40};
    for (int i = 0; i < limits.size(); ++i)
        QTest::addRow("%s", AddressTable::Columns.at(i).name) << i << limits.at(i);
}

// Fifty characters are typed into one box of a new record, and the box must keep exactly its
// limit, for example 15 for the fifth box.
void TestForm9::boxLimits()
{
    QFETCH(int, box);
    QFETCH(int, limit);
    QVERIFY(makeAddressBook(m_path, {}));
    Form9 *form = openBook();
    QVERIFY(form);
    QTest::mouseClick(form->cmdAdd, Qt::LeftButton);
    QTest::keyClicks(form->txtFields[box], QString(50, QLatin1Char('w')));
    QCOMPARE(form->txtFields[box]->text(), QString(limit, QLatin1Char('w')));
}

// "missing" leaves no file at all, the second row writes plain text that is not a database, and
// the view row is built by makeViewedAddressBook.
void TestForm9::unopenableFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not a database") << QByteArray("Names and addresses\r\nBaker, 12 Mill Lane\r\n");
    // "view" stands for a book whose "Database" is a view of a table of twelve records.
    QTest::newRow("a view") << QByteArray("view");
}

// Each of the three files gives one message box at open, with the window still shown, eight empty
// boxes and a caption of one space. Two Ok answers are queued: one for the open failure and one
// for the Add click later.
void TestForm9::unopenableFile()
{
    QFETCH(QByteArray, content);
    if (content == "view") {
        QVERIFY(makeViewedAddressBook(m_path));
    } else if (!content.isEmpty()) {
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    m_dialogs->answers = {MessageResult::Ok, MessageResult::Ok};
    Form9 *form = openBook();
    QVERIFY(form);
    QCOMPARE(m_dialogs->asked.size(), 1);
    const AskedBox box = m_dialogs->asked.at(0);
    QVERIFY2(box.text.startsWith(DataErrorPrefix), qPrintable(box.text));
    // The text must be longer than the prefix by more than one character, and the character right
    // after the colon must not be a space, so the reason follows the prefix directly.
    QVERIFY2(box.text.size() > DataErrorPrefix.size() + 1 &&
                 !box.text.at(DataErrorPrefix.size()).isSpace(),
             qPrintable(box.text));
    QCOMPARE(box.title, QStringLiteral("Horalune"));
    QCOMPARE(box.icon, MessageIcon::None);
    QCOMPARE(box.buttons, MessageButtons::Ok);
    QVERIFY(form->isVisible());
    QCOMPARE(boxTexts(form), QStringList(8, QString()));
    QCOMPARE(form->datPrimaryRS->Caption(), QStringLiteral(" "));
    QVERIFY(!BusyPointer::isBusy());

    // Of the four actions only Add shows a box. Delete, Update and datNext add none, so the count
    // stays at 2.
    QTest::mouseClick(form->cmdAdd, Qt::LeftButton);
    QCOMPARE(m_dialogs->asked.size(), 2);
    QCOMPARE(m_dialogs->asked.at(1).text, DataErrorPrefix + "There is no open record set.");
    QTest::mouseClick(form->cmdDelete, Qt::LeftButton);
    QTest::mouseClick(form->cmdUpdate, Qt::LeftButton);
    click(form, "datNext");
    QCOMPARE(m_dialogs->asked.size(), 2);
    QVERIFY(!BusyPointer::isBusy());
    QVERIFY(form->isVisible());
    // A missing file stays missing, because failing to open it does not create it; a file that
    // existed is left in place.
    QCOMPARE(QFile::exists(m_path), !content.isEmpty());
}

// Baker is record 1 and Clark record 2. A phone typed on Baker gives {"555 0100", ""}, while
// adding Evans puts the phone on a new third row.
void TestForm9::exitSavesTheEditLeftInTheWindow_data()
{
    QTest::addColumn<bool>("newRecord");
    QTest::addColumn<QStringList>("phones");
    QTest::newRow("changed record") << false << QStringList{"555 0100", ""};
    QTest::newRow("new record") << true << QStringList{"", "", "555 0100"};
}

// The confirmed exit ends the process without closing the window, which would have saved it.
void TestForm9::exitSavesTheEditLeftInTheWindow()
{
    QFETCH(bool, newRecord);
    QFETCH(QStringList, phones);
    QVERIFY(makeAddressBook(m_path, {QStringLiteral("Baker"), QStringLiteral("Clark")}));
    Form9 *form = openBook();
    QVERIFY(form);
    if (newRecord) {
        QTest::mouseClick(form->cmdAdd, Qt::LeftButton);
        QTest::keyClicks(form->txtFields[0], QStringLiteral("Evans"));
    }
    QTest::keyClicks(form->txtFields[5], QStringLiteral("555 0100"));

    // The one queued Ok answers the only box asked. The window itself is never closed, yet the
    // typed phone must still reach the book, and the desk file must be written.
    m_dialogs->answers = {MessageResult::Ok};
    QVERIFY(m_main->close());
    QCOMPARE(m_exit->requests, 1);
    QCOMPARE(m_dialogs->asked.size(), 1);
    QCOMPARE(FixtureConnection(m_path).column(QStringLiteral("Phone")), phones);
    QVERIFY(QFile::exists(m_state.DataFilePath));
}

// A trigger that aborts each UPDATE on "Database" makes saving the changed record fail with the
// trigger's message, which the window must quote. Only updates are refused, since the trigger
// fires on UPDATE alone.
void TestForm9::exitTellsWhenTheEditCannotBeSaved()
{
    QVERIFY(makeAddressBook(m_path, {QStringLiteral("Baker")}));
    QVERIFY(FixtureConnection(m_path).exec(
        QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON \"Database\" "
                       "BEGIN SELECT RAISE(ABORT, 'the book takes no changes'); END")));
    Form9 *form = openBook();
    QVERIFY(form);
    QTest::keyClicks(form->txtFields[5], QStringLiteral("555 0100"));

    // Staying keeps the edit in the window, and nothing is written.
    m_dialogs->answers = {MessageResult::Ok, MessageResult::Ok, MessageResult::Cancel};
    // Three boxes come up: the first, not examined here, is answered Ok; the second says why the
    // save failed; the third asks whether to exit anyway. Cancel on the third keeps the
    // application open, so close returns false, no exit is requested and no desk file is written.
    QVERIFY(!m_main->close());
    QCOMPARE(m_exit->requests, 0);
    QCOMPARE(m_dialogs->asked.size(), 3);
    const AskedBox why = m_dialogs->asked.at(1);
    QVERIFY2(why.text.startsWith(
                 QStringLiteral("The address book could not save the record you changed: ")) &&
                 why.text.contains(QStringLiteral("the book takes no changes")),
             qPrintable(why.text));
    QCOMPARE(why.icon, MessageIcon::Critical);
    QCOMPARE(why.buttons, MessageButtons::Ok);
    const AskedBox question = m_dialogs->asked.at(2);
    QCOMPARE(question.text,
             QStringLiteral("Exit anyway? The change to the address book record will be lost."));
    QCOMPARE(question.icon, MessageIcon::Exclamation);
    QCOMPARE(question.buttons, MessageButtons::OkCancel);
    QVERIFY(!QFile::exists(m_state.DataFilePath));
    QVERIFY(!BusyPointer::isBusy());
    QCOMPARE(form->txtFields[5]->text(), QStringLiteral("555 0100"));

    // Exiting anyway writes the desk all the same.
    m_dialogs->answers = {MessageResult::Ok, MessageResult::Ok, MessageResult::Ok};
    // With Ok on the third box the exit goes ahead and writes the desk file, while the trigger
    // still keeps the phone out of the book.
    QVERIFY(m_main->close());
    QCOMPARE(m_exit->requests, 1);
    QVERIFY(QFile::exists(m_state.DataFilePath));
    QCOMPARE(FixtureConnection(m_path).column(QStringLiteral("Phone")), QStringList{""});
}

// The window is closed by its Close button, by closing it directly, or through the main window's
// File > Close handler.
void TestForm9::closingStoresPlacement_data()
{
    QTest::addColumn<QString>("by");
    QTest::newRow("Close button") << "cmdClose";
    QTest::newRow("close box") << "close box";
    QTest::newRow("File > Close") << "menu";
}

// The window moved to (45, 30) pixels must be stored as Left 675 and Top 450 twips, fifteen twips
// per pixel in this expectation. The pointer is set busy before closing, so closing must clear it.
void TestForm9::closingStoresPlacement()
{
    QFETCH(QString, by);
    QVERIFY(makeAddressBook(m_path, TwelveNames));
    QPointer<Form9> form = openBook();
    QVERIFY(form);
    click(form, "datNext");
    form->move(45, 30);
    // Closing moves away from the edited record, which writes it.
    QTest::keyClicks(form->txtFields[3], QStringLiteral(" Town"));
    BusyPointer::set(true);
    if (by == "cmdClose")
        QTest::mouseClick(form->cmdClose, Qt::LeftButton);
    else if (by == "close box")
        form->close();
    else
        m_main->mnuClose_Click();

    QVERIFY(!m_state.DatabaseOpen);
    QCOMPARE(m_state.DatabasePlacement.Top.fileText(), QStringLiteral("450"));
    QCOMPARE(int(m_state.DatabasePlacement.Left), 675);
    QVERIFY(!BusyPointer::isBusy());
    QCOMPARE(addressConnections(), 0);
    QVERIFY(FixtureConnection(m_path)
                .column(QStringLiteral("City"))
                .contains(QStringLiteral("City of Baker Town")));
    // The window may be destroyed later from the event loop, so QTRY_VERIFY keeps processing
    // events until the QPointer reads null.
    QTRY_VERIFY(!form);

    // Reopening must restore the stored position, start again at Adams as record 1 and hold
    // exactly one address-book connection.
    Form9 *again = openBook();
    QVERIFY(again);
    QVERIFY(m_state.DatabaseOpen);
    QCOMPARE(again->pos(), QPoint(45, 30));
    QCOMPARE(again->datPrimaryRS->Caption(), QStringLiteral("Record: 1"));
    QCOMPARE(again->txtFields[0]->text(), QStringLiteral("Adams"));
    QCOMPARE(addressConnections(), 1);
}

void TestForm9::layoutAndTabOrder()
{
    // Rows are 320 twips apart from 60, so the eighth box starts at 2300 and ends at 2585. The
    // button bar runs from 2655 to 2955 and the data control from 2955 to 3300, which leaves 360
    // of the 3660 twips of height below them.
    QVERIFY(makeAddressBook(m_path, {}));
    Form9 *form = openBook();
    QVERIFY(form);
    // Taller than the record area by the bar of the vCard buttons beneath it.
    QCOMPARE(form->widget()->size(), Twips::toPixels(5550, 3660));
    const QStringList captions = {
        "Last Name:", "First Name:", "Adress:", "City:", "Zip Code:", "Phone:", "Fax:", "E-mail:"};
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(form->lblLabels[i]->text(), captions.at(i));
        QCOMPARE(form->lblLabels[i]->geometry(), Twips::toPixels(120, 60 + 320 * i, 1815, 255));
        QCOMPARE(form->txtFields[i]->geometry(), Twips::toPixels(2040, 60 + 320 * i, 3375, 285));
    }
    QCOMPARE(form->picButtons->geometry(), Twips::toPixels(0, 2655, 5550, 300));
    // Button lefts step by 1316 twips, the 975 width plus a 341 gap: 341, 1657, 2973, 4289.
    QCOMPARE(form->cmdAdd->geometry(), Twips::toPixels(341, 0, 975, 300));
    QCOMPARE(form->cmdDelete->geometry(), Twips::toPixels(1657, 0, 975, 300));
    QCOMPARE(form->cmdUpdate->geometry(), Twips::toPixels(2973, 0, 975, 300));
    QCOMPARE(form->cmdClose->geometry(), Twips::toPixels(4289, 0, 975, 300));
    QCOMPARE(form->datPrimaryRS->geometry(), Twips::toPixels(0, 2955, 5550, 345));
    QCOMPARE((QStringList{form->cmdAdd->text(), form->cmdDelete->text(), form->cmdUpdate->text(),
                          form->cmdClose->text()}),
             (QStringList{"&Add", "&Delete", "&Update", "&Close"}));

    QList<QWidget *> expected(form->txtFields.begin(), form->txtFields.end());
    expected << form->cmdAdd << form->cmdDelete << form->cmdUpdate << form->cmdClose;
    QList<QWidget *> order{form->txtFields[0]};
    // The walk starts after the first box and follows the focus chain. It keeps only listed
    // widgets that take Tab focus and stops when it returns to the first box or has found as many
    // as expected. The result must be the eight boxes followed by the four buttons.
    for (QWidget *w = form->txtFields[0]->nextInFocusChain(); order.size() < expected.size();
         w = w->nextInFocusChain()) {
        if (w != form->txtFields[0] && (w->focusPolicy() & Qt::TabFocus) && expected.contains(w))
            order << w;
        if (w == form->txtFields[0])
            break;
    }
    QCOMPARE(order, expected);
}

// The main window is made active so the Alt shortcuts reach the child window. Close comes last in
// the list because pressing it closes the address book, and the final check waits for the child
// window to be gone.
void TestForm9::accessKeysPressTheButtons()
{
    QVERIFY(makeAddressBook(m_path, TwelveNames));
    Form9 *form = openBook();
    QVERIFY(form);
    QApplication::setActiveWindow(m_main);
    const QList<std::pair<Qt::Key, QPushButton *>> keys = {
        {Qt::Key_A, form->cmdAdd},
        {Qt::Key_D, form->cmdDelete},
        {Qt::Key_U, form->cmdUpdate},
        {Qt::Key_C, form->cmdClose},
    };
    for (const auto &[key, button] : keys) {
        QSignalSpy pressed(button, &QPushButton::clicked);
        QTest::keyClick(form->txtFields[0], key, Qt::AltModifier);
        // QTRY_COMPARE keeps processing events until the press has been delivered, so each button
        // must be clicked exactly once.
        QTRY_COMPARE(pressed.count(), 1);
    }
    QTRY_VERIFY(!m_main->childWindow(ChildWindowKind::Database));
}

// Each label's name is its caption with the colon, and each box's name is the same text without
// it. Every child widget of the form's content must have a non-empty name, and a failure reports
// the widget's object name. The record label inside the data control takes the caption as its
// name.
void TestForm9::accessibleNames()
{
    QVERIFY(makeAddressBook(m_path, TwelveNames));
    Form9 *form = openBook();
    QVERIFY(form);
    const auto name = [](QWidget *widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    QStringList names;
    for (int i = 0; i < 8; ++i)
        names << name(form->lblLabels[i]) + " / " + name(form->txtFields[i]);
    QCOMPARE(names, (QStringList{"Last Name: / Last Name", "First Name: / First Name",
                                 "Adress: / Adress", "City: / City", "Zip Code: / Zip Code",
                                 "Phone: / Phone", "Fax: / Fax", "E-mail: / E-mail"}));
    QCOMPARE((QStringList{name(form->cmdAdd), name(form->cmdDelete), name(form->cmdUpdate),
                          name(form->cmdClose)}),
             (QStringList{"Add", "Delete", "Update", "Close"}));
    for (QWidget *control : form->widget()->findChildren<QWidget *>())
        QVERIFY2(!name(control).isEmpty(), qPrintable(control->objectName()));
    QCOMPARE(name(form->datPrimaryRS->findChild<QLabel *>()), QStringLiteral("Record: 1"));
}

QTEST_MAIN(TestForm9)
#include "tst_form9.moc"
