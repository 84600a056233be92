/*
 * Exercises RecordSet over an address book file made in a fresh temporary folder for each test.
 * The tests cover creating the table and its ordering index, case-insensitive order, moves past
 * both ends, deleting, adding and updating, bookmarks, failures on opening, and sharing the file
 * with a second writer. Each test builds the file through AddressTable or the fixture helpers and
 * opens it through OpenBook. It then checks both what the record set shows and what the file
 * holds, the latter through a separate FixtureConnection. Qt calls init() before every test
 * function, so no test sees another's file.
 */
#include "addressbook/addresstable.h"
#include "addressbook/databaseconnection.h"
#include "addressbook/recordset.h"
#include "addressfixture.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <future>
#include <memory>
#include <thread>

namespace {
// A connection and the address record set on it, closed in the order the engine needs.
struct OpenBook {
    // Stops at the first failure and keeps its error. If the connection does not open, set stays
    // null, so a caller must check set before dereferencing it. If the record set fails to open,
    // set exists but is not open.
    explicit OpenBook(const QString &path, const QString &recordSource = AddressTable::RecordSource)
        : connection(std::make_unique<DatabaseConnection>(path))
    {
        if (!connection->isOpen()) {
            error = connection->error();
            return;
        }
        set = std::make_unique<RecordSet>(connection->database(), recordSource);
        if (!set->isOpen())
            error = set->lastError();
    }

    // Declared before set, so it is destroyed after set: the record set always goes before the
    // connection it reads from.
    std::unique_ptr<DatabaseConnection> connection;
    std::unique_ptr<RecordSet> set;
    // Stays default-constructed when both open; opening() compares its number with DataError::None
    // for that case.
    DataError error;
};

QString lastName(const RecordSet &set)
{
    // At Eof, or with no current record, the tests expect this to be an empty string.
    return set.value(QStringLiteral("Last Name"));
}

QStringList walk(RecordSet &set)
{
    QStringList names;
    // Starts with MoveFirst and stops when a move fails or Eof is reached, so an empty set gives
    // an empty list and the set is left past its last record.
    for (bool moved = set.MoveFirst(); moved && !set.Eof(); moved = set.MoveNext())
        names << lastName(set);
    return names;
}

// The names of TwelveNames in the set's order; "de Vries" falls between "Dalton" and "Evans" only
// because case is ignored.
const QStringList TwelveInOrder = {"Adams",  "Baker",  "Clark",  "Dalton", "de Vries", "Evans",
                                   "Fisher", "Garcia", "Hughes", "Irwin",  "Jones",    "King"};
} // namespace

class TestRecordSet : public QObject {
    Q_OBJECT

private slots:
    void init();

    void newFileHasTheTableAndAnIndexForTheOrder();
    void existingFileIsLeftAlone();
    void ordersNamesIgnoringCase_data();
    void ordersNamesIgnoringCase();
    void movesThroughTheRecords();
    void emptyTableHasNoCurrentRecord();
    void deleteThenMoveOn_data();
    void deleteThenMoveOn();
    void addNewThenUpdateKeepsTheNewRecordCurrent();
    void leavingANewRecordUnwrittenAddsNothing();
    void updateWritesValuesAsGiven();
    void bookmarks();
    void opening_data();
    void opening();
    void sharesTheFileWithAnotherWriter();

private:
    QString m_path;
    // Replaced by init() for each test; QTemporaryDir removes the previous folder and its file
    // when the old object is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestRecordSet::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("database.mdb"));
}

void TestRecordSet::newFileHasTheTableAndAnIndexForTheOrder()
{
    // A false result means no error. The folder listing then shows that only the database file was
    // made, with no side files beside it.
    QVERIFY(!AddressTable::createIfMissing(m_path));
    QVERIFY(QFile::exists(m_path));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"database.mdb"});

    FixtureConnection check(m_path);
    QSqlQuery query(check.db());
    QVERIFY(query.exec(QStringLiteral("PRAGMA table_info(\"Database\")")));
    QStringList columns;
    while (query.next())
        columns << query.value(1).toString() + QLatin1Char(' ') + query.value(2).toString();
    QCOMPARE(columns, (QStringList{"Last Name TEXT", "First Name TEXT", "Adress TEXT", "City TEXT",
                                   "Zip Code TEXT", "Phone TEXT", "Fax TEXT", "E-mail TEXT"}));
    QCOMPARE(check.column(QStringLiteral("Last Name")), QStringList{});

    // The order is read from the index, not sorted at each opening.
    QVERIFY(query.exec(QStringLiteral("EXPLAIN QUERY PLAN SELECT rowid FROM \"Database\" "
                                      "ORDER BY \"Last Name\" COLLATE NOCASE, rowid")));
    QStringList plan;
    while (query.next())
        plan << query.value(3).toString();
    QVERIFY2(plan.join(' ').contains(QStringLiteral("INDEX")), qPrintable(plan.join(' ')));
    // A TEMP B-TREE step would mean SQLite sorts the rows itself to satisfy the ORDER BY instead
    // of walking the index.
    QVERIFY2(!plan.join(' ').contains(QStringLiteral("TEMP B-TREE")), qPrintable(plan.join(' ')));
}

void TestRecordSet::existingFileIsLeftAlone()
{
    QVERIFY(makeAddressBook(m_path, {QStringLiteral("Kept")}));
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    QVERIFY(!AddressTable::createIfMissing(m_path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The whole file is compared byte for byte, so even a rewrite that kept the same records would
    // fail.
    QCOMPARE(file.readAll(), before);
}

void TestRecordSet::ordersNamesIgnoringCase_data()
{
    QTest::addColumn<QString>("createTable");
    // An empty statement lets createIfMissing make the table. The second row's table declares
    // plain TEXT columns with no collation, and both rows expect the same order.
    QTest::newRow("file made by the suite") << QString();
    QTest::newRow("plain TEXT columns made elsewhere")
        << QStringLiteral("CREATE TABLE \"Database\" (\"Last Name\" TEXT, \"First Name\" TEXT, "
                          "\"Adress\" TEXT, \"City\" TEXT, \"Zip Code\" TEXT, \"Phone\" TEXT, "
                          "\"Fax\" TEXT, \"E-mail\" TEXT)");
}

void TestRecordSet::ordersNamesIgnoringCase()
{
    QFETCH(QString, createTable);
    if (createTable.isEmpty())
        QVERIFY(!AddressTable::createIfMissing(m_path));
    else
        QVERIFY(FixtureConnection(m_path).exec(createTable));
    // Names equal but for case keep the order in which they were added.
    QVERIFY(FixtureConnection(m_path).addRecords(
        {"Evans", "de Vries", "zeller", "Dalton", "adams", "ADAMS", "Baker"}));

    OpenBook book(m_path);
    QVERIFY(book.set && book.set->isOpen());
    // A freshly opened set stands on its first record, at position 0.
    QCOMPARE(book.set->RecordCount(), 7);
    QCOMPARE(lastName(*book.set), QStringLiteral("adams"));
    QCOMPARE(book.set->AbsolutePosition(), 0);
    QCOMPARE(walk(*book.set),
             (QStringList{"adams", "ADAMS", "Baker", "Dalton", "de Vries", "Evans", "zeller"}));
}

void TestRecordSet::movesThroughTheRecords()
{
    QVERIFY(makeAddressBook(m_path, TwelveNames));
    OpenBook book(m_path);
    RecordSet &set = *book.set;
    QVERIFY(set.isOpen());
    // On a non-empty table the opened set is on a record, neither before the first nor after the
    // last.
    QVERIFY(!set.Bof() && !set.Eof());

    QVERIFY(set.MoveLast());
    QCOMPARE(lastName(set), QStringLiteral("King"));
    QCOMPARE(set.value(QStringLiteral("City")), QStringLiteral("City of King"));
    // Positions count from 0, so the last of twelve is 11.
    QCOMPARE(set.AbsolutePosition(), 11);

    // Moving past the last record succeeds once and lands at Eof, where there is no position and
    // fields read empty. A second MoveNext fails with NoCurrentRecord.
    QVERIFY(set.MoveNext());
    QVERIFY(set.Eof());
    QCOMPARE(set.AbsolutePosition(), std::nullopt);
    QCOMPARE(lastName(set), QString());
    QVERIFY(!set.MoveNext());
    QCOMPARE(set.lastError().number, qint16(DataError::NoCurrentRecord));

    // From Eof, MovePrevious comes back to the last record rather than staying stuck at the end.
    QVERIFY(set.MovePrevious());
    QCOMPARE(lastName(set), QStringLiteral("King"));
    QVERIFY(set.MovePrevious());
    QCOMPARE(lastName(set), QStringLiteral("Jones"));
    QCOMPARE(set.AbsolutePosition(), 10);

    QVERIFY(set.MoveFirst());
    QCOMPARE(lastName(set), QStringLiteral("Adams"));
    // The front works the same way: one step before the first reaches Bof, a further step fails,
    // and MoveNext from Bof returns to the first record.
    QVERIFY(set.MovePrevious());
    QVERIFY(set.Bof());
    QVERIFY(!set.MovePrevious());
    QVERIFY(set.MoveNext());
    QCOMPARE(lastName(set), QStringLiteral("Adams"));
    QCOMPARE(walk(set), TwelveInOrder);
}

void TestRecordSet::emptyTableHasNoCurrentRecord()
{
    QVERIFY(makeAddressBook(m_path, {}));
    OpenBook book(m_path);
    RecordSet &set = *book.set;
    QVERIFY(set.isOpen());
    // An empty table is at Bof and Eof at once. Every move and edit fails, and the file is checked
    // afterwards so that a failed Update cannot have inserted a row.
    QVERIFY(set.Bof() && set.Eof());
    QCOMPARE(set.AbsolutePosition(), std::nullopt);
    QVERIFY(!set.MoveFirst());
    QCOMPARE(set.lastError().number, qint16(DataError::NoCurrentRecord));
    QVERIFY(!set.MoveLast());
    QVERIFY(!set.Delete());
    QVERIFY(!set.Update({{QStringLiteral("Last Name"), QStringLiteral("Nobody")}}));
    QCOMPARE(FixtureConnection(m_path).column(QStringLiteral("Last Name")), QStringList{});
}

void TestRecordSet::deleteThenMoveOn_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("position");
    // Positions are 0-based, and -1 stands for no position. Fisher is at 6, so Garcia takes 6
    // after the delete. Deleting King at 11 leaves Jones last, at 10. Deleting the only record
    // leaves nothing to show.
    QTest::newRow("middle shows the next") << TwelveNames << "Fisher"
                                           << "Garcia" << 6;
    QTest::newRow("first shows the new first") << TwelveNames << "Adams"
                                               << "Baker" << 0;
    QTest::newRow("last shows the new last") << TwelveNames << "King"
                                             << "Jones" << 10;
    QTest::newRow("only leaves none") << QStringList{"Alone"} << "Alone" << QString() << -1;
}

// The steps of the window's Delete button: delete, move on, and from the end back to the last.
void TestRecordSet::deleteThenMoveOn()
{
    QFETCH(QStringList, names);
    QFETCH(QString, deleted);
    QFETCH(QString, shown);
    QFETCH(int, position);
    QVERIFY(makeAddressBook(m_path, names));
    OpenBook book(m_path);
    RecordSet &set = *book.set;
    // Walks forward to the record to delete; reaching Eof first fails the test instead of looping
    // forever.
    while (lastName(set) != deleted)
        QVERIFY(set.MoveNext() && !set.Eof());

    QVERIFY(set.Delete());
    // After Delete there is no current record until a move, and MoveNext goes to the record that
    // followed the deleted one.
    QCOMPARE(set.AbsolutePosition(), std::nullopt);
    QVERIFY(set.MoveNext());
    if (set.Eof())
        QCOMPARE(set.MoveLast(), !shown.isEmpty());
    QCOMPARE(lastName(set), shown);
    // value_or(-1) turns "no position" into the -1 used by the data rows.
    QCOMPARE(set.AbsolutePosition().value_or(-1), position);
    QCOMPARE(set.RecordCount(), names.size() - 1);
    QVERIFY(!FixtureConnection(m_path).column(QStringLiteral("Last Name")).contains(deleted));
}

void TestRecordSet::addNewThenUpdateKeepsTheNewRecordCurrent()
{
    QVERIFY(makeAddressBook(m_path, TwelveNames));
    OpenBook book(m_path);
    RecordSet &set = *book.set;
    // MoveNext from the first record makes Baker current; LastModified stays empty until something
    // is written.
    QVERIFY(set.MoveNext());
    QCOMPARE(set.LastModified(), std::nullopt);

    // AddNew gives a blank record placed after the twelve, at position 12, which has no bookmark
    // until it is written.
    QVERIFY(set.AddNew());
    QVERIFY(set.isNewRecord());
    QCOMPARE(lastName(set), QString());
    QCOMPARE(set.AbsolutePosition(), 12);
    QCOMPARE(set.Bookmark(), std::nullopt);

    // Update on a new record inserts it. The record stays current at position 12 even though Aaron
    // sorts first, and both Bookmark and LastModified then name it.
    QVERIFY(set.Update({{QStringLiteral("Last Name"), QStringLiteral("Aaron")},
                        {QStringLiteral("E-mail"), QStringLiteral("aaron@example.org")}}));
    QVERIFY(!set.isNewRecord());
    QCOMPARE(lastName(set), QStringLiteral("Aaron"));
    QCOMPARE(set.value(QStringLiteral("E-mail")), QStringLiteral("aaron@example.org"));
    QCOMPARE(set.AbsolutePosition(), 12);
    QVERIFY(set.LastModified());
    QCOMPARE(set.Bookmark(), set.LastModified());
    QCOMPARE(set.RecordCount(), 13);

    FixtureConnection check(m_path);
    QCOMPARE(check.column(QStringLiteral("Last Name")).last(), QStringLiteral("Aaron"));
    // City was not given to Update and reads back empty.
    QCOMPARE(check.column(QStringLiteral("City")).last(), QString());

    // Opened afresh, the new name stands in its place in the order.
    OpenBook again(m_path);
    QCOMPARE(lastName(*again.set), QStringLiteral("Aaron"));
}

void TestRecordSet::leavingANewRecordUnwrittenAddsNothing()
{
    QVERIFY(makeAddressBook(m_path, TwelveNames));
    OpenBook book(m_path);
    RecordSet &set = *book.set;
    QVERIFY(set.MoveNext());
    QVERIFY(set.AddNew());
    // A move from the new record goes from the record that was current before it.
    QVERIFY(set.MoveNext());
    // Baker was current before AddNew, so the move lands on Clark. The unwritten record is
    // dropped, and neither the set nor the file counts it.
    QCOMPARE(lastName(set), QStringLiteral("Clark"));
    QCOMPARE(set.RecordCount(), 12);
    QCOMPARE(FixtureConnection(m_path).column(QStringLiteral("Last Name")).size(), 12);
}

void TestRecordSet::updateWritesValuesAsGiven()
{
    QVERIFY(makeAddressBook(m_path, TwelveNames));
    OpenBook book(m_path);
    RecordSet &set = *book.set;
    QVERIFY(set.MoveLast());
    // The value holds quotes, a statement separator and a comment marker. It must be written and
    // read back character for character, with all twelve rows still in the table afterwards.
    const QString hostile = QStringLiteral("O'Brien\"); DROP TABLE \"Database\"; --");
    QVERIFY(set.Update({{QStringLiteral("Last Name"), hostile},
                        {QStringLiteral("Phone"), QStringLiteral("+31 20 555 0100")}}));
    QCOMPARE(lastName(set), hostile);
    QCOMPARE(set.LastModified(), set.Bookmark());

    FixtureConnection check(m_path);
    QStringList names = check.column(QStringLiteral("Last Name"));
    QCOMPARE(names.size(), 12);
    QCOMPARE(names.at(TwelveNames.indexOf(QStringLiteral("King"))), hostile);
    // Columns not given keep what they held.
    QCOMPARE(check.column(QStringLiteral("City")).at(TwelveNames.indexOf(QStringLiteral("King"))),
             QStringLiteral("City of King"));

    // An unknown column makes the whole write fail with CannotWrite, names the column in the
    // message, and leaves the current record's values as they were.
    QVERIFY(!set.Update({{QStringLiteral("No Such Column"), QStringLiteral("x")}}));
    QCOMPARE(set.lastError().number, qint16(DataError::CannotWrite));
    QVERIFY2(set.lastError().text.contains(QStringLiteral("No Such Column")),
             qPrintable(set.lastError().text));
    QCOMPARE(lastName(set), hostile);
}

void TestRecordSet::bookmarks()
{
    QVERIFY(makeAddressBook(m_path, TwelveNames));
    OpenBook book(m_path);
    RecordSet &set = *book.set;
    QVERIFY(set.MoveLast());
    QVERIFY(set.MovePrevious());
    // One step back from the last record is Jones; its key is kept while the set moves elsewhere.
    const std::optional<RecordSet::Key> jones = set.Bookmark();
    QVERIFY(jones);
    QVERIFY(set.MoveFirst());
    // setBookmark brings back both the record and its position, 10.
    QVERIFY(set.setBookmark(*jones));
    QCOMPARE(lastName(set), QStringLiteral("Jones"));
    QCOMPARE(set.AbsolutePosition(), 10);

    // A key that matches no record fails with NotABookmark, and the set stays on its current
    // record.
    QVERIFY(!set.setBookmark(9999));
    QCOMPARE(set.lastError().number, qint16(DataError::NotABookmark));
    QCOMPARE(lastName(set), QStringLiteral("Jones"));

    QVERIFY(set.Delete());
    // Once Jones is deleted, the old key no longer finds a record.
    QVERIFY(!set.setBookmark(*jones));
}

void TestRecordSet::opening_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("recordSource");
    QTest::addColumn<int>("error");
    // What the message says of the cause.
    QTest::addColumn<QString>("reason");
    const QString source = AddressTable::RecordSource;
    // "book" stands for a file made by the suite with twelve records; "cut book" for the same
    // cut after its first page.
    QTest::newRow("folder named with # ? % and a space")
        << "a#b?c%41 d" << QByteArray("book") << source << int(DataError::None) << QString();
    // No content means no file is written at all.
    QTest::newRow("missing file") << "" << QByteArray() << source << int(DataError::CannotOpen)
                                  << "unable to open database file";
    QTest::newRow("not a database") << "" << QByteArray("Dear diary,\nnot a database at all.\n")
                                    << source << int(DataError::CannotOpen)
                                    << "file is not a database";
    QTest::newRow("cut short") << "" << QByteArray("cut book") << source
                               << int(DataError::CannotOpen) << "malformed";
    QTest::newRow("no address table") << "" << QByteArray("other table") << source
                                      << int(DataError::CannotOpen) << "no such table: Database";
    QTest::newRow("address table is a view") << "" << QByteArray("view") << source
                                             << int(DataError::CannotOpen) << "is a view";
    // The file opens fine here; only the record set rejects a source other than the address table,
    // quoting that source in its message.
    QTest::newRow("unknown record source")
        << "" << QByteArray("book") << QStringLiteral("select Phone from [Database]")
        << int(DataError::UnknownRecordSource) << "select Phone from [Database]";
}

void TestRecordSet::opening()
{
    QFETCH(QString, folder);
    QFETCH(QByteArray, content);
    QFETCH(QString, recordSource);
    QFETCH(int, error);
    QFETCH(QString, reason);
    // For an empty folder, mkpath(".") succeeds on the temporary folder, which already exists, and
    // the file goes straight into it.
    QVERIFY(QDir(m_dir->path()).mkpath(folder.isEmpty() ? QStringLiteral(".") : folder));
    const QString path = QDir(m_dir->filePath(folder)).filePath(QStringLiteral("database.mdb"));
    // "book", "cut book", "other table" and "view" are keywords; any other non-empty content is
    // written as raw bytes.
    if (content == "book") {
        QVERIFY(makeAddressBook(path, TwelveNames));
    } else if (content == "cut book") {
        QVERIFY(makeAddressBook(path, TwelveNames));
        QFile file(path);
        // The book must be longer than 4096 bytes for the cut to lose anything.
        QVERIFY(file.size() > 4096);
        QVERIFY(file.resize(4096));
    } else if (content == "other table") {
        // A valid database that lacks the address table.
        QVERIFY(FixtureConnection(path).exec(QStringLiteral("CREATE TABLE Other (x TEXT)")));
    } else if (content == "view") {
        QVERIFY(makeViewedAddressBook(path));
    } else if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    OpenBook book(path, recordSource);
    QCOMPARE(int(book.error.number), error);
    // On success the set opens on Adams, the first name in order.
    if (error == DataError::None) {
        QCOMPARE(lastName(*book.set), QStringLiteral("Adams"));
        return;
    }
    QVERIFY2(book.error.text.contains(reason), qPrintable(book.error.text));
    // On failure either the set was never made, because the connection failed, or the set exists
    // but is closed.
    QVERIFY(!book.set || !book.set->isOpen());
    // Opening never creates the file.
    QCOMPARE(QFile::exists(path), !content.isEmpty());
    // A set that failed to open still answers calls, failing each one with a fixed message.
    if (book.set) {
        QVERIFY(!book.set->MoveNext());
        QCOMPARE(book.set->lastError().text, QStringLiteral("There is no open record set."));
        QVERIFY(!book.set->AddNew());
    }
}

// While another connection holds the write lock, a write waits for it instead of failing,
// and reading leaves no lock behind that would make the other wait.
void TestRecordSet::sharesTheFileWithAnotherWriter()
{
    QVERIFY(makeAddressBook(m_path, TwelveNames));
    OpenBook book(m_path);
    RecordSet &set = *book.set;
    // MoveLast reads rows; the block below then shows that reading left no lock held.
    QVERIFY(set.MoveLast());

    {
        FixtureConnection other(m_path);
        QSqlQuery noWait(other.db());
        // A busy_timeout of 0 makes the other connection fail at once on a lock instead of
        // waiting, so a lock left by the set would show up as a failed insert.
        QVERIFY(noWait.exec(QStringLiteral("PRAGMA busy_timeout = 0")));
        QVERIFY2(other.addRecords({QStringLiteral("Written meanwhile")}),
                 "a moved record set still holds a lock on the file");
    }

    std::promise<void> locked;
    // BEGIN IMMEDIATE takes the write lock at once. The thread adds a row, signals through the
    // promise, and keeps the lock for 300 ms before COMMIT.
    std::thread writer([this, &locked] {
        FixtureConnection other(m_path);
        other.exec(QStringLiteral("BEGIN IMMEDIATE"));
        other.addRecords({QStringLiteral("Held")});
        locked.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.exec(QStringLiteral("COMMIT"));
    });
    // Waiting on the future ensures the lock is held before Update runs, so Update has to wait out
    // the 300 ms rather than fail.
    locked.get_future().wait();
    const bool written =
        set.Update({{QStringLiteral("Phone"), QStringLiteral("written while locked")}});
    // Joined before the checks, so a failing QVERIFY cannot return while the std::thread is still
    // joinable, which would terminate the program.
    writer.join();
    QVERIFY2(written, qPrintable(set.lastError().text));
    QCOMPARE(set.value(QStringLiteral("Phone")), QStringLiteral("written while locked"));
}

// Runs the tests with a QCoreApplication, which the SQL classes need; no GUI is involved.
QTEST_GUILESS_MAIN(TestRecordSet)
#include "tst_recordset.moc"
