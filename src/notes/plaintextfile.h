#pragma once

#include "state/filefailure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <variant>

// The notes window's text files as bytes, apart from the text box, so that they can be read
// and written without a window.
namespace PlainTextFile {
// The text of a file as UTF-8, read by the data file's rule: bytes that are valid UTF-8
// stand for themselves, any others are Windows-1252, so no byte is lost. Line ends stay.
QByteArray textOf(const QByteArray &bytes);

// The text of the file at `path` as UTF-8, or why there is none. Only a regular file of at
// most 256 MB is read.
std::variant<QByteArray, FileFailure> read(const QString &path);

// Writes `text`, which is UTF-8, followed by one CR LF, through a temporary file that
// replaces the old one only when everything is written; where the folder refuses the
// temporary file, into the file itself.
std::optional<FileFailure> write(const QString &path, QByteArrayView text);
} // namespace PlainTextFile
