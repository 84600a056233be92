#include "datafile.h"

#include "deskstate.h"
#include "numberform.h"

#include "regularfile.h"

#include <QStringList>

#include <array>

namespace {
const QString LineEnd = QStringLiteral("\r\n");
constexpr QByteArrayView ByteOrderMark = "\xEF\xBB\xBF";

struct FlagsLine {};

template <class... Ts> struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// Lines 1 to 27 in file order, the same field of each state at once; `States` are DeskState
// or const DeskState.
template <typename Visitor, typename... States> void visitFixedLines(Visitor &&visit, States &...s)
{
    visit(s.DefinedAlarm.Time...);
    visit(s.DefinedAlarm.Date...);
    visit(s.DefinedAlarm.Message...);
    visit(s.DefinedAlarm.Comment...);
    visit(s.WeeklyAlarm.Time...);
    visit(s.WeeklyAlarm.Weekday...);
    visit(s.WeeklyAlarm.Message...);
    visit(s.WeeklyAlarm.Comment...);
    visit(s.CarriedLine9...);
    visit(s.CarriedLine10...);
    visit(s.OpenWindowsFlags..., FlagsLine{});
    visit(s.NotesPlacement.Top...);
    visit(s.NotesPlacement.Left...);
    visit(s.NotesPlacement.Height...);
    visit(s.NotesPlacement.Width...);
    visit(s.CalculatorPlacement.Top...);
    visit(s.CalculatorPlacement.Left...);
    visit(s.AlarmsPlacement.Top...);
    visit(s.AlarmsPlacement.Left...);
    visit(s.DatabasePlacement.Top...);
    visit(s.DatabasePlacement.Left...);
    visit(s.CalendarPlacement.Top...);
    visit(s.CalendarPlacement.Left...);
    visit(s.MainPlacement.Top...);
    visit(s.MainPlacement.Left...);
    visit(s.MainPlacement.Height...);
    visit(s.MainPlacement.Width...);
}

// The open flags in the order of the flags line.
std::array<bool, ChildWindowKindCount> openFlags(const DeskState &state)
{
    return {state.NotesOpen, state.CalculatorOpen, state.AlarmsOpen, state.CalendarOpen,
            state.DatabaseOpen};
}

// A CR inside a one-line field would end its line when read and shift every later line of
// the file. A lone LF ends no line, so it stays and the field comes back unchanged.
QString singleLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

// Bytes 0x80 to 0x9F of Windows-1252; the rest of the code page equals Latin-1. The five
// unassigned bytes keep their Latin-1 control characters.
constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The lines of `text` from `start` on, joined with CR LF: a lone CR becomes CR LF and the
// last line end goes. A text whose line ends are all CR LF is only cut, never copied.
QByteArray notesFrom(QByteArray text, qsizetype start)
{
    qsizetype end = text.size();
    if (text.endsWith("\r\n"))
        end -= 2;
    else if (text.endsWith('\r'))
        --end;
    const auto isLoneCr = [&](qsizetype cr) { return cr + 1 == end || text.at(cr + 1) != '\n'; };
    qsizetype loneCrs = 0;
    for (qsizetype cr = text.indexOf('\r', start); cr >= 0 && cr < end;
         cr = text.indexOf('\r', cr + 1))
        loneCrs += isLoneCr(cr);
    if (loneCrs == 0) {
        text.truncate(end);
        text.remove(0, start);
        return text;
    }
    QByteArray notes;
    notes.reserve(end - start + loneCrs);
    qsizetype from = start;
    for (qsizetype cr = text.indexOf('\r', start); cr >= 0 && cr < end;
         cr = text.indexOf('\r', cr + 1)) {
        if (!isLoneCr(cr))
            continue;
        notes.append(QByteArrayView(text).sliced(from, cr + 1 - from)).append('\n');
        from = cr + 1;
    }
    notes.append(QByteArrayView(text).sliced(from, end - from));
    return notes;
}

void appendUtf8(QByteArray &utf8, char16_t character)
{
    if (character < 0x80) {
        utf8.append(char(character));
    } else if (character < 0x800) {
        utf8.append(char(0xC0 | (character >> 6))).append(char(0x80 | (character & 0x3F)));
    } else {
        utf8.append(char(0xE0 | (character >> 12)))
            .append(char(0x80 | ((character >> 6) & 0x3F)))
            .append(char(0x80 | (character & 0x3F)));
    }
}
} // namespace

QByteArray DataFile::asUtf8(QByteArray bytes)
{
    // Returned by itself, the parameter moves out; as a branch of ?: it would be shared until
    // the caller's whole expression ends, so that cutting the notes out of it would copy them.
    if (bytes.isValidUtf8())
        return bytes;
    return fromWindows1252(bytes);
}

QByteArray DataFile::fromWindows1252(QByteArrayView bytes)
{
    QByteArray utf8;
    utf8.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        appendUtf8(utf8,
                   (code >= 0x80 && code <= 0x9F) ? Windows1252High[code - 0x80] : char16_t(code));
    }
    return utf8;
}

void DataFile::parse(QByteArray text, DeskState &state)
{
    // Only the fixed lines are cut out; the notes, most of a large file, stay in the text.
    // A byte order mark belongs to no line.
    QStringList lines;
    qsizetype start = text.startsWith(ByteOrderMark) ? ByteOrderMark.size() : 0;
    while (lines.size() < FixedLines && start < text.size()) {
        const qsizetype end = text.indexOf('\r', start);
        if (end < 0) {
            lines.append(QString::fromUtf8(QByteArrayView(text).sliced(start)));
            start = text.size();
            break;
        }
        lines.append(QString::fromUtf8(QByteArrayView(text).sliced(start, end - start)));
        start = end + 1;
        if (start < text.size() && text.at(start) == '\n')
            ++start;
    }

    qsizetype index = 0;
    auto next = [&]() -> const QString * {
        const QString *line = index < lines.size() ? &lines[index] : nullptr;
        ++index;
        return line;
    };
    visitFixedLines(Overloaded{
                        [&](QString &field, FlagsLine = {}) {
                            if (const QString *line = next())
                                field = *line;
                        },
                        [&](LayoutNumber &field) {
                            if (const QString *line = next())
                                field = LayoutNumber::fromText(*line);
                        },
                        [&](qint16 &field) {
                            if (const QString *line = next())
                                field = int16FromText(*line);
                        },
                    },
                    state);

    if (start < text.size())
        state.NotesText = notesFrom(std::move(text), start);
}

QString DataFile::openWindowsFlags(const DeskState &state)
{
    QString flags;
    for (const bool open : openFlags(state))
        flags += open ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

QByteArray DataFile::fixedLines(const DeskState &state)
{
    QString text;
    visitFixedLines(
        Overloaded{
            [&](const QString &field) { text += singleLine(field) + LineEnd; },
            [&](const QString &, FlagsLine) {
                text += DataFile::openWindowsFlags(state) + LineEnd;
            },
            [&](const LayoutNumber &field) { text += singleLine(field.fileText()) + LineEnd; },
            [&](qint16 field) { text += QString::number(field) + LineEnd; },
        },
        state);
    return text.toUtf8();
}

bool DataFile::sameFixedLines(const DeskState &one, const DeskState &other)
{
    bool same = true;
    visitFixedLines(
        Overloaded{
            [&](const auto &field, const auto &otherField) { same = same && field == otherField; },
            [&](const QString &, const QString &, FlagsLine) {
                same = same && openFlags(one) == openFlags(other);
            },
        },
        one, other);
    return same;
}

QByteArray DataFile::compose(const DeskState &state)
{
    return fixedLines(state) + state.NotesText;
}

DeskState DataFile::firstRunState()
{
    DeskState state;
    applyFirstRunState(state);
    return state;
}

void DataFile::applyFirstRunState(DeskState &state)
{
    state.DefinedAlarm = {UndefinedSentinel, {}, {}, {}};
    state.WeeklyAlarm = {UndefinedSentinel, {}, {}, {}};
    state.OpenWindowsFlags = QStringLiteral("00000");
    // Twips: the main window 800 x 600 pixels at 100,40; the children spread over its area.
    state.MainPlacement = {LayoutNumber::fromFloat(600), LayoutNumber::fromFloat(1500),
                           LayoutNumber::fromFloat(9000), 12000};
    state.NotesPlacement = {LayoutNumber::fromFloat(120), LayoutNumber::fromFloat(120),
                            LayoutNumber::fromFloat(4245), 4470};
    state.CalculatorPlacement = {LayoutNumber::fromFloat(120), 4800};
    state.AlarmsPlacement = {LayoutNumber::fromFloat(4500), 120};
    state.CalendarPlacement = {LayoutNumber::fromFloat(3300), 5400};
    state.DatabasePlacement = {LayoutNumber::fromFloat(1200), 2400};
}

std::optional<FileFailure> Module1::ReadDataFile(DeskState &desk)
{
    RegularFile::Contents file = RegularFile::read(desk.DataFilePath);
    // No file, or an empty one, is a first run; the next confirmed exit writes the file.
    // Any other failure starts the same way, but the caller must say why.
    if (file.failure || file.bytes.isEmpty()) {
        DataFile::applyFirstRunState(desk);
        if (file.failure && file.failure->number != FileError::FileNotFound)
            return file.failure;
        return std::nullopt;
    }
    DataFile::parse(DataFile::asUtf8(std::move(file.bytes)), desk);
    return std::nullopt;
}

QString Module1::BuildOpenWindowsFlags(const DeskState &desk)
{
    return DataFile::openWindowsFlags(desk);
}

std::optional<FileFailure> DataFile::write(const QString &path, QByteArrayView fixedLines,
                                           QByteArrayView notes)
{
    // The notes may run to many megabytes, so they are written from where they stand, never
    // copied into one composed text first. A data file over the size that start-up reads is
    // refused here, where the user can still shorten the notes, not at the next start.
    return RegularFile::write(path, {fixedLines, notes, "\r\n"});
}

std::optional<FileFailure> Module1::WriteDataFile(const DeskState &desk)
{
    return DataFile::write(desk.DataFilePath, DataFile::fixedLines(desk), desk.NotesText);
}
