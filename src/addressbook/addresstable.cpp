#include "addresstable.h"

#include "sqlnames.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

QString AddressTable::columnName(int index)
{
    return QString::fromLatin1(Columns.at(index).name);
}

namespace {
std::optional<QString> createTable(const QString &path)
{
    const QString connection = QStringLiteral("create-") + QUuid::createUuid().toString();
    std::optional<QString> failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open())
            return db.lastError().text();
        QStringList columns;
        for (int i = 0; i < int(AddressTable::Columns.size()); ++i)
            columns << SqlNames::quoted(AddressTable::columnName(i)) + QStringLiteral(" TEXT");
        const QString table = SqlNames::quoted(AddressTable::TableName);
        // The window reads the table ordered by last name without regard to letter case;
        // an index in that collation serves the order without sorting.
        const QStringList statements = {
            QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns.join(QStringLiteral(", "))),
            QStringLiteral("CREATE INDEX %1 ON %2 (%3 COLLATE NOCASE)")
                .arg(SqlNames::quoted(QStringLiteral("Database by Last Name")), table,
                     SqlNames::quoted(AddressTable::columnName(0))),
        };
        QSqlQuery query(db);
        db.transaction();
        for (const QString &statement : statements) {
            if (!query.exec(statement)) {
                failure = query.lastError().text();
                break;
            }
        }
        query.finish();
        if (failure)
            db.rollback();
        else if (!db.commit())
            failure = db.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return failure;
}
} // namespace

std::optional<QString> AddressTable::createIfMissing(const QString &path)
{
    if (QFileInfo::exists(path))
        return std::nullopt;
    // Built under a name of its own and then given the real name, so that nobody ever opens
    // a half-made file, and a file that another process made meanwhile is never replaced.
    const QString building =
        path + QStringLiteral(".new-") + QString::number(QCoreApplication::applicationPid());
    QFile::remove(building);
    if (std::optional<QString> failure = createTable(building)) {
        QFile::remove(building);
        return failure;
    }
    QFile built(building);
    if (!built.rename(path)) {
        const QString reason = built.errorString();
        built.remove();
        if (QFileInfo::exists(path))
            return std::nullopt;
        return reason;
    }
    return std::nullopt;
}
