#pragma once

#include <QString>

#include <array>
#include <optional>

// The address table: its name, its eight text columns with the longest value a box takes,
// the record source the window reads it through, and how an empty file comes to exist.
namespace AddressTable {
struct Column {
    const char *name;
    int limit;
};

inline constexpr std::array<Column, 8> Columns = {{
    {"Last Name", 20},
    {"First Name", 20},
    {"Adress", 30},
    {"City", 20},
    {"Zip Code", 15},
    {"Phone", 30},
    {"Fax", 30},
    {"E-mail", 40},
}};

inline const QString TableName = QStringLiteral("Database");
inline const QString FileName = QStringLiteral("database.mdb");
inline const QString RecordSource = QStringLiteral("select * from [Database] Order by [Last Name]");

QString columnName(int index);

// Makes an empty address database (the table and its index, no rows) at `path` unless a file
// is already there, which is left untouched. The file appears whole or not at all. Returns
// what went wrong, if anything.
std::optional<QString> createIfMissing(const QString &path);
} // namespace AddressTable
