#include "vcard.h"

#include "addresstable.h"
#include "state/datafile.h"

#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace {
// The columns' places in an AddressRecord.
enum Column { LastName, FirstName, Adress, City, ZipCode, Phone, Fax, Email };

// Longest line of a written card, in bytes, without its line end (RFC 6350, 3.2).
constexpr qsizetype FoldAt = 75;

bool sameWord(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The physical lines; CR LF, LF and a lone CR each end one.
QList<QByteArrayView> physicalLines(QByteArrayView bytes)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.append(bytes.sliced(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.append(bytes.sliced(start));
    return lines;
}

// A continued line, which begins with a blank, is part of a value, whatever it reads.
bool isCardLine(QByteArrayView line, QByteArrayView keyword)
{
    if (line.isEmpty() ||
        QChar::toLower(uchar(line.front())) != QChar::toLower(uchar(keyword.front())))
        return false;
    const QByteArrayView trimmed = line.trimmed();
    const qsizetype colon = trimmed.indexOf(':');
    return colon > 0 && sameWord(trimmed.first(colon).trimmed(), keyword) &&
           sameWord(trimmed.sliced(colon + 1).trimmed(), "VCARD");
}

// Where the parameters end and the value begins: the first colon outside double quotes. Over
// a line that grows at its end the search goes on where it stopped.
class ValueColon {
public:
    qsizetype in(QByteArrayView line)
    {
        // A piece joined after a soft break replaced the "=" last looked at, and an empty
        // piece leaves the line one shorter.
        for (m_searched = std::min(m_searched, line.size()); m_searched < line.size();
             ++m_searched) {
            if (line[m_searched] == '"')
                m_quoted = !m_quoted;
            else if (line[m_searched] == ':' && !m_quoted)
                return m_searched;
        }
        return -1;
    }

private:
    bool m_quoted = false;
    qsizetype m_searched = 0;
};

qsizetype valueColon(QByteArrayView line)
{
    return ValueColon().in(line);
}

// The parts of `text` between the separators that stand outside double quotes.
QList<QByteArrayView> splitOutsideQuotes(QByteArrayView text, char separator)
{
    QList<QByteArrayView> parts;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        else if (text[i] == separator && !quoted) {
            parts.append(text.sliced(start, i - start));
            start = i + 1;
        }
    }
    parts.append(text.sliced(start));
    return parts;
}

QByteArrayView unquoted(QByteArrayView text)
{
    text = text.trimmed();
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.sliced(1, text.size() - 2);
    return text;
}

enum class Encoding { Plain, QuotedPrintable, Base64 };

struct Property {
    QByteArrayView name;
    QList<QByteArray> types;
    Encoding encoding = Encoding::Plain;
    QByteArrayView charset;
    QByteArrayView value;
};

// The properties the address book keeps; the others are passed over unread.
bool isKept(QByteArrayView name)
{
    for (const char *kept : {"N", "FN", "ADR", "TEL", "EMAIL", "VERSION"}) {
        if (sameWord(name, kept))
            return true;
    }
    return false;
}

std::optional<Encoding> encodingNamed(QByteArrayView name)
{
    if (sameWord(name, "QUOTED-PRINTABLE"))
        return Encoding::QuotedPrintable;
    if (sameWord(name, "BASE64") || sameWord(name, "B"))
        return Encoding::Base64;
    if (sameWord(name, "8BIT") || sameWord(name, "7BIT"))
        return Encoding::Plain;
    return std::nullopt;
}

// A logical line: [group.]NAME[;param]*:value. Version 2.1 names types bare (TEL;FAX;WORK),
// the later versions as TYPE=fax,work, in one parameter or several, quoted or not.
std::optional<Property> parseProperty(QByteArrayView line)
{
    const qsizetype colon = valueColon(line);
    if (colon <= 0)
        return std::nullopt;
    const QByteArrayView head = line.first(colon);
    const qsizetype semicolon = head.indexOf(';');
    QByteArrayView name = (semicolon < 0 ? head : head.first(semicolon)).trimmed();
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0)
        name = name.sliced(dot + 1);
    Property property;
    property.name = name;
    property.value = line.sliced(colon + 1);
    if (semicolon < 0 || !isKept(name))
        return property;
    const QList<QByteArrayView> parameters = splitOutsideQuotes(head.sliced(semicolon + 1), ';');
    for (QByteArrayView parameter : parameters) {
        parameter = parameter.trimmed();
        const qsizetype equals = parameter.indexOf('=');
        if (equals < 0) {
            if (const std::optional<Encoding> encoding = encodingNamed(parameter))
                property.encoding = *encoding;
            else
                property.types.append(parameter.toByteArray().toLower());
            continue;
        }
        const QByteArrayView key = parameter.first(equals).trimmed();
        const QByteArrayView value = unquoted(parameter.sliced(equals + 1));
        if (sameWord(key, "TYPE")) {
            for (QByteArrayView type : splitOutsideQuotes(value, ','))
                property.types.append(unquoted(type).toByteArray().toLower());
        } else if (sameWord(key, "ENCODING")) {
            property.encoding = encodingNamed(value).value_or(Encoding::Plain);
        } else if (sameWord(key, "CHARSET")) {
            property.charset = value;
        }
    }
    return property;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QByteArray quotedPrintable(QByteArrayView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '=' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
            hexDigit(text[i + 2]) >= 0) {
            bytes.append(char(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2])));
            i += 2;
        } else {
            bytes.append(text[i]);
        }
    }
    return bytes;
}

// The parts of a structured value (N, ADR) between the semicolons that no backslash escapes.
QList<QByteArrayView> components(QByteArrayView value)
{
    QList<QByteArrayView> parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == '\\') {
            ++i;
        } else if (value[i] == ';') {
            parts.append(value.sliced(start, i - start));
            start = i + 1;
        }
    }
    parts.append(value.sliced(start));
    return parts;
}

struct CardRules {
    // Version 2.1: folding keeps the blank that begins a continued line, and only "\;" and
    // "\\" are escapes.
    bool legacy = false;
    // The values are the file's own bytes, in the charsets their properties name; in a
    // UTF-16 file, read as such, they are UTF-8 whatever a property says.
    bool namedCharsets = true;
};

QString unescaped(const QString &text, CardRules rules)
{
    if (!text.contains(QLatin1Char('\\')))
        return text;
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\\') || i + 1 == text.size()) {
            plain.append(c);
            continue;
        }
        const QChar next = text[i + 1];
        if (next == QLatin1Char('\\') || next == QLatin1Char(';') ||
            (!rules.legacy && next == QLatin1Char(','))) {
            plain.append(next);
        } else if (!rules.legacy && (next == QLatin1Char('n') || next == QLatin1Char('N'))) {
            plain.append(QLatin1Char('\n'));
        } else {
            // Not an escape: the backslash stays, as a program that does not escape wrote it.
            plain.append(c);
            continue;
        }
        ++i;
    }
    return plain;
}

// Every box holds one line: the lines of a value are joined with ", ".
QString oneLine(const QString &text)
{
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QStringList lines;
    for (const QString &line : QString(text)
                                   .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                   .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                                   .split(QLatin1Char('\n'))) {
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines.join(QStringLiteral(", "));
}

// The decoder of a charset that a property names, where the toolkit knows the charset and
// the rule of the suite's other text files does not cover it: UTF-8 where the bytes are valid
// UTF-8, Windows-1252 (which holds Latin-1 and ASCII) otherwise. Programs that name Latin-1
// often write Windows-1252 or UTF-8, which the rule reads right; and a value in a file of
// 8-bit lines cannot be UTF-16 or UTF-32.
std::optional<QStringDecoder> namedDecoder(QByteArrayView charset)
{
    const QByteArray name = charset.toByteArray();
    if (name.isEmpty() || QStringConverter::encodingForName(name.constData()))
        return std::nullopt;
    for (const char *covered : {"US-ASCII", "ASCII", "WINDOWS-1252", "CP1252"}) {
        if (sameWord(charset, covered))
            return std::nullopt;
    }
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid())
        return std::nullopt;
    return decoder;
}

// UTF-8 where the bytes are valid UTF-8, Windows-1252 otherwise. A byte order mark is a
// character like any other here: it can only stand inside a value.
QString decoded(QByteArrayView bytes)
{
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    return QString::fromUtf8(DataFile::asUtf8(bytes.toByteArray()));
}

QString textOf(QByteArrayView bytes, Encoding encoding, CardRules rules)
{
    const QString text = decoded(
        encoding == Encoding::QuotedPrintable ? QByteArrayView(quotedPrintable(bytes)) : bytes);
    return oneLine(unescaped(text, rules));
}

// A property's value cut into its components (one for a value that has no structure). A
// base64 value is decoded whole before it is cut; a quoted-printable one after, so that an
// encoded semicolon stays part of its component. A value in a charset named (see
// namedDecoder) is decoded whole into UTF-8 first, encoding included, since in charsets such
// as Shift_JIS the byte of a backslash is also the second byte of many characters; a
// semicolon encoded in quoted-printable then separates components too.
struct Components {
    QByteArray decoded;
    QList<QByteArrayView> parts;
    Encoding encoding = Encoding::Plain;
};

Components componentsOf(const Property &property, bool structured, CardRules rules)
{
    Components value;
    value.encoding = property.encoding;
    QByteArrayView bytes = property.value;
    if (value.encoding == Encoding::Base64) {
        // The decoder passes over the blanks that folding left.
        value.decoded = QByteArray::fromBase64(bytes.toByteArray());
        bytes = value.decoded;
        value.encoding = Encoding::Plain;
    }
    if (std::optional<QStringDecoder> decoder =
            rules.namedCharsets ? namedDecoder(property.charset) : std::nullopt) {
        const QByteArray raw = value.encoding == Encoding::QuotedPrintable ? quotedPrintable(bytes)
                                                                           : bytes.toByteArray();
        const QString text = (*decoder)(raw);
        if (!decoder->hasError()) {
            value.decoded = text.toUtf8();
            bytes = value.decoded;
            value.encoding = Encoding::Plain;
        }
    }
    if (structured)
        value.parts = components(bytes);
    else
        value.parts.append(bytes);
    return value;
}

// The text of one component; empty beyond the last.
QString textAt(const Components &value, qsizetype index, CardRules rules)
{
    if (index >= value.parts.size())
        return {};
    return textOf(value.parts[index], value.encoding, rules);
}

// Whether a logical line's value is quoted-printable, told as the line is joined piece by
// piece: the answer, once there is a colon, is kept. A line of many pieces is so read once,
// not once a piece.
class QuotedPrintableLine {
public:
    bool operator()(QByteArrayView line)
    {
        if (!m_answer) {
            const qsizetype colon = m_colon.in(line);
            if (colon < 0)
                return false;
            m_answer = line.first(colon).toByteArray().toUpper().contains("QUOTED-PRINTABLE");
        }
        return *m_answer;
    }

private:
    ValueColon m_colon;
    std::optional<bool> m_answer;
};

// Joins continued lines. A line that begins with a blank continues the one before it; in a
// quoted-printable value a line that ends with "=" continues on the next line.
QList<QByteArray> logicalLines(const QList<QByteArrayView> &lines, CardRules rules)
{
    QList<QByteArray> joined;
    bool softBreak = false;
    QuotedPrintableLine quotedPrintable;
    for (QByteArrayView line : lines) {
        const bool continued = !line.isEmpty() && (line.front() == ' ' || line.front() == '\t');
        if (!joined.isEmpty() && softBreak) {
            joined.last().chop(1);
            joined.last().append(line);
        } else if (!joined.isEmpty() && continued) {
            joined.last().append(rules.legacy ? line : line.sliced(1));
        } else {
            // Most lines stand alone and are not copied; one that is continued is, when the
            // continuation is appended.
            joined.append(QByteArray::fromRawData(line.data(), line.size()));
            quotedPrintable = {};
        }
        const QByteArray &last = joined.last();
        softBreak = last.endsWith('=') && quotedPrintable(last);
    }
    return joined;
}

bool isFax(const Property &property)
{
    return property.types.contains("fax");
}

// Version 4.0 writes a number as a URI ("tel:+44-113-496-0000"); the box holds the number.
QString telephone(const Property &property, CardRules rules)
{
    QString number = textAt(componentsOf(property, false, rules), 0, rules);
    if (number.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
        number.remove(0, 4);
    return number;
}

// One card's lines, between its BEGIN and END. Nothing when it names nobody.
std::optional<AddressRecord> cardRecord(const QList<QByteArrayView> &lines, bool namedCharsets)
{
    CardRules rules;
    rules.namedCharsets = namedCharsets;
    for (QByteArrayView line : lines) {
        if (!sameWord(line.first(std::min<qsizetype>(line.size(), 7)), "VERSION"))
            continue;
        const std::optional<Property> property = parseProperty(line);
        if (property && sameWord(property->name, "VERSION")) {
            rules.legacy = property->value.trimmed() == "2.1";
            break;
        }
    }
    AddressRecord record;
    bool hasN = false;
    bool hasFn = false;
    QString fullName;
    bool hasAdr = false;
    bool hasPhone = false;
    bool hasFax = false;
    bool hasEmail = false;
    for (const QByteArray &line : logicalLines(lines, rules)) {
        const std::optional<Property> property = parseProperty(line);
        if (!property)
            continue;
        const QByteArrayView name = property->name;
        if (sameWord(name, "N") && !hasN) {
            hasN = true;
            const Components parts = componentsOf(*property, true, rules);
            record[LastName] = textAt(parts, 0, rules);
            record[FirstName] = textAt(parts, 1, rules);
        } else if (sameWord(name, "FN") && !hasFn) {
            hasFn = true;
            fullName = textAt(componentsOf(*property, false, rules), 0, rules);
        } else if (sameWord(name, "ADR") && !hasAdr) {
            hasAdr = true;
            const Components parts = componentsOf(*property, true, rules);
            record[Adress] = textAt(parts, 2, rules);
            record[City] = textAt(parts, 3, rules);
            record[ZipCode] = textAt(parts, 5, rules);
        } else if (sameWord(name, "TEL") && isFax(*property) && !hasFax) {
            hasFax = true;
            record[Fax] = telephone(*property, rules);
        } else if (sameWord(name, "TEL") && !isFax(*property) && !hasPhone) {
            hasPhone = true;
            record[Phone] = telephone(*property, rules);
        } else if (sameWord(name, "EMAIL") && !hasEmail) {
            hasEmail = true;
            record[Email] = textAt(componentsOf(*property, false, rules), 0, rules);
        }
    }
    if (!hasN && !hasFn)
        return std::nullopt;
    if (record[LastName].isEmpty() && record[FirstName].isEmpty())
        record[LastName] = fullName;
    return record;
}

bool isUtf16(QByteArrayView bytes)
{
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

// A file that starts with a UTF-16 byte order mark is read as UTF-16; one with the UTF-8
// mark loses the mark. Any other is not copied: the result lives no longer than `bytes`.
QByteArray asEightBit(QByteArrayView bytes)
{
    if (isUtf16(bytes)) {
        QStringDecoder utf16(QStringDecoder::Utf16);
        return QString(utf16(bytes)).toUtf8();
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    return QByteArray::fromRawData(bytes.data(), bytes.size());
}

QString escapedText(const QString &text)
{
    const auto special = [](QChar c) {
        return c == QLatin1Char('\\') || c == QLatin1Char(',') || c == QLatin1Char(';') ||
               c == QLatin1Char('\r') || c == QLatin1Char('\n');
    };
    if (std::none_of(text.begin(), text.end(), special))
        return text;
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\') || c == QLatin1Char(',') || c == QLatin1Char(';')) {
            escaped.append(QLatin1Char('\\')).append(c);
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            escaped.append(QStringLiteral("\\n"));
        } else {
            escaped.append(c);
        }
    }
    return escaped;
}

// Appends one content line, folded so that no line is longer than FoldAt bytes and no
// character is cut in two.
void appendLine(QByteArray &out, const QByteArray &line)
{
    qsizetype start = 0;
    qsizetype room = FoldAt;
    while (line.size() - start > room) {
        qsizetype end = start + room;
        // Back off to the first byte of a UTF-8 sequence.
        while (end > start + 1 && (uchar(line[end]) & 0xC0) == 0x80)
            --end;
        out.append(line.constData() + start, end - start).append("\r\n ");
        start = end;
        room = FoldAt - 1;
    }
    out.append(line.constData() + start, line.size() - start).append("\r\n");
}

QByteArray card(const AddressRecord &record)
{
    QByteArray out = "BEGIN:VCARD\r\nVERSION:4.0\r\n";
    const QString fullName =
        QStringList{record[FirstName], record[LastName]}.join(QLatin1Char(' ')).trimmed();
    appendLine(out, "FN:" + escapedText(fullName).toUtf8());
    appendLine(out, "N:" + escapedText(record[LastName]).toUtf8() + ';' +
                        escapedText(record[FirstName]).toUtf8() + ";;;");
    if (!record[Adress].isEmpty() || !record[City].isEmpty() || !record[ZipCode].isEmpty())
        appendLine(out, "ADR:;;" + escapedText(record[Adress]).toUtf8() + ';' +
                            escapedText(record[City]).toUtf8() + ";;" +
                            escapedText(record[ZipCode]).toUtf8() + ';');
    if (!record[Phone].isEmpty())
        appendLine(out, "TEL;TYPE=\"work,voice\":" + escapedText(record[Phone]).toUtf8());
    if (!record[Fax].isEmpty())
        appendLine(out, "TEL;TYPE=\"work,fax\":" + escapedText(record[Fax]).toUtf8());
    if (!record[Email].isEmpty())
        appendLine(out, "EMAIL:" + escapedText(record[Email]).toUtf8());
    out.append("END:VCARD\r\n");
    return out;
}
} // namespace

VCard::Reading VCard::read(QByteArrayView bytes)
{
    const QByteArray text = asEightBit(bytes);
    Reading reading;
    QList<QByteArrayView> cardLines;
    int depth = 0;
    const auto finish = [&] {
        if (const std::optional<AddressRecord> record = cardRecord(cardLines, !isUtf16(bytes)))
            reading.records.append(*record);
        else
            ++reading.skipped;
        cardLines.clear();
    };
    for (QByteArrayView line : physicalLines(text)) {
        if (isCardLine(line, "BEGIN")) {
            ++depth;
        } else if (depth > 0 && isCardLine(line, "END")) {
            if (--depth == 0)
                finish();
        } else if (depth == 1) {
            cardLines.append(line);
        }
    }
    // A file cut off inside a card still gives what the card holds so far.
    if (depth > 0)
        finish();
    return reading;
}

QByteArray VCard::write(const QList<AddressRecord> &records)
{
    QByteArray out;
    for (const AddressRecord &record : records)
        out.append(card(record));
    return out;
}

int VCard::fitToColumns(AddressRecord &record)
{
    int cut = 0;
    for (std::size_t i = 0; i < record.size(); ++i) {
        const qsizetype limit = AddressTable::Columns[i].limit;
        QString &value = record[i];
        if (value.size() <= limit)
            continue;
        value.truncate(value[limit - 1].isHighSurrogate() ? limit - 1 : limit);
        ++cut;
    }
    return cut;
}
