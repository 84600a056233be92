#pragma once

#include <QString>
#include <QtGlobal>

class QSqlError;

// An error of the address book's record set, as its navigation control reports it: a number
// that says what kind of step failed and the text a person reads, which carries the
// database engine's own words where there are any.
struct DataError {
    enum Number : qint16 {
        None = 0,
        CannotOpen = 1,
        CannotRead = 2,
        CannotWrite = 3,
        NoCurrentRecord = 4,
        NotABookmark = 5,
        NoRecordSet = 6,
        UnknownRecordSource = 7,
    };

    qint16 number = None;
    QString text;

    static DataError noRecordSet();
    // "`what`: " and why, in the engine's own words where it gave any.
    static DataError fromSql(qint16 number, const QString &what, const QSqlError &error);
};
