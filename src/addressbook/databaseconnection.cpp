/*
 * Registers a QSQLITE connection under a name unique to this object and opens it on the file's URI
 * with a busy timeout. A failure to open is kept in m_error rather than thrown. The destructor
 * closes the connection and then removes its name.
 */
#include "databaseconnection.h"

#include <QSqlError>
#include <QUrl>
#include <QUuid>

DatabaseConnection::DatabaseConnection(const QString &path)
    : m_name(QStringLiteral("addressbook-") + QUuid::createUuid().toString())
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(uriFor(path));
    // QSQLITE_OPEN_URI makes the driver read the name as a URI, so the mode=rw in it takes effect.
    db.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    if (!db.open())
        m_error = DataError::fromSql(DataError::CannotOpen, QStringLiteral("Cannot open ") + path,
                                     db.lastError());
}

DatabaseConnection::~DatabaseConnection()
{
    {
        // The handle lives only in this block, so it is gone before removeDatabase, which
        // otherwise warns that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase DatabaseConnection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

QString DatabaseConnection::uriFor(const QString &path)
{
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw");
}
