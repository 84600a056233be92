/*
 * Keeps an ordered list of the record source's rowids and reads one row at a time by its rowid.
 * Position is a state (on a record, before the first, past the last, on a new record, just after a
 * delete) plus an index into that list. Opening reads all the keys once and prepares the row fetch
 * that every move reuses. Each failing method stores its error in m_error and returns false, so
 * callers can report lastError afterwards.
 */
#include "recordset.h"

#include "sqlnames.h"

#include <QRegularExpression>
#include <QSqlError>

namespace {
// The table and ordering column named by the record source, both unquoted.
struct Source {
    QString table;
    QString orderColumn;
};

// The one shape of record source the address book uses. Names stand in brackets or bare.
std::optional<Source> parseSource(const QString &recordSource)
{
    // Accepts only "select * from T order by C", with an optional semicolon. A column list, a
    // WHERE clause or a second ordering column gives no match.
    static const QRegularExpression shape(
        QStringLiteral(R"(^\s*select\s+\*\s+from\s+(?:\[([^\]]+)\]|(\w+))\s+)"
                       R"(order\s+by\s+(?:\[([^\]]+)\]|(\w+))\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = shape.match(recordSource);
    if (!match.hasMatch())
        return std::nullopt;
    // The bracketed capture is null when the bare alternative matched. For example, "SELECT * FROM
    // [Addr Book] ORDER BY Name" gives table "Addr Book" and order column "Name".
    const auto either = [&](int bracketed, int bare) {
        return match.captured(bracketed).isNull() ? match.captured(bare)
                                                  : match.captured(bracketed);
    };
    return Source{either(1, 2), either(3, 4)};
}
} // namespace

RecordSet::RecordSet(const QSqlDatabase &db, const QString &recordSource) : m_db(db), m_fetch(db)
{
    const std::optional<Source> source = parseSource(recordSource);
    if (!source) {
        fail(DataError::UnknownRecordSource,
             QStringLiteral("The record source cannot be read: ") + recordSource);
        return;
    }
    // The quoted name is built into every statement below, while the raw name is bound to the
    // lookup.
    m_table = SqlNames::quoted(source->table);
    // A view of that name would list rows that cannot be read back by their keys, so that the
    // window showed a record with nothing in it.
    QSqlQuery kind(m_db);
    // A file that is no database, or a damaged one, fails here first, and the reason is the
    // preparing's: running a query that was never prepared tells only of its parameters.
    bool read = kind.prepare(QStringLiteral("SELECT type FROM sqlite_master WHERE name = ? "
                                            "COLLATE NOCASE AND type IN ('table', 'view')"));
    if (read) {
        // The raw name is compared to sqlite_master's names, without case, because of NOCASE.
        kind.addBindValue(source->table);
        read = kind.exec();
    }
    if (!read) {
        failWith(DataError::CannotOpen, QStringLiteral("Cannot read the records"), kind);
        return;
    }
    // When no table or view has that name, next() is false and the check passes; the key query
    // below then fails with the engine's own reason.
    if (kind.next() && kind.value(0).toString() != u"table") {
        fail(DataError::CannotOpen,
             QStringLiteral("Cannot read the records: %1 is a view, not a table.")
                 .arg(source->table));
        return;
    }
    // Finishing releases the statement before the next one runs.
    kind.finish();
    // Ties keep the order in which the rows were added, the same at every opening.
    QSqlQuery keys(m_db);
    keys.setForwardOnly(true);
    if (!keys.exec(QStringLiteral("SELECT rowid FROM %1 ORDER BY %2 COLLATE NOCASE, rowid")
                       .arg(m_table, SqlNames::quoted(source->orderColumn)))) {
        failWith(DataError::CannotOpen, QStringLiteral("Cannot read the records"), keys);
        return;
    }
    while (keys.next())
        m_keys.append(keys.value(0).toLongLong());
    // A failure partway through the rows would leave a partial key list, so the list is emptied.
    if (keys.lastError().isValid()) {
        failWith(DataError::CannotOpen, QStringLiteral("Cannot read the records"), keys);
        m_keys.clear();
        return;
    }
    keys.finish();
    m_fetch.setForwardOnly(true);
    // Prepared once here and bound afresh with a key on every goTo.
    if (!m_fetch.prepare(QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(m_table))) {
        failWith(DataError::CannotOpen, QStringLiteral("Cannot read the records"), m_fetch);
        m_keys.clear();
        return;
    }
    // Reached only when every step above succeeded; each earlier return leaves m_open unset.
    m_open = true;
    // An empty table stays without a current record, and then Eof and Bof are both true.
    if (!m_keys.isEmpty())
        goTo(0);
}

// Returns false so that callers can write "return fail(...)".
bool RecordSet::fail(qint16 number, const QString &text)
{
    m_error = {number, text};
    return false;
}

bool RecordSet::failWith(qint16 number, const QString &what, const QSqlQuery &query)
{
    m_error = DataError::fromSql(number, what, query.lastError());
    return false;
}

bool RecordSet::noRecordSet()
{
    m_error = DataError::noRecordSet();
    return false;
}

bool RecordSet::noCurrentRecord()
{
    return fail(DataError::NoCurrentRecord, QStringLiteral("There is no current record."));
}

bool RecordSet::Eof() const
{
    // An empty set counts as past its end, except while a new record is being added.
    return m_where == Where::Eof || (m_keys.isEmpty() && m_where != Where::New);
}

bool RecordSet::Bof() const
{
    return m_where == Where::Bof || (m_keys.isEmpty() && m_where != Where::New);
}

std::optional<int> RecordSet::AbsolutePosition() const
{
    if (m_where == Where::Record)
        return m_index;
    // A new record stands after the last one: with 3 records this returns 3, which the window
    // shows as "Record: 4".
    if (m_where == Where::New)
        return int(m_keys.size());
    return std::nullopt;
}

std::optional<RecordSet::Key> RecordSet::Bookmark() const
{
    if (m_where != Where::Record)
        return std::nullopt;
    return m_keys.at(m_index);
}

// Lands on the record at `index` and reads its row. A row that another program removed
// meanwhile leaves the position there with nothing to show.
bool RecordSet::goTo(int index)
{
    // The position is set before the read, so a failed read still leaves the index here with no
    // values.
    m_where = Where::Record;
    m_index = index;
    m_current.clear();
    m_fetch.addBindValue(m_keys.at(index));
    const bool ran = m_fetch.exec();
    const bool found = ran && m_fetch.next();
    if (found)
        m_current = m_fetch.record();
    // A statement left open would keep other processes from writing to the file.
    const bool failed = !ran || m_fetch.lastError().isValid();
    // The error is captured before finish(), while the query still holds the read's error.
    if (failed)
        failWith(DataError::CannotRead, QStringLiteral("Cannot read the record"), m_fetch);
    m_fetch.finish();
    if (failed)
        return false;
    if (!found)
        return fail(DataError::CannotRead,
                    QStringLiteral("The record is no longer in the table; another program may "
                                   "have deleted it."));
    return true;
}

void RecordSet::leaveNewRecord()
{
    // A move from a new record starts from where AddNew was called, so the unsaved new record is
    // dropped.
    if (m_where == Where::New)
        m_where = m_whereBeforeNew;
}

bool RecordSet::MoveFirst()
{
    if (!m_open)
        return noRecordSet();
    leaveNewRecord();
    if (m_keys.isEmpty())
        return noCurrentRecord();
    return goTo(0);
}

bool RecordSet::MoveLast()
{
    if (!m_open)
        return noRecordSet();
    leaveNewRecord();
    if (m_keys.isEmpty())
        return noCurrentRecord();
    return goTo(int(m_keys.size()) - 1);
}

bool RecordSet::MoveNext()
{
    if (!m_open)
        return noRecordSet();
    leaveNewRecord();
    // After deleting the only record the list is empty and Eof() is true, yet a MoveNext must
    // still go on to the end.
    if (m_where != Where::Deleted && Eof())
        return noCurrentRecord();
    // After a delete the record that followed the deleted one already stands at its index.
    int next = 0;
    // From the start, next stays 0, the first record. After a delete, with keys [10,20,30] and
    // index 1 deleted, the list is [10,30]; index 1 stays and now holds key 30.
    if (m_where == Where::Record)
        next = m_index + 1;
    else if (m_where == Where::Deleted)
        next = m_index;
    // Running off the end is a success that leaves Eof set with no values.
    if (next >= m_keys.size()) {
        m_where = Where::Eof;
        m_index = int(m_keys.size());
        m_current.clear();
        return true;
    }
    return goTo(next);
}

bool RecordSet::MovePrevious()
{
    if (!m_open)
        return noRecordSet();
    leaveNewRecord();
    if (m_where != Where::Deleted && Bof())
        return noCurrentRecord();
    // From past the end, this goes to the last record. After a delete it goes to the record before
    // the deleted one; deleting index 0 gives -1, which sets Bof.
    const int previous = m_where == Where::Eof ? int(m_keys.size()) - 1 : m_index - 1;
    if (previous < 0) {
        m_where = Where::Bof;
        m_index = -1;
        m_current.clear();
        return true;
    }
    return goTo(previous);
}

bool RecordSet::setBookmark(Key bookmark)
{
    if (!m_open)
        return noRecordSet();
    // The bookmark asked for is most often the record added last, at the end.
    const qsizetype index = m_keys.lastIndexOf(bookmark);
    // Keys come from rowids, so each appears once, and the search from the end finds the same
    // index as one from the start.
    if (index < 0)
        return fail(DataError::NotABookmark, QStringLiteral("The bookmark names no record of "
                                                            "this record set."));
    return goTo(int(index));
}

bool RecordSet::AddNew()
{
    if (!m_open)
        return noRecordSet();
    // Leaving first keeps AddNew twice in a row from remembering New as the place to return to.
    leaveNewRecord();
    m_whereBeforeNew = m_where;
    m_where = Where::New;
    m_current.clear();
    return true;
}

bool RecordSet::Delete()
{
    if (!m_open)
        return noRecordSet();
    if (m_where != Where::Record)
        return noCurrentRecord();
    QSqlQuery remove(m_db);
    const bool prepared =
        remove.prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(m_table));
    remove.addBindValue(m_keys.at(m_index));
    if (!prepared || !remove.exec())
        return failWith(DataError::CannotWrite, QStringLiteral("Cannot delete the record"), remove);
    // The index is kept, so it now names the record that followed; MoveNext and MovePrevious
    // depend on this.
    m_keys.removeAt(m_index);
    m_where = Where::Deleted;
    m_current.clear();
    return true;
}

bool RecordSet::Update(const Values &values)
{
    if (!m_open)
        return noRecordSet();
    // A new record is inserted; a current record is changed; any other position has nothing to
    // write.
    if (m_where == Where::New)
        return insert(values);
    if (m_where == Where::Record)
        return change(values);
    return noCurrentRecord();
}

bool RecordSet::insert(const Values &values)
{
    QStringList columns;
    QStringList marks;
    for (const auto &[column, value] : values) {
        columns << SqlNames::quoted(column);
        marks << QStringLiteral("?");
    }
    QSqlQuery add(m_db);
    const bool prepared =
        add.prepare(values.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_table)
                                     : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                           .arg(m_table, columns.join(QLatin1Char(',')),
                                                marks.join(QLatin1Char(','))));
    for (const auto &[column, value] : values)
        add.addBindValue(value);
    if (!prepared || !add.exec())
        return failWith(DataError::CannotWrite, QStringLiteral("Cannot add the record"), add);
    const Key key = add.lastInsertId().toLongLong();
    // The new key is appended at the end whatever its sort value; the list keeps the order
    // column's order only from the next opening on.
    m_keys.append(key);
    m_lastModified = key;
    return goTo(int(m_keys.size()) - 1);
}

bool RecordSet::change(const Values &values)
{
    const Key key = m_keys.at(m_index);
    // With no values nothing is written, yet the record still counts as the last one modified and
    // is read again.
    if (!values.isEmpty()) {
        QStringList assignments;
        for (const auto &[column, value] : values)
            assignments << SqlNames::quoted(column) + QStringLiteral(" = ?");
        QSqlQuery write(m_db);
        const bool prepared = write.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                                .arg(m_table, assignments.join(QLatin1Char(','))));
        for (const auto &[column, value] : values)
            write.addBindValue(value);
        write.addBindValue(key);
        if (!prepared || !write.exec())
            return failWith(DataError::CannotWrite, QStringLiteral("Cannot save the record"),
                            write);
        // An UPDATE that matched no row means the rowid is gone, which exec() alone does not
        // report.
        if (write.numRowsAffected() == 0)
            return fail(DataError::CannotWrite,
                        QStringLiteral("Cannot save the record: it is no longer in the table; "
                                       "another program may have deleted it."));
    }
    // This is set before the re-read, so it holds even when goTo then fails.
    m_lastModified = key;
    return goTo(m_index);
}

QString RecordSet::value(const QString &column) const
{
    // Without a current record, or for a column the row lacks, the result is a null string.
    return m_current.contains(column) ? m_current.value(column).toString() : QString();
}
