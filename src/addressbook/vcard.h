#pragma once

// vCard files, the address cards that other address books read and write, apart from the
// database and the window. Writing gives vCard 4.0 (RFC 6350) in UTF-8, one card a record;
// reading takes cards of versions 2.1, 3.0 and 4.0 as other programs write them: folded
// lines, escaped characters, the quoted-printable and base64 encodings and charset
// parameters of 2.1, several cards in one file, nested cards ignored.
//
// Of a card the address book keeps: N (family name into Last Name, given name into First
// Name; a card whose N names nobody gives its FN as the Last Name), the first ADR (street,
// locality and postal code into Adress, City and Zip Code), the first TEL of type fax as Fax
// and the first other TEL as Phone, and the first EMAIL. A card with neither N nor FN is
// skipped. A line break inside a value becomes ", ", since every box holds one line.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>

// One record of the address table, its columns in the table's order.
using AddressRecord = std::array<QString, 8>;

namespace VCard {
struct Reading {
    QList<AddressRecord> records;
    // Cards with neither N nor FN.
    int skipped = 0;
};

// The cards in `bytes`, whatever comes around them; values are not yet cut to the boxes'
// limits.
Reading read(QByteArrayView bytes);

// The records as vCard 4.0 cards: CR LF line ends, lines folded at 75 bytes, UTF-8.
QByteArray write(const QList<AddressRecord> &records);

// Cuts each value that is longer than its column takes (AddressTable::Columns) to that length,
// never between the two halves of a character outside the basic plane. Returns how many values
// were cut.
int fitToColumns(AddressRecord &record);
} // namespace VCard
