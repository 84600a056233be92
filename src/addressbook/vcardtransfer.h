#pragma once

#include "dataerror.h"
#include "vcard.h"

#include <QString>

#include <variant>

// vCard cards into and out of the address table, through a connection of their own to the
// address book's file, beside the one its window reads through.
namespace VCardTransfer {
struct Added {
    int records = 0;
    // Values longer than their column takes, cut to its length.
    int cut = 0;
    // Cards that named nobody.
    int skipped = 0;
};

// Adds one record per card read, each value cut to its column's length, in one transaction:
// every record or, when anything fails, none.
std::variant<Added, DataError> addCards(const QString &databasePath, VCard::Reading reading);

// Every record of the table, in the window's order.
std::variant<QList<AddressRecord>, DataError> allRecords(const QString &databasePath);
} // namespace VCardTransfer
