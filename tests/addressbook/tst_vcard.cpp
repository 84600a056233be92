/*
 * Tests VCard's reading, writing and fitting of address records. read() takes raw file bytes in
 * many forms and returns eight-field records plus a count of skipped cards. Those forms include
 * vCard 2.1, 3.0 and 4.0, folded lines, escapes, quoted-printable and base64 values, declared
 * charsets, UTF-8 and UTF-16 marks, and several cards with text between them. write() produces
 * version 4.0 cards with CR LF line ends and folding. The round-trip tests feed write()'s output
 * back to read(). fitToColumns trims each value to its column's limit and reports how many it cut.
 * Records are compared as string lists through asLists.
 */
#include "addressbook/addresstable.h"
#include "addressbook/vcard.h"

#include <QTest>

namespace {
// A record from its eight values, the missing ones empty.
AddressRecord record(const QStringList &values)
{
    AddressRecord made;
    // Values beyond the record's size are ignored rather than written out of range.
    for (int i = 0; i < values.size() && i < int(made.size()); ++i)
        made[i] = values[i];
    return made;
}

QList<QStringList> asLists(const QList<AddressRecord> &records)
{
    QList<QStringList> lists;
    for (const AddressRecord &one : records)
        lists.append(QStringList(one.begin(), one.end()));
    return lists;
}

QByteArray utf16WithMark(const QString &text)
{
    // The two mark bytes come before the text's UTF-16 code units, taken as raw bytes in the
    // machine's byte order. The length is size() * 2 because size() counts code units, not
    // characters.
    return "\xFF\xFE" + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

// The lines of a file joined with CR LF.
QByteArray crlf(const QList<QByteArray> &lines)
{
    QByteArray joined;
    for (const QByteArray &line : lines)
        joined += line + "\r\n";
    return joined;
}
} // namespace

class TestVCard : public QObject {
    Q_OBJECT

private slots:
    void readsWhatOtherProgramsWrite_data();
    void readsWhatOtherProgramsWrite();
    void writesVersion4Cards();
    void foldsLongLinesBetweenCharacters();
    void roundTrip_data();
    void roundTrip();
    void fitsValuesToTheirColumns_data();
    void fitsValuesToTheirColumns();
};

void TestVCard::readsWhatOtherProgramsWrite_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<QStringList>>("records");
    // The number of cards read() found but could not turn into a record.
    QTest::addColumn<int>("skipped");

    // Street, city and postcode come from the third, fourth and sixth ADR parts, and the region
    // and country are dropped. A voice TEL fills Phone, with its tel: prefix removed, and a fax
    // TEL fills Fax; FN is ignored when N is present.
    QTest::newRow("4.0 with every field")
        << crlf({"BEGIN:VCARD", "VERSION:4.0", "FN:Ann Adams", "N:Adams;Ann;;;",
                 "ADR;TYPE=work:;;1 Mill Lane;Leeds;;LS1 4AP;UK",
                 "TEL;VALUE=uri;TYPE=\"voice,work\":tel:+44-113-496-0000",
                 "TEL;TYPE=fax:+44 113 496 0001", "EMAIL:ann@example.org", "END:VCARD"})
        << QList<QStringList>{{"Adams", "Ann", "1 Mill Lane", "Leeds", "LS1 4AP",
                               "+44-113-496-0000", "+44 113 496 0001", "ann@example.org"}}
        << 0;
    // Unfolding drops the line end and one leading space, so "Rear " and " entrance" keep a single
    // blank. Escaped commas and semicolons are unescaped, an escaped newline becomes ", ", and
    // Phone is the first TEL that is not a fax, here the CELL one.
    QTest::newRow("3.0 folded, escaped, types in two parameters")
        << crlf({"BEGIN:VCARD", "VERSION:3.0", "N:O'Neill\\, Jr.;Brian;;;", "FN:Brian O'Neill",
                 "ADR;TYPE=WORK;TYPE=PREF:;;Flat 2\\; 14 High St\\nRear ",
                 " entrance;Bristol;;BS1 5TR;", "TEL;TYPE=WORK,FAX:0117 496 0002",
                 "TEL;TYPE=CELL:07700 900123", "TEL;TYPE=HOME:0117 496 0003",
                 "EMAIL;TYPE=INTERNET:brian@exa", " mple.org", "END:VCARD"})
        << QList<QStringList>{{"O'Neill, Jr.", "Brian", "Flat 2; 14 High St, Rear entrance",
                               "Bristol", "BS1 5TR", "07700 900123", "0117 496 0002",
                               "brian@example.org"}}
        << 0;
    // A trailing = is a soft break that joins the next line with no blank, and an encoded line
    // break inside the street becomes ", ".
    QTest::newRow("2.1 bare types, quoted-printable over two lines, charset")
        << crlf({"BEGIN:VCARD", "VERSION:2.1",
                 "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=C3=BCrgen",
                 "ADR;WORK;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:;;Stra=C3=9Fe 1=0D=0AHinterh=",
                 "aus;K=C3=B6ln;;50667", "TEL;WORK;VOICE:+49 221 000", "TEL;FAX:+49 221 001",
                 "END:VCARD"})
        << QList<QStringList>{{"Müller", "Jürgen", "Straße 1, Hinterhaus", "Köln", "50667",
                               "+49 221 000", "+49 221 001", ""}}
        << 0;
    // A bare QUOTED-PRINTABLE parameter still turns on decoding. Under 2.1 the continuation line's
    // leading blank is kept in the value, unlike the 3.0 row above.
    QTest::newRow("2.1 Latin-1 bytes, bare quoted-printable, folding keeps the blank")
        << crlf({"BEGIN:VCARD", "VERSION:2.1", "N;CHARSET=ISO-8859-1:Ren\xe9;Zo\xeb",
                 "ADR;QUOTED-PRINTABLE:;;Rue de la", " Paix=2C 5;Paris;;75002",
                 "EMAIL;INTERNET:zoe.rene@example.fr", "END:VCARD"})
        << QList<QStringList>{{"René", "Zoë", "Rue de la Paix, 5", "Paris", "75002", "", "",
                               "zoe.rene@example.fr"}}
        << 0;
    // In Shift_JIS the second byte of 表 is a backslash's; it escapes nothing.
    QTest::newRow("2.1 Shift_JIS, Latin-1 by another name")
        << crlf({"BEGIN:VCARD", "VERSION:2.1", "N;CHARSET=SHIFT_JIS:\x95\x5C;\x91\xBE\x98\x59",
                 "EMAIL;CHARSET=ISO8859-1:b\xC3\xA9"
                 "a@example.org",
                 "END:VCARD"})
        << QList<QStringList>{{"表", "太郎", "", "", "", "", "", "béa@example.org"}} << 0;
    // The value must come through exactly as the UTF-16 text held it, whatever CHARSET the
    // property names; this card also has no VERSION line.
    QTest::newRow("UTF-16 file naming an 8-bit charset")
        << utf16WithMark(
               QStringLiteral("BEGIN:VCARD\r\nN;CHARSET=ISO-8859-2:Nowak;Ma\u0142gorzata\r\n"
                              "END:VCARD\r\n"))
        << QList<QStringList>{{"Nowak", "Małgorzata", "", "", "", "", "", ""}} << 0;
    // Folding is undone before the parameters are parsed, so an ENCODING split over two lines
    // still applies, and the soft breaks then join three lines into the address.
    QTest::newRow("parameters folded before the colon, then soft breaks")
        << crlf({"BEGIN:VCARD", "VERSION:3.0", "N:Lee;Lu", "ADR;ENCODING=QUOTED-",
                 " PRINTABLE:;;Mill=", "=20Lane=", ";Leeds;;LS1", "END:VCARD"})
        << QList<QStringList>{{"Lee", "Lu", "Mill Lane", "Leeds", "LS1", "", "", ""}} << 0;
    // Each value is decoded in its own charset, and a charset the reader does not know still
    // yields a value rather than losing the field.
    QTest::newRow("2.1 charsets of other scripts, a charset unknown")
        << crlf({"BEGIN:VCARD", "VERSION:2.1",
                 "N;CHARSET=ISO-8859-2;ENCODING=QUOTED-PRINTABLE:Nowak;Ma=B3gorzata",
                 "ADR;CHARSET=KOI8-R:;;\xF4\xD7\xC5\xD2\xD3\xCB\xC1\xD1 1",
                 "EMAIL;CHARSET=no-such-charset:b\xE9"
                 "a@example.org",
                 "END:VCARD"})
        << QList<QStringList>{{"Nowak", "Małgorzata", "Тверская 1", "", "", "", "",
                               "béa@example.org"}}
        << 0;
    // The nested card after AGENT is passed over whole. Its N and TEL do not replace the outer
    // card's, and it is not counted as skipped.
    QTest::newRow("2.1 base64 value and a nested agent card")
        << crlf({"BEGIN:VCARD", "VERSION:2.1",
                 "N;ENCODING=BASE64:U21pdGg7Sm8=", "AGENT:", "BEGIN:VCARD", "VERSION:2.1",
                 "N:Agent;Secret", "TEL:999", "END:VCARD", "TEL;HOME:0113 496 0004", "END:VCARD"})
        << QList<QStringList>{{"Smith", "Jo", "", "", "", "0113 496 0004", "", ""}} << 0;
    // Text outside BEGIN and END is ignored, names match in any case, group prefixes such as
    // item1. are stripped, and bare LF line ends are accepted.
    QTest::newRow("several cards, text around them, lower case, groups")
        << QByteArray(
               "Exported contacts\r\nbegin:vcard\r\nversion:3.0\r\nn:Clark;Cy\r\n"
               "item1.tel:1\r\nend:vcard\r\n\r\nBEGIN:VCARD\nVERSION:4.0\nFN:Dee\nEND:VCARD\n"
               "trailing words")
        << QList<QStringList>{{"Clark", "Cy", "", "", "", "1", "", ""},
                              {"Dee", "", "", "", "", "", "", ""}}
        << 0;
    // When N is missing or all of its parts are empty, the unescaped FN fills Last Name.
    QTest::newRow("only FN, or an N that names nobody, gives FN as the last name")
        << crlf({"BEGIN:VCARD", "VERSION:4.0", "FN:ACME Ltd\\, Sales", "END:VCARD", "BEGIN:VCARD",
                 "VERSION:3.0", "N:;;;;", "FN:Evans Bakery", "END:VCARD"})
        << QList<QStringList>{{"ACME Ltd, Sales", "", "", "", "", "", "", ""},
                              {"Evans Bakery", "", "", "", "", "", "", ""}}
        << 0;
    // The card with only an EMAIL and the empty card both lack a name, so two cards are skipped.
    QTest::newRow("a card with neither N nor FN is skipped")
        << crlf({"BEGIN:VCARD", "VERSION:4.0", "EMAIL:nobody@example.org", "END:VCARD",
                 "BEGIN:VCARD", "VERSION:4.0", "N:Fisher;Fay", "END:VCARD", "BEGIN:VCARD",
                 "END:VCARD"})
        << QList<QStringList>{{"Fisher", "Fay", "", "", "", "", "", ""}} << 2;
    // For repeated properties the first one wins, with Phone taken from the first non-fax TEL even
    // though a fax comes before it.
    QTest::newRow("the first of each, a fax first")
        << crlf({"BEGIN:VCARD", "VERSION:4.0", "N:Garcia;Gil", "N:Other;Name", "TEL;TYPE=fax:F1",
                 "TEL;TYPE=fax:F2", "TEL:P1", "TEL:P2", "EMAIL:e1", "EMAIL:e2", "ADR:;;s1;c1;;z1;",
                 "ADR:;;s2;c2;;z2;", "END:VCARD"})
        << QList<QStringList>{{"Garcia", "Gil", "s1", "c1", "z1", "P1", "F1", "e1"}} << 0;
    // A UTF-8 mark is dropped, a lone CR ends a line, and a last card with no END:VCARD is still
    // read.
    QTest::newRow("UTF-8 byte order mark, lone CR line ends, a card cut off")
        << QByteArray("\xEF\xBB\xBF"
                      "BEGIN:VCARD\rVERSION:4.0\rN:H\xC3\xBC"
                      "ghes;Hal\rEND:VCARD\rBEGIN:VCARD\rN:Irwin;Ida")
        << QList<QStringList>{{"Hüghes", "Hal", "", "", "", "", "", ""},
                              {"Irwin", "Ida", "", "", "", "", "", ""}}
        << 0;
    QTest::newRow("UTF-16 with its byte order mark")
        << utf16WithMark(QStringLiteral("BEGIN:VCARD\r\nN:Jones;J\u00F6\r\nEND:VCARD\r\n"))
        << QList<QStringList>{{"Jones", "Jö", "", "", "", "", "", ""}} << 0;
    // A backslash before a character with no escape meaning is kept, while a doubled backslash
    // becomes one.
    QTest::newRow("a backslash that escapes nothing stays")
        << crlf({"BEGIN:VCARD", "VERSION:3.0", "N:King;K\\z", "EMAIL:k\\\\ing", "END:VCARD"})
        << QList<QStringList>{{"King", "K\\z", "", "", "", "", "", "k\\ing"}} << 0;
    QTest::newRow("no cards at all")
        << QByteArray("just some text\r\n") << QList<QStringList>() << 0;
}

void TestVCard::readsWhatOtherProgramsWrite()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<QStringList>, records);
    QFETCH(int, skipped);

    const VCard::Reading reading = VCard::read(file);
    QCOMPARE(asLists(reading.records), records);
    QCOMPARE(reading.skipped, skipped);
}

void TestVCard::writesVersion4Cards()
{
    // FN is first name then last name, or the last name alone. N and ADR keep their empty parts in
    // place, and commas and semicolons inside values are escaped. Fields that are empty produce no
    // property, so a last name alone gives just FN and N.
    const QByteArray written =
        VCard::write({record({"O'Neill; Sr.", "Brian", "1, Mill Lane", "Leeds", "LS1 4AP",
                              "0113 496 0000", "0113 496 0001", "brian@example.org"}),
                      record({"Nobody"})});
    QCOMPARE(
        written,
        crlf({"BEGIN:VCARD", "VERSION:4.0", "FN:Brian O'Neill\\; Sr.", "N:O'Neill\\; Sr.;Brian;;;",
              "ADR:;;1\\, Mill Lane;Leeds;;LS1 4AP;", "TEL;TYPE=\"work,voice\":0113 496 0000",
              "TEL;TYPE=\"work,fax\":0113 496 0001", "EMAIL:brian@example.org", "END:VCARD",
              "BEGIN:VCARD", "VERSION:4.0", "FN:Nobody", "N:Nobody;;;;", "END:VCARD"}));
}

// RFC 6350 allows 75 bytes a line; a character of several bytes goes whole to one line.
void TestVCard::foldsLongLinesBetweenCharacters()
{
    // One ASCII letter, then thirty copies of a character of several UTF-8 bytes, then three
    // letters. This makes the ADR line run past 75 bytes once but not twice, with byte boundaries
    // falling inside characters.
    const QString street = QStringLiteral("x") + QString(30, QChar(0x20AC)) + QStringLiteral("abc");
    const QByteArray written = VCard::write({record({"L", "F", street})});
    // Splitting on LF leaves the CR on each piece, hence the 75 + 1 limit, and leaves an empty
    // piece after the final line end.
    const QList<QByteArray> lines = written.split('\n');
    int continued = 0;
    for (const QByteArray &line : lines) {
        QVERIFY2(line.size() <= 75 + 1, line.constData());
        QVERIFY(!line.isEmpty() || &line == &lines.last());
        continued += line.startsWith(' ');
        // A line that survives a UTF-8 round trip unchanged holds only whole characters, so the
        // fold did not cut one apart.
        QVERIFY2(QString::fromUtf8(line).toUtf8() == line, line.constData());
    }
    QCOMPARE(continued, 1);
    QCOMPARE(asLists(VCard::read(written).records),
             (QList<QStringList>{{"L", "F", street, "", "", "", "", ""}}));
}

// Export of what was imported gives the same values back.
void TestVCard::roundTrip_data()
{
    QTest::addColumn<QList<QStringList>>("records");

    QTest::newRow("every field") << QList<QStringList>{
        {"Adams", "Ann", "1 Mill Lane", "Leeds", "LS1 4AP", "+44 113", "+44 114", "a@b.org"}};
    // Characters that look already escaped must be escaped again on write, so read gives back
    // exactly what was written.
    QTest::newRow("separators and backslashes")
        << QList<QStringList>{{"a;b", "c,d", "e\\f", "g\\;h", "i\\,", "\\", ";;", ",,"}};
    // Records with no last name, or with every field empty, must come back without being skipped.
    QTest::newRow("names only, or none")
        << QList<QStringList>{{"Baker", "", "", "", "", "", "", ""},
                              {"", "Cy", "", "", "", "", "", ""},
                              {"", "", "", "", "", "", "", ""},
                              {"", "", "Only a street", "", "", "", "", ""}};
    QTest::newRow("blanks at the ends")
        << QList<QStringList>{{" Dalton", "Dee ", "  ", "\tx", "", "", "", ""}};
    // Each field at its column's limit, the same limits that fitToColumns applies.
    QTest::newRow("at the boxes' limits") << QList<QStringList>{
        {QString(20, 'L'), QString(20, 'F'), QString(30, 'A'), QString(20, 'C'), QString(15, 'Z'),
         QString(30, 'P'), QString(30, 'X'), QString(40, 'E')}};
    QTest::newRow("beyond the basic plane and accents") << QList<QStringList>{
        {"\U0001F600Émile", "Ça va", "Straße", "Zürich", "", "", "", "ü@example.org"}};
    // "EMAIL:" plus 69 x's fills a 75-byte line, so the continuation line is " END:VCARD", which
    // read must unfold rather than take as the end of the card.
    QTest::newRow("a folded line that begins like the end of a card")
        << QList<QStringList>{{"Lee", "", "", "", "", "", "", QString(69, 'x') + "END:VCARD"}};
    QTest::newRow("a byte order mark and a blank after a line break")
        << QList<QStringList>{{"\uFEFFLee", "", "", "", "", "", "", ""}};
    // Text that looks like vCard lines must stay plain values.
    QTest::newRow("what looks like vCard syntax")
        << QList<QStringList>{{"END:VCARD", "BEGIN:VCARD", "tel:123", "=41", "N:x", "", "", ""}};
}

void TestVCard::roundTrip()
{
    QFETCH(QList<QStringList>, records);
    QList<AddressRecord> written;
    for (const QStringList &values : records)
        written.append(record(values));

    const VCard::Reading reading = VCard::read(VCard::write(written));
    QCOMPARE(asLists(reading.records), records);
    // A skipped count of 0 shows that no written card, even an empty one, failed to read back.
    QCOMPARE(reading.skipped, 0);
}

void TestVCard::fitsValuesToTheirColumns_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("fitted");
    QTest::addColumn<int>("cut");

    QTest::newRow("within the limits")
        << QStringList{"Adams", "Ann"} << QStringList{"Adams", "Ann"} << 0;
    // Each value is over its limit, First Name by five, so all eight are cut and the count is 8.
    QTest::newRow("each one over")
        << QStringList{QString(21, 'L'), QString(25, 'F'), QString(31, 'A'), QString(21, 'C'),
                       QString(16, 'Z'), QString(31, 'P'), QString(31, 'X'), QString(41, 'E')}
        << QStringList{QString(20, 'L'), QString(20, 'F'), QString(30, 'A'), QString(20, 'C'),
                       QString(15, 'Z'), QString(30, 'P'), QString(30, 'X'), QString(40, 'E')}
        << 8;
    // Nineteen letters plus a surrogate pair make 21 UTF-16 units. Cutting at 20 would split the
    // pair, so the whole character goes, leaving 19 letters and one cut.
    QTest::newRow("a character outside the basic plane across the limit")
        << QStringList{QString(19, 'L') + QStringLiteral("\U0001F600")}
        << QStringList{QString(19, 'L')} << 1;
}

void TestVCard::fitsValuesToTheirColumns()
{
    QFETCH(QStringList, values);
    QFETCH(QStringList, fitted);
    QFETCH(int, cut);

    AddressRecord fitting = record(values);
    // fitToColumns changes the record in place and returns how many values it shortened.
    QCOMPARE(VCard::fitToColumns(fitting), cut);
    QCOMPARE(asLists({fitting}), asLists({record(fitted)}));
}

// Creates no application object; these tests use neither an event loop nor SQL.
QTEST_APPLESS_MAIN(TestVCard)
#include "tst_vcard.moc"
