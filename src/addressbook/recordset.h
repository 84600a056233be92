#pragma once

#include "dataerror.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>

#include <optional>
#include <utility>

// The records of a record source ("select * from [Table] Order by [Column]") over an open
// SQLite connection, one of them current. Opening reads only the keys of the rows, in the
// source's order (letter case ignored), and keeps them; every move then reads the one row it
// lands on by its key. So opening, moving to the last record or deleting one in the middle
// costs the same for ten rows as for a hundred thousand, and nothing of a row is kept beyond
// the current one.
//
// Positions follow the usual record-set model: before the first record (BOF), on a record,
// after the last (EOF), on a new record that AddNew began and Update has not yet written,
// or where a deleted record stood until the next move. Records added while the set is open
// join the end of its order; a set opened afresh has them in their place. Every call that
// fails says why in lastError() and leaves the set usable.
class RecordSet {
public:
    using Key = qint64;
    using Values = QList<std::pair<QString, QString>>;

    RecordSet(const QSqlDatabase &db, const QString &recordSource);

    bool isOpen() const { return m_open; }
    const DataError &lastError() const { return m_error; }

    int RecordCount() const { return int(m_keys.size()); }
    bool Eof() const;
    bool Bof() const;
    bool isNewRecord() const { return m_where == Where::New; }
    // On a record that is in the table (not a new one, not a deleted one).
    bool hasCurrentRecord() const { return m_where == Where::Record; }
    // Counted from 0; a new record stands after the last one. Empty when there is no
    // position to tell.
    std::optional<int> AbsolutePosition() const;

    std::optional<Key> Bookmark() const;
    bool setBookmark(Key bookmark);
    // The record that this set added or changed last.
    std::optional<Key> LastModified() const { return m_lastModified; }

    bool MoveFirst();
    bool MoveLast();
    bool MoveNext();
    bool MovePrevious();
    bool AddNew();
    bool Delete();
    // Writes the given columns into the current record, adding it to the table when it is a
    // new one, which then stays current.
    bool Update(const Values &values);

    // A column of the current record; empty when there is none or the value is null.
    QString value(const QString &column) const;

private:
    enum class Where { Bof, Record, New, Deleted, Eof };

    bool fail(qint16 number, const QString &text);
    bool failWith(qint16 number, const QString &what, const QSqlQuery &query);
    bool noRecordSet();
    bool noCurrentRecord();
    bool goTo(int index);
    void leaveNewRecord();
    bool insert(const Values &values);
    bool change(const Values &values);

    QSqlDatabase m_db;
    QString m_table;
    QList<Key> m_keys;
    QSqlQuery m_fetch;
    QSqlRecord m_current;
    Where m_where = Where::Bof;
    // The record's index; where a deleted record stood; for a new record, the index of the
    // record that was current before it, to which leaving the new record returns.
    int m_index = -1;
    Where m_whereBeforeNew = Where::Bof;
    std::optional<Key> m_lastModified;
    bool m_open = false;
    DataError m_error;
};
