// Any bytes as a notes file: opening it never fails and loses no byte, saving what was opened
// in the encoding it was read in gives back the same bytes with the one CR LF that saving
// adds, and opening that again gives the same text with that CR LF.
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

PlainTextFile::Text opened(const QString &path)
{
    const std::variant<PlainTextFile::Text, FileFailure> text = PlainTextFile::read(path);
    fuzzCheck(std::holds_alternative<PlainTextFile::Text>(text),
              QStringLiteral("a regular file could not be opened"));
    return std::get<PlainTextFile::Text>(text);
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

    const PlainTextFile::Text read = opened(first);
    const QByteArray &text = read.utf8;
    fuzzCheck(text.isValidUtf8(), QStringLiteral("an opened text is not UTF-8"));
    fuzzCheck(ascii(text) == ascii(bytes),
              QStringLiteral("opening lost, added or moved a plain ASCII byte"));
    if (bytes.isValidUtf8())
        fuzzCheck(text == bytes, QStringLiteral("a UTF-8 file was not opened as it is"));
    else
        fuzzCheck(QString::fromUtf8(text).size() == bytes.size(),
                  QStringLiteral("a file that is not UTF-8 did not give one character a byte"));

    fuzzCheck(!PlainTextFile::write(saved, text, read.encoding), QStringLiteral("saving failed"));
    QFile file(saved);
    fuzzCheck(file.open(QIODevice::ReadOnly) && file.readAll() == bytes + "\r\n",
              QStringLiteral("saving did not write the file's own bytes and one CR LF"));
    fuzzCheck(opened(saved).utf8 == text + "\r\n",
              QStringLiteral("opening the saved file did not give the text and one CR LF"));
    return 0;
}
