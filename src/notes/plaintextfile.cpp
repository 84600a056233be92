#include "plaintextfile.h"

#include "state/datafile.h"
#include "state/regularfile.h"

#include <QHash>

PlainTextFile::Text PlainTextFile::textOf(const QByteArray &bytes)
{
    // Valid UTF-8 stands for itself; checking first spares a copy of the whole text.
    if (bytes.isValidUtf8())
        return {bytes, TextEncoding::Utf8};
    return {DataFile::asUtf8(bytes), TextEncoding::Windows1252};
}

std::optional<QByteArray> PlainTextFile::windows1252(QByteArrayView utf8)
{
    // The reader's own table, taken from it whole: every byte once is never valid UTF-8, so
    // the reader decodes them as Windows-1252, one character a byte.
    static const QHash<char16_t, char> bytesOf = [] {
        QByteArray every(256, Qt::Uninitialized);
        for (int byte = 0; byte < 256; ++byte)
            every[byte] = char(byte);
        const QString characters = QString::fromUtf8(DataFile::asUtf8(every));
        QHash<char16_t, char> table;
        for (int byte = 0; byte < 256; ++byte)
            table.insert(characters[byte].unicode(), char(byte));
        return table;
    }();
    const QString text = QString::fromUtf8(utf8);
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t character = text[i].unicode();
        if (character < 0x80) {
            bytes[i] = char(character);
            continue;
        }
        const auto found = bytesOf.constFind(character);
        if (found == bytesOf.constEnd())
            return std::nullopt;
        bytes[i] = *found;
    }
    return bytes;
}

std::variant<PlainTextFile::Text, FileFailure> PlainTextFile::read(const QString &path)
{
    const RegularFile::Contents contents = RegularFile::read(path);
    if (contents.failure)
        return *contents.failure;
    return textOf(contents.bytes);
}

std::optional<FileFailure> PlainTextFile::write(const QString &path, QByteArrayView utf8,
                                                TextEncoding encoding)
{
    std::optional<QByteArray> bytes;
    if (encoding == TextEncoding::Windows1252)
        bytes = windows1252(utf8);
    if (!bytes) {
        bytes.emplace();
        bytes->reserve(utf8.size() + 2);
        bytes->append(utf8);
    }
    bytes->append("\r\n");
    // A folder that takes no temporary file may still hold a file that can be rewritten.
    return RegularFile::write(path, *bytes, RegularFile::DirectWrite::WhenFolderRefuses);
}
