// Any bytes as a notes file: opening it never fails and loses no byte, and saving what was
// opened and opening that again gives the same text with the one CR LF that saving adds.
// The files are real ones, read and written as the notes window does.
#include "fuzzcheck.h"

#include "notes/plaintextfile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <variant>

namespace {
// Every save syncs its file, which costs next to nothing in memory-backed /dev/shm.
QString workFolderBase()
{
    const QString memory = QStringLiteral("/dev/shm");
    return QDir(memory).exists() ? memory : QDir::tempPath();
}

QString workFolder()
{
    static const QTemporaryDir folder(workFolderBase() +
                                      QStringLiteral("/horalune-notesfuzz-XXXXXX"));
    fuzzCheck(folder.isValid(), QStringLiteral("no folder to work in"));
    return folder.path();
}

QByteArray opened(const QString &path)
{
    const std::variant<QByteArray, FileFailure> text = PlainTextFile::read(path);
    fuzzCheck(std::holds_alternative<QByteArray>(text),
              QStringLiteral("a regular file could not be opened"));
    return std::get<QByteArray>(text);
}

QByteArray ascii(const QByteArray &bytes)
{
    QByteArray kept;
    for (const char byte : bytes)
        if (static_cast<unsigned char>(byte) < 0x80)
            kept.append(byte);
    return kept;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString first = workFolder() + QStringLiteral("/first.txt");
    const QString saved = workFolder() + QStringLiteral("/saved.txt");
    {
        QFile file(first);
        fuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                      file.write(bytes) == bytes.size(),
                  QStringLiteral("the input could not be put in a file"));
    }

    const QByteArray text = opened(first);
    fuzzCheck(text.isValidUtf8(), QStringLiteral("an opened text is not UTF-8"));
    fuzzCheck(ascii(text) == ascii(bytes),
              QStringLiteral("opening lost, added or moved a plain ASCII byte"));
    if (bytes.isValidUtf8())
        fuzzCheck(text == bytes, QStringLiteral("a UTF-8 file was not opened as it is"));
    else
        fuzzCheck(QString::fromUtf8(text).size() == bytes.size(),
                  QStringLiteral("a file that is not UTF-8 did not give one character a byte"));

    fuzzCheck(!PlainTextFile::write(saved, text), QStringLiteral("saving failed"));
    QFile file(saved);
    fuzzCheck(file.open(QIODevice::ReadOnly) && file.readAll() == text + "\r\n",
              QStringLiteral("saving did not write the text and one CR LF"));
    fuzzCheck(opened(saved) == text + "\r\n",
              QStringLiteral("opening the saved file did not give the text and one CR LF"));
    return 0;
}
