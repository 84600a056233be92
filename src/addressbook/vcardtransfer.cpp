#include "vcardtransfer.h"

#include "addresstable.h"
#include "databaseconnection.h"
#include "sqlnames.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
QString engineText(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

DataError failure(qint16 number, const QString &what, const QSqlError &error)
{
    return {number, what + QStringLiteral(": ") + engineText(error)};
}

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
    const DatabaseConnection connection(databasePath);
    if (!connection.isOpen())
        return connection.error();
    QSqlDatabase db = connection.database();
    if (!db.transaction())
        return failure(DataError::CannotWrite, QStringLiteral("Cannot add the records"),
                       db.lastError());
    Added added;
    added.skipped = reading.skipped;
    {
        QSqlQuery insert(db);
        const QString marks = QStringList(int(AddressTable::Columns.size()), QStringLiteral("?"))
                                  .join(QLatin1Char(','));
        if (!insert.prepare(
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(SqlNames::quoted(AddressTable::TableName), columnList(), marks))) {
            const DataError error =
                failure(DataError::CannotWrite, QStringLiteral("Cannot add the records"),
                        insert.lastError());
            db.rollback();
            return error;
        }
        for (AddressRecord &record : reading.records) {
            added.cut += VCard::fitToColumns(record);
            for (const QString &value : record)
                insert.addBindValue(value);
            if (!insert.exec()) {
                const DataError error =
                    failure(DataError::CannotWrite, QStringLiteral("Cannot add the records"),
                            insert.lastError());
                insert.finish();
                db.rollback();
                return error;
            }
            ++added.records;
        }
    }
    if (!db.commit()) {
        const DataError error = failure(DataError::CannotWrite,
                                        QStringLiteral("Cannot add the records"), db.lastError());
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
    select.setForwardOnly(true);
    // The window's order: last names without regard to letter case, ties as they were added.
    if (!select.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 COLLATE NOCASE, rowid")
                         .arg(columnList(), SqlNames::quoted(AddressTable::TableName),
                              SqlNames::quoted(AddressTable::columnName(0)))))
        return failure(DataError::CannotRead, QStringLiteral("Cannot read the records"),
                       select.lastError());
    QList<AddressRecord> records;
    while (select.next()) {
        AddressRecord &record = records.emplace_back();
        for (std::size_t i = 0; i < record.size(); ++i)
            record[i] = select.value(int(i)).toString();
    }
    if (select.lastError().isValid())
        return failure(DataError::CannotRead, QStringLiteral("Cannot read the records"),
                       select.lastError());
    return records;
}
