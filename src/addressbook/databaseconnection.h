#pragma once

#include "dataerror.h"

#include <QSqlDatabase>
#include <QString>

// One connection to an existing SQLite file, opened shared for reading and writing. Opening
// never creates the file: a missing one is an error like any other. While another process
// writes, a statement waits for it (up to BusyTimeoutMs) instead of failing at once. Each
// connection has a name of its own, removed again when it closes, so that a window opened
// again in the same run starts afresh.
class DatabaseConnection {
public:
    static constexpr int BusyTimeoutMs = 5000;

    explicit DatabaseConnection(const QString &path);
    ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection &) = delete;
    DatabaseConnection &operator=(const DatabaseConnection &) = delete;

    bool isOpen() const { return m_error.number == DataError::None; }
    const DataError &error() const { return m_error; }
    QSqlDatabase database() const;

    // The name SQLite is given: a URI that forbids creating the file, with the path
    // percent-encoded so that any folder name reaches the file system as it is.
    static QString uriFor(const QString &path);

private:
    QString m_name;
    DataError m_error;
};
