/*
 * Builds record set errors: fixed text when none is open, or the failed step joined with the
 * engine's reason.
 */
#include "dataerror.h"

#include <QSqlError>

DataError DataError::noRecordSet()
{
    return {NoRecordSet, QStringLiteral("There is no open record set.")};
}

DataError DataError::fromSql(qint16 number, const QString &what, const QSqlError &error)
{
    const QString why = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return {number, what + QStringLiteral(": ") + why};
}
