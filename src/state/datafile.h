#pragma once

#include "filefailure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

struct DeskState;

// The data file "data.hrl": 27 fixed lines, then the notes text. Every line ends with CR LF;
// a lone CR also ends a line when reading, a lone LF is an ordinary character.
namespace DataFile {
inline constexpr int FixedLines = 27;

// The text of the bytes as UTF-8: the bytes themselves where they are valid UTF-8 (no copy),
// otherwise read as Windows-1252, so a file from an 8-bit system keeps every character.
QByteArray asUtf8(QByteArray bytes);
// The bytes read as Windows-1252, in UTF-8: one character a byte, whatever the bytes are.
QByteArray fromWindows1252(QByteArrayView bytes);

// Fills the fields of the lines that the UTF-8 text has; fields of missing lines keep their
// values. The notes are cut out of `text` itself, copied only where a lone CR must become
// CR LF.
void parse(QByteArray text, DeskState &state);

// Lines 1 to 27, each with its CR LF.
QByteArray fixedLines(const DeskState &state);
// Whether the two desks have the same lines 1 to 27, told without writing them: cheap enough
// to ask every second.
bool sameFixedLines(const DeskState &one, const DeskState &other);
// The fixed lines followed by the notes text: everything but the final line end, which
// writing the file adds.
QByteArray compose(const DeskState &state);

// Replaces the file at `path` with the fixed lines, the UTF-8 notes text and the final line
// end, written one after the other: what the exit writes, and what is written as the user
// goes from a copy of the desk.
std::optional<FileFailure> write(const QString &path, QByteArrayView fixedLines,
                                 QByteArrayView notes);

QString openWindowsFlags(const DeskState &state);

// What a first run starts from when there is no data file yet: empty alarm slots, no window
// open, every window fully inside a 1024 x 768 screen.
void applyFirstRunState(DeskState &state);
DeskState firstRunState();
} // namespace DataFile

namespace Module1 {
// Fills the desk from the data file. A missing or empty file gives a first run in silence;
// a file that exists but cannot be read gives a first run too, and the reason, which the
// user must see before anything else happens.
std::optional<FileFailure> ReadDataFile(DeskState &desk);
std::optional<FileFailure> WriteDataFile(const DeskState &desk);
QString BuildOpenWindowsFlags(const DeskState &desk);
} // namespace Module1
