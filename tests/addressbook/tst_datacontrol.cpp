/*
 * Tests the data control on its own, outside any window. Each case builds a fresh address-book
 * file in a temporary folder, wraps a control with two bound line edits in a Harness, and drives
 * it by clicking its tool buttons, calling its record-set methods or typing into the boxes. The
 * Harness records each Validate action and save flag, each Reposition and each error number, so a
 * case can compare those lists afterwards. What was stored is read back through a separate
 * FixtureConnection, which lists rows in insertion (rowid) order rather than the control's sorted
 * order. The busy pointer is checked throughout, so open() and cleanup() set and reset it around
 * each case.
 */
#include "addressbook/addresstable.h"
#include "addressbook/datacontrol.h"
#include "addressfixture.h"
#include "ui/busypointer.h"
#include "support/recordingdialogs.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The control with two bound boxes, as a window would set it up, and a record of what it
// raised. Its Validate handler sets the busy pointer and its Reposition handler ends it, as
// the address book's do.
class Harness : public QWidget {
public:
    // Both boxes take at most 20 characters, fewer than some stored values, so a case can check
    // that a cut-off display is not written back. The handlers are installed before any Refresh,
    // so the first load is already recorded.
    explicit Harness(const QString &path)
    {
        setObjectName(QStringLiteral("Harness"));
        auto *layout = new QVBoxLayout(this);
        lastName = new QLineEdit;
        lastName->setObjectName(QStringLiteral("lastName"));
        lastName->setMaxLength(20);
        city = new QLineEdit;
        city->setObjectName(QStringLiteral("city"));
        city->setMaxLength(20);
        control = new DataControl;
        layout->addWidget(lastName);
        layout->addWidget(city);
        layout->addWidget(control);
        control->DatabaseName = path;
        control->RecordSource = AddressTable::RecordSource;
        control->bind(lastName, QStringLiteral("Last Name"));
        control->bind(city, QStringLiteral("City"));
        // The handler returns save && keepSave. A move with no edit passes save false, and the
        // answer is then false whatever keepSave holds; with an edit, keepSave false makes the
        // control skip the write.
        control->setValidateHandler([this](qint16 action, bool save) {
            validated << action;
            saves << save;
            BusyPointer::set(true);
            return save && keepSave;
        });
        // Each Reposition adds one and clears the busy pointer that Validate set, even one after a
        // move that stays put at either end. A case can therefore check that the pointer is normal
        // after an action.
        connect(control, &DataControl::Reposition, this, [this] {
            ++repositions;
            BusyPointer::set(false);
        });
        // Whatever errorResponse holds is returned, which chooses whether the control also shows
        // its own message box.
        control->setErrorHandler([this](const DataError &error) {
            errors << error.number;
            return errorResponse;
        });
    }

    // Looks a navigation button up by object name ("datFirst", "datPrevious", "datNext",
    // "datLast") among the control's children and clicks it with the left button.
    void click(const char *button)
    {
        QTest::mouseClick(control->findChild<QToolButton *>(QLatin1String(button)), Qt::LeftButton);
    }

    QLineEdit *lastName;
    QLineEdit *city;
    DataControl *control;
    QList<qint16> validated;
    QList<bool> saves;
    QList<qint16> errors;
    int repositions = 0;
    // True lets an edited record be written; false makes the Validate handler veto the save.
    bool keepSave = true;
    DataControl::ErrorResponse errorResponse = DataControl::ErrorResponse::NoMessage;
};
} // namespace

class TestDataControl : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void buttonsMoveWithinTheRecords_data();
    void buttonsMoveWithinTheRecords();
    void movingAwayFromAnEditSavesIt_data();
    void movingAwayFromAnEditSavesIt();
    void aLongerValueSurvivesAnEditOfAnotherBox();
    void typedWhereNoRecordStandsIsAdded_data();
    void typedWhereNoRecordStandsIsAdded();
    void ownFailuresRaiseErrorCodeFailuresReturn();
    void pointerIsNormalAfterEveryAction_data();
    void pointerIsNormalAfterEveryAction();
    void navigationButtonsHaveAccessibleNames();

private:
    Harness *open(const QStringList &names);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    RecordingDialogs *m_dialogs = nullptr;
    Harness *m_harness = nullptr;
};

// Each case gets its own temporary folder, so database.mdb never carries records from an earlier
// case. The file is only created when a case calls open.
void TestDataControl::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("database.mdb"));
    m_dialogs = new RecordingDialogs;
}

// The pointer is reset here so that a case that fails midway with the pointer busy does not make
// the next case's pointer checks fail.
void TestDataControl::cleanup()
{
    delete m_harness;
    m_harness = nullptr;
    delete m_dialogs;
    BusyPointer::set(false);
}

// The pointer is set busy before Refresh, as a window would do before loading. The Reposition that
// the load raises must clear it, which pointerIsNormalAfterEveryAction checks right after open.
// Returns null if the file could not be made, and callers test that with QVERIFY.
Harness *TestDataControl::open(const QStringList &names)
{
    if (!makeAddressBook(m_path, names))
        return nullptr;
    m_harness = new Harness(m_path);
    m_harness->show();
    BusyPointer::set(true);
    m_harness->control->Refresh();
    return m_harness;
}

// In sorted order Adams is first, Baker second, Jones eleventh and King twelfth. Each row lists
// the Validate actions expected, one per click, even when the move cannot go further.
void TestDataControl::buttonsMoveWithinTheRecords_data()
{
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QList<qint16>>("validated");
    using A = DataControl::Action;
    QTest::newRow("next") << QStringList{"datNext"} << "Baker" << QList<qint16>{A::MoveNextAction};
    QTest::newRow("previous at the first stays")
        << QStringList{"datPrevious"} << "Adams" << QList<qint16>{A::MovePreviousAction};
    QTest::newRow("last") << QStringList{"datLast"} << "King" << QList<qint16>{A::MoveLastAction};
    QTest::newRow("next at the last stays") << QStringList{"datLast", "datNext"} << "King"
                                            << QList<qint16>{A::MoveLastAction, A::MoveNextAction};
    QTest::newRow("previous from the last")
        << QStringList{"datLast", "datPrevious"} << "Jones"
        << QList<qint16>{A::MoveLastAction, A::MovePreviousAction};
    QTest::newRow("first from the last") << QStringList{"datLast", "datFirst"} << "Adams"
                                         << QList<qint16>{A::MoveLastAction, A::MoveFirstAction};
}

// After open, the first record, Adams, shows with its city, and the load has raised one
// Reposition. Each click then adds exactly one more, so "next at the last stays" ends at 1 + 2 = 3
// although King stays shown.
void TestDataControl::buttonsMoveWithinTheRecords()
{
    QFETCH(QStringList, buttons);
    QFETCH(QString, shown);
    QFETCH(QList<qint16>, validated);
    Harness *h = open(TwelveNames);
    QVERIFY(h);
    QCOMPARE(h->lastName->text(), QStringLiteral("Adams"));
    QCOMPARE(h->city->text(), QStringLiteral("City of Adams"));
    QCOMPARE(h->repositions, 1);
    for (const QString &button : buttons)
        h->click(qPrintable(button));
    QCOMPARE(h->lastName->text(), shown);
    QCOMPARE(h->city->text(), QStringLiteral("City of ") + shown);
    QCOMPARE(h->validated, validated);
    QCOMPARE(h->repositions, 1 + buttons.size());
    QVERIFY(h->errors.isEmpty());
}

void TestDataControl::movingAwayFromAnEditSavesIt_data()
{
    QTest::addColumn<bool>("keepSave");
    QTest::newRow("saved") << true;
    QTest::newRow("save cancelled by the handler") << false;
}

// Typing " Centre" after "City of Adams" edits the first record, so the datNext click passes save
// true; with keepSave false the file still holds the old city. Adams was inserted fourth, so in
// rowid order its city sits at index 3, which is what indexOf gives.
void TestDataControl::movingAwayFromAnEditSavesIt()
{
    QFETCH(bool, keepSave);
    Harness *h = open(TwelveNames);
    QVERIFY(h);
    h->keepSave = keepSave;
    h->city->setFocus();
    QTest::keyClicks(h->city, QStringLiteral(" Centre"));
    h->click("datNext");
    QCOMPARE(h->saves, QList<bool>{true});
    QCOMPARE(h->lastName->text(), QStringLiteral("Baker"));

    const QStringList cities = FixtureConnection(m_path).column(QStringLiteral("City"));
    QCOMPARE(cities.at(TwelveNames.indexOf(QStringLiteral("Adams"))),
             keepSave ? QStringLiteral("City of Adams Centre") : QStringLiteral("City of Adams"));
    // Once shown again, an unedited record is not written.
    h->click("datPrevious");
    // This holds after the cancelled case too, because Adams is reloaded from the file and shows
    // no edit.
    h->click("datNext");
    QCOMPARE(h->saves, (QList<bool>{true, false, false}));
}

// The stored name has 29 characters but the box keeps only the first 20. Editing only the city
// must write the city alone and leave the full name in the file.
void TestDataControl::aLongerValueSurvivesAnEditOfAnotherBox()
{
    const QString longName = QStringLiteral("Abercrombie-Montgomery-Smythe");
    Harness *h = open({longName});
    QVERIFY(h);
    QCOMPARE(h->lastName->text(), longName.left(20));
    h->city->selectAll();
    QTest::keyClicks(h->city, QStringLiteral("Leeds"));
    QVERIFY(h->control->UpdateRecord());

    FixtureConnection check(m_path);
    QCOMPARE(check.column(QStringLiteral("Last Name")), QStringList{longName});
    QCOMPARE(check.column(QStringLiteral("City")), QStringList{"Leeds"});
}

void TestDataControl::typedWhereNoRecordStandsIsAdded_data()
{
    QTest::addColumn<QString>("by");
    QTest::newRow("save") << "save";
    QTest::newRow("moving on") << "datNext";
    QTest::newRow("closing") << "close";
}

// With an empty book no record stands, yet the typed name is added by UpdateRecord, by a move or
// by Close alike, each through one Validate with save true. QVariant::toString gives an empty
// string for a NULL too, so the City check does not tell the two apart.
void TestDataControl::typedWhereNoRecordStandsIsAdded()
{
    QFETCH(QString, by);
    Harness *h = open({});
    QVERIFY(h);
    QTest::keyClicks(h->lastName, QStringLiteral("Ann"));
    if (by == "save")
        QVERIFY(h->control->UpdateRecord());
    else if (by == "close")
        h->control->Close();
    else
        h->click(qPrintable(by));
    QCOMPARE(h->saves, QList<bool>{true});
    FixtureConnection check(m_path);
    QCOMPARE(check.column(QStringLiteral("Last Name")), QStringList{"Ann"});
    QCOMPARE(check.column(QStringLiteral("City")), QStringList{""});
    QVERIFY(h->errors.isEmpty());
    QVERIFY(!BusyPointer::isBusy());
}

// No file is made, so Refresh fails with CannotOpen and the box's leftover text is cleared. With
// ShowMessage, one Critical box naming the path appears, and the queued Ok answers it.
void TestDataControl::ownFailuresRaiseErrorCodeFailuresReturn()
{
    m_harness = new Harness(m_path);
    m_harness->lastName->setText(QStringLiteral("left over"));
    m_harness->errorResponse = DataControl::ErrorResponse::ShowMessage;
    m_dialogs->answers = {MessageResult::Ok};
    m_harness->control->Refresh();
    QCOMPARE(m_harness->errors, QList<qint16>{DataError::CannotOpen});
    QCOMPARE(m_harness->lastName->text(), QString());
    // Left to itself, the control shows its own message.
    QCOMPARE(m_dialogs->asked.size(), 1);
    QCOMPARE(m_dialogs->asked.at(0).icon, MessageIcon::Critical);
    QVERIFY(m_dialogs->asked.at(0).text.contains(m_path));

    // With NoMessage the second failure still reaches the handler, making two errors, but no
    // second box is shown.
    m_harness->errorResponse = DataControl::ErrorResponse::NoMessage;
    m_harness->control->Refresh();
    QCOMPARE(m_harness->errors.size(), 2);
    QCOMPARE(m_dialogs->asked.size(), 1);

    // Its buttons have nothing to do; the window's code is told, without an event.
    m_harness->click("datNext");
    // AddNew fails and reports only through lastError, so errors stays at two and Validate never
    // ran. The file is still absent, because failing to open it did not create it.
    QVERIFY(!m_harness->control->Recordset().AddNew());
    QCOMPARE(m_harness->control->Recordset().lastError().text,
             QStringLiteral("There is no open record set."));
    QCOMPARE(m_harness->errors.size(), 2);
    QVERIFY(m_harness->validated.isEmpty());
    QVERIFY(!QFile::exists(m_path));
}

// On a single record, "previous twice" is expected to fail. "delete and save" is expected to fail
// as a whole chain, and "bad bookmark" expects setBookmark to refuse a bookmark that no record
// holds.
void TestDataControl::pointerIsNormalAfterEveryAction_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("opening an empty table") << QStringList{} << "none" << true;
    QTest::newRow("a move that fails") << QStringList{"Alone"} << "previous twice" << false;
    QTest::newRow("delete") << QStringList{"Alone"} << "delete" << true;
    QTest::newRow("save") << QStringList{"Alone"} << "save" << true;
    QTest::newRow("save with no current record")
        << QStringList{"Alone"} << "delete and save" << false;
    QTest::newRow("bookmark of nothing") << QStringList{"Alone"} << "bad bookmark" << false;
}

void TestDataControl::pointerIsNormalAfterEveryAction()
{
    QFETCH(QStringList, names);
    QFETCH(QString, action);
    QFETCH(bool, succeeds);
    Harness *h = open(names);
    QVERIFY(h);
    QVERIFY(!BusyPointer::isBusy());
    BoundRecordset &set = h->control->Recordset();
    bool result = true;
    // In the delete-and-save chain the comma expression sets the city and yields true. This puts
    // the typed text between Delete and MoveNext inside one && chain that stops at its first
    // failure.
    if (action == "previous twice")
        result = set.MovePrevious() && set.MovePrevious();
    else if (action == "delete")
        result = set.Delete();
    else if (action == "save")
        result = h->control->UpdateRecord();
    else if (action == "delete and save")
        result = set.Delete() && (h->city->setText(QStringLiteral("x")), true) && set.MoveNext() &&
                 h->control->UpdateRecord() && set.Bookmark().has_value();
    else if (action == "bad bookmark")
        result = set.setBookmark(424242);
    // Whatever the outcome, the pointer must be normal and no error event raised; these failures
    // only return false.
    QCOMPARE(result, succeeds);
    QVERIFY(!BusyPointer::isBusy());
    QVERIFY(h->errors.isEmpty());
}

// findChildren lists the buttons in creation order, so the expected list also fixes their order:
// First, Previous, Next, Last.
void TestDataControl::navigationButtonsHaveAccessibleNames()
{
    Harness *h = open(TwelveNames);
    QVERIFY(h);
    QStringList names;
    for (const QToolButton *button : h->control->findChildren<QToolButton *>())
        names << button->accessibleName();
    QCOMPARE(names, (QStringList{"First record", "Previous record", "Next record", "Last record"}));
}

QTEST_MAIN(TestDataControl)
#include "tst_datacontrol.moc"
