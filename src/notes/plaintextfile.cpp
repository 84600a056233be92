#include "plaintextfile.h"

#include "state/datafile.h"
#include "state/regularfile.h"

#include <array>
#include <memory>

PlainTextFile::Text PlainTextFile::textOf(const QByteArray &bytes)
{
    // Valid UTF-8 stands for itself; checking first spares a copy of the whole text.
    if (bytes.isValidUtf8())
        return {bytes, TextEncoding::Utf8};
    return {DataFile::fromWindows1252(bytes), TextEncoding::Windows1252};
}

std::optional<QByteArray> PlainTextFile::windows1252(QByteArrayView utf8)
{
    // The reader's own table, turned round: indexed by the character, -1 where it has no
    // byte, so a look-up costs no more than the copy.
    static const auto bytesOf = [] {
        QByteArray every(256, Qt::Uninitialized);
        for (int byte = 0; byte < 256; ++byte)
            every[byte] = char(byte);
        const QString characters = QString::fromUtf8(DataFile::fromWindows1252(every));
        auto table = std::make_unique<std::array<qint16, 0x10000>>();
        table->fill(-1);
        for (int byte = 0; byte < 256; ++byte)
            (*table)[characters[byte].unicode()] = qint16(byte);
        return table;
    }();
    const QString text = QString::fromUtf8(utf8);
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qint16 byte = (*bytesOf)[text[i].unicode()];
        if (byte < 0)
            return std::nullopt;
        bytes[i] = char(byte);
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
