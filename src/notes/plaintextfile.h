#pragma once

#include "state/deskstate.h"
#include "state/filefailure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <variant>

// The notes window's text files as bytes, apart from the text box, so that they can be read
// and written without a window.
namespace PlainTextFile {
struct Text {
    QByteArray utf8;
    // What the file's bytes were, so that saving can give them back as they were.
    TextEncoding encoding = TextEncoding::Utf8;
};

// The text of a file as UTF-8, read by the data file's rule: bytes that are valid UTF-8
// stand for themselves, any others are Windows-1252, so no byte is lost. Line ends and a
// byte order mark stay.
Text textOf(const QByteArray &bytes);

// `utf8` in Windows-1252, byte for byte as the reader takes it, or nothing when a character
// has no byte there.
std::optional<QByteArray> windows1252(QByteArrayView utf8);

// The text of the file at `path`, or why there is none. Only a regular file of at most
// 256 MB is read.
std::variant<Text, FileFailure> read(const QString &path);

// Writes `utf8` followed by one CR LF, in `encoding` where every character fits it and in
// UTF-8 otherwise, through a temporary file that replaces the old one only when everything
// is written; where the folder refuses the temporary file, into the file itself.
std::optional<FileFailure> write(const QString &path, QByteArrayView utf8,
                                 TextEncoding encoding = TextEncoding::Utf8);
} // namespace PlainTextFile
