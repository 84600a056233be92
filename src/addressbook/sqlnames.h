#pragma once

#include <QString>

// Table and column names come from the record source and the table's definition, never from
// what a person types; values always travel as bound parameters.
namespace SqlNames {
// A name as an SQL identifier, whatever characters it holds.
inline QString quoted(const QString &name)
{
    QString doubled = name;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}
} // namespace SqlNames
