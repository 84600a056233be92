#include "plaintextfile.h"

#include "state/datafile.h"
#include "state/regularfile.h"

QByteArray PlainTextFile::textOf(const QByteArray &bytes)
{
    return DataFile::asUtf8(bytes);
}

std::variant<QByteArray, FileFailure> PlainTextFile::read(const QString &path)
{
    const RegularFile::Contents contents = RegularFile::read(path);
    if (contents.failure)
        return *contents.failure;
    return textOf(contents.bytes);
}

std::optional<FileFailure> PlainTextFile::write(const QString &path, QByteArrayView text)
{
    QByteArray bytes;
    bytes.reserve(text.size() + 2);
    bytes.append(text).append("\r\n");
    // A folder that takes no temporary file may still hold a file that can be rewritten.
    return RegularFile::write(path, bytes, RegularFile::DirectWrite::WhenFolderRefuses);
}
