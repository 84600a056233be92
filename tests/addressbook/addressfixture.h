#pragma once

#include "addressbook/addresstable.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>

// Address-book files for the tests, written and read through a connection of their own.
class FixtureConnection {
public:
    explicit FixtureConnection(const QString &path)
        : m_name(QStringLiteral("fixture-") + QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.open();
    }
    ~FixtureConnection() { QSqlDatabase::removeDatabase(m_name); }
    FixtureConnection(const FixtureConnection &) = delete;
    FixtureConnection &operator=(const FixtureConnection &) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

    bool exec(const QString &statement) const
    {
        QSqlQuery query(db());
        return query.exec(statement);
    }

    // Adds one record per last name, in the order given; the first name tells which one it
    // was ("First 0", "First 1", ...).
    bool addRecords(const QStringList &lastNames) const
    {
        // One transaction, so that a fixture of many records is written at once.
        QSqlDatabase database = db();
        const bool own = database.transaction();
        QSqlQuery query(database);
        query.prepare(QStringLiteral("INSERT INTO \"Database\" (\"Last Name\", \"First Name\", "
                                     "\"City\") VALUES (?, ?, ?)"));
        for (int i = 0; i < lastNames.size(); ++i) {
            query.addBindValue(lastNames.at(i));
            query.addBindValue(QStringLiteral("First %1").arg(i));
            query.addBindValue(QStringLiteral("City of ") + lastNames.at(i));
            if (!query.exec()) {
                if (own)
                    database.rollback();
                return false;
            }
        }
        return !own || database.commit();
    }

    QStringList column(const QString &name) const
    {
        QStringList values;
        QSqlQuery query(db());
        query.exec(QStringLiteral("SELECT \"%1\" FROM \"Database\" ORDER BY rowid").arg(name));
        while (query.next())
            values << query.value(0).toString();
        return values;
    }

private:
    QString m_name;
};

// An address book as the suite makes it, holding the records given.
inline bool makeAddressBook(const QString &path, const QStringList &lastNames)
{
    if (AddressTable::createIfMissing(path))
        return false;
    return FixtureConnection(path).addRecords(lastNames);
}

// Twelve names in no order; in the window's order they run Adams, Baker, Clark, Dalton,
// de Vries, Evans, Fisher, Garcia, Hughes, Irwin, Jones, King.
inline const QStringList TwelveNames = {
    QStringLiteral("Garcia"), QStringLiteral("de Vries"), QStringLiteral("King"),
    QStringLiteral("Adams"),  QStringLiteral("Irwin"),    QStringLiteral("Dalton"),
    QStringLiteral("Evans"),  QStringLiteral("Baker"),    QStringLiteral("Jones"),
    QStringLiteral("Hughes"), QStringLiteral("Clark"),    QStringLiteral("Fisher"),
};

// An address book whose "Database" is a view of a table holding the twelve names, not a table.
inline bool makeViewedAddressBook(const QString &path)
{
    if (!makeAddressBook(path, TwelveNames))
        return false;
    FixtureConnection book(path);
    return book.exec(QStringLiteral("ALTER TABLE \"Database\" RENAME TO People")) &&
           book.exec(QStringLiteral("CREATE VIEW \"Database\" AS SELECT * FROM People"));
}
