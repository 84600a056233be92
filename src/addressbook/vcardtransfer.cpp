/*
 * Each function opens its own connection to the address book's file for the one call and reports
 * any failure as a DataError instead of a result. addCards writes every card's record through one
 * prepared INSERT inside a single transaction. allRecords reads the whole table in the window's
 * order. Both name the columns through columnList, so a record's values are bound and read back by
 * the same positions.
 */
#include "vcardtransfer.h"

#include "addresstable.h"
#include "databaseconnection.h"
#include "sqlnames.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
// Every column of the address table in index order, each quoted and joined by commas. The insert's
// bind order and the select's value indexes both depend on this order.
QString columnList()
{
    QStringList columns;
    for (std::size_t i = 0; i < AddressTable::Columns.size(); ++i)
        columns << SqlNames::quoted(AddressTable::columnName(int(i)));
    return columns.join(QLatin1Char(','));
}
} // namespace

std::variant<VCardTransfer::Added, DataError> VCardTransfer::addCards(const QString &databasePath,
                                                                      VCard::Reading reading)
{
    // When the file cannot be opened, the connection's own error is returned and nothing is
    // touched.
    const DatabaseConnection connection(databasePath);
    if (!connection.isOpen())
        return connection.error();
    const auto cannotAdd = [](const QSqlError &error) {
        return DataError::fromSql(DataError::CannotWrite, QStringLiteral("Cannot add the records"),
                                  error);
    };
    QSqlDatabase db = connection.database();
    // Inside one transaction, a failure at any record can roll back the ones already inserted.
    if (!db.transaction())
        return cannotAdd(db.lastError());
    Added added;
    // Cards that named nobody were dropped while reading, so they never reach the loop; only their
    // count carries over.
    added.skipped = reading.skipped;
    {
        QSqlQuery insert(db);
        // One placeholder per column, so three columns would give "?,?,?".
        const QString marks = QStringList(int(AddressTable::Columns.size()), QStringLiteral("?"))
                                  .join(QLatin1Char(','));
        if (!insert.prepare(
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(SqlNames::quoted(AddressTable::TableName), columnList(), marks))) {
            const DataError error = cannotAdd(insert.lastError());
            db.rollback();
            return error;
        }
        for (AddressRecord &record : reading.records) {
            // The values are cut in place before binding, and the number cut is summed over all
            // records.
            added.cut += VCard::fitToColumns(record);
            // Values are bound in the record's own order, which must match the column list.
            for (const QString &value : record)
                insert.addBindValue(value);
            if (!insert.exec()) {
                const DataError error = cannotAdd(insert.lastError());
                // The failed statement is released before the transaction is rolled back.
                insert.finish();
                db.rollback();
                return error;
            }
            // Every failure returns early, so a returned count always equals the number of records
            // read.
            ++added.records;
        }
    }
    if (!db.commit()) {
        // The error is taken before the rollback, so the rollback cannot replace the database's
        // last error.
        const DataError error = cannotAdd(db.lastError());
        db.rollback();
        return error;
    }
    return added;
}

std::variant<QList<AddressRecord>, DataError> VCardTransfer::allRecords(const QString &databasePath)
{
    const DatabaseConnection connection(databasePath);
    if (!connection.isOpen())
        return connection.error();
    QSqlQuery select(connection.database());
    // The rows are read once, front to back, so the query need not keep the rows already passed.
    select.setForwardOnly(true);
    // The window's order: last names without regard to letter case, ties as they were added.
    if (!select.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 COLLATE NOCASE, rowid")
                         .arg(columnList(), SqlNames::quoted(AddressTable::TableName),
                              SqlNames::quoted(AddressTable::columnName(0)))))
        return DataError::fromSql(DataError::CannotRead, QStringLiteral("Cannot read the records"),
                                  select.lastError());
    QList<AddressRecord> records;
    while (select.next()) {
        // A fresh record's size sets how many columns are read, each by its position in the column
        // list.
        AddressRecord &record = records.emplace_back();
        for (std::size_t i = 0; i < record.size(); ++i)
            record[i] = select.value(int(i)).toString();
    }
    // next() also returns false on a failed read, so the error check separates a failure from the
    // last row.
    if (select.lastError().isValid())
        return DataError::fromSql(DataError::CannotRead, QStringLiteral("Cannot read the records"),
                                  select.lastError());
    // An empty table gives an empty list, not an error.
    return records;
}
