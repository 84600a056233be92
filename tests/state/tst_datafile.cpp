#include "state/datafile.h"
#include "state/deskstate.h"
#include "support/filenodes.h"
#include "support/filesizelimit.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace FileNodes;

namespace {
const QByteArray EmptyHead = "Undefined\r\n\r\n\r\n\r\nUndefined\r\n\r\n\r\n\r\n\r\n\r\n";

// Lines 12 to 27 as a realistic file has them.
QByteArray placementLines()
{
    QByteArray lines;
    // The sixteen values in file order: the notes placement as top, left, height and width, then
    // four placements of top and left, then the main placement as four values.
    for (const char *line : {"120", "120", "4245", "4470", "120", "4800", "4500", "120", "1200",
                             "2400", "3300", "5400", "600", "1500", "9000", "12000"})
        lines += QByteArray(line) + "\r\n";
    return lines;
}
} // namespace

class TestDataFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void roundTrip_data();
    void roundTrip();
    void readsLineEnds_data();
    void readsLineEnds();
    void shortFileKeepsStartValues();
    void longFileGoesOnIntoTheNotes();
    void notesAreCutOutOfTheBytesRead();
    void oddNumbers();
    void windows1252File();
    void missingFileStartsAfresh();
    void writesExampleFileExactly();
    void untouchedLayoutLinesWrittenBackByteForByte();
    void carriageReturnInsideOneLineFieldBecomesSpace();
    void sameFixedLinesNoticesEveryLine();
    void badDataFiles_data();
    void badDataFiles();
    void failedWriteKeepsOldFileAndIsReported();
    void writeIntoMissingDirectoryIsReported();

private:
    // The case's own desk, set up afresh by init().
    DeskState m_state;
    std::optional<QTemporaryDir> m_dir;
};

void TestDataFile::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    // Others may reach what is inside, so that only a file's own mode decides who reads it.
    QCOMPARE(::chmod(QFile::encodeName(m_dir->path()).constData(), 0711), 0);
    m_state = DeskState{};
    m_state.DataFilePath = m_dir->filePath(QStringLiteral("data.hrl"));
}

void TestDataFile::roundTrip_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("line9");
    QTest::addColumn<QString>("notesTop");
    QTest::newRow("empty notes, nothing open") << ""
                                               << "00000"
                                               << "nine"
                                               << "120";
    QTest::newRow("notes ending with a line end") << "shopping\r\n"
                                                  << "10010"
                                                  << "nine"
                                                  << "120";
    QTest::newRow("several lines") << "one\r\ntwo\r\n\r\nfour"
                                   << "11111"
                                   << "nine"
                                   << "120";
    QTest::newRow("lone LF inside a notes line") << "a\nb\r\nc"
                                                 << "01100"
                                                 << "nine"
                                                 << "120";
    QTest::newRow("non-ASCII text")
        << QStringLiteral("Café – 10 €") << "00001" << QStringLiteral("neun – 9 €") << "120";
    QTest::newRow("lone LF inside line 9") << "notes"
                                           << "00000"
                                           << "carried\nnine"
                                           << "120";
    QTest::newRow("lone LF ending layout line 12") << "notes"
                                                   << "00000"
                                                   << "nine"
                                                   << "120\n";
}

void TestDataFile::roundTrip()
{
    QFETCH(QString, notes);
    QFETCH(QString, flags);
    QFETCH(QString, line9);
    QFETCH(QString, notesTop);
    DeskState &desk = m_state;
    desk.DefinedAlarm = {"08:30:00", "12-24-1998", "Wake up", "daily"};
    desk.WeeklyAlarm = {"07:15:00", "Monday", "Standup", ""};
    desk.CarriedLine9 = line9;
    desk.CarriedLine10 = "ten";
    // Top is given as text, so a row's "120\n" must come back with its lone LF, while Left and
    // Height go in as floats.
    desk.NotesPlacement = {LayoutNumber::fromText(notesTop), LayoutNumber::fromFloat(-60),
                           LayoutNumber::fromFloat(1234.5f), 4470};
    desk.CalendarPlacement = {LayoutNumber::fromFloat(3300), -15};
    desk.MainPlacement = {LayoutNumber::fromText("0600"), LayoutNumber(),
                          LayoutNumber::fromFloat(9000), 12000};
    desk.NotesText = notes.toUtf8();
    for (int i = 0; i < ChildWindowKindCount; ++i)
        openFlag(desk, ChildWindowKind(i)) = flags[i] == QLatin1Char('1');
    const QByteArray written = DataFile::compose(desk);
    // An empty optional from WriteDataFile means the write succeeded.
    QVERIFY(!Module1::WriteDataFile(m_state));

    const QString path = desk.DataFilePath;
    desk = DeskState{};
    desk.DataFilePath = path;
    // Reading into a fresh DeskState with only the path set proves each value below came from the
    // file.
    Module1::ReadDataFile(m_state);

    QCOMPARE(desk.NotesText, notes.toUtf8());
    QCOMPARE(desk.OpenWindowsFlags, flags);
    QCOMPARE(desk.DefinedAlarm.Date, QStringLiteral("12-24-1998"));
    QCOMPARE(desk.WeeklyAlarm.Weekday, QStringLiteral("Monday"));
    QCOMPARE(desk.CarriedLine9, line9);
    QCOMPARE(desk.NotesPlacement.Top.fileText(), notesTop);
    QCOMPARE(desk.NotesPlacement.Height.toFloat(), 1234.5f);
    QCOMPARE(desk.NotesPlacement.Left.toFloat(), -60.0f);
    QCOMPARE(int(desk.CalendarPlacement.Left), -15);
    QCOMPARE(desk.MainPlacement.Top.fileText(), QStringLiteral("0600"));
    // A default LayoutNumber is written as an empty line and read back as empty text.
    QCOMPARE(desk.MainPlacement.Left.fileText(), QString());
    // The open flags are not read back, so compare the rest of the file through its text.
    for (int i = 0; i < ChildWindowKindCount; ++i)
        openFlag(desk, ChildWindowKind(i)) = flags[i] == QLatin1Char('1');
    // Byte equality of the recomposed file covers every field not compared one by one above.
    QCOMPARE(DataFile::compose(desk), written);
}

void TestDataFile::readsLineEnds_data()
{
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<QString>("notes");
    QTest::newRow("lone CR ends a line") << QByteArray("a\rb\r\n") << "a\r\nb";
    QTest::newRow("lone LF stays in the line") << QByteArray("a\nb\r\n") << "a\nb";
    QTest::newRow("exactly 27 lines") << QByteArray() << "";
    QTest::newRow("last line without line end") << QByteArray("last") << "last";
    QTest::newRow("empty line 28") << QByteArray("\r\n") << "";
    QTest::newRow("trailing empty line kept") << QByteArray("x\r\n\r\n") << "x\r\n";
}

void TestDataFile::readsLineEnds()
{
    QFETCH(QByteArray, tail);
    QFETCH(QString, notes);
    writeBytes(m_state.DataFilePath, EmptyHead + "10100\r\n" + placementLines() + tail);
    Module1::ReadDataFile(m_state);
    QCOMPARE(m_state.NotesText, notes.toUtf8());
    QCOMPARE(m_state.OpenWindowsFlags, QStringLiteral("10100"));
    QCOMPARE(int(m_state.MainPlacement.Width), 12000);
}

void TestDataFile::shortFileKeepsStartValues()
{
    writeBytes(m_state.DataFilePath, EmptyHead + "00000\r\n1\r\n2\r\n3\r\n4.5\r\n");
    Module1::ReadDataFile(m_state);
    QCOMPARE(m_state.NotesPlacement.Height.fileText(), QStringLiteral("3"));
    // 4.5 rounds half to even, to 4, for the integer width.
    QCOMPARE(int(m_state.NotesPlacement.Width), 4);
    QCOMPARE(m_state.CalculatorPlacement.Top.fileText(), QString());
    QCOMPARE(m_state.CalculatorPlacement.Top.toFloat(), 0.0f);
    QCOMPARE(int(m_state.MainPlacement.Width), 0);
    QCOMPARE(m_state.NotesText, QByteArray());

    const QByteArray written = DataFile::compose(m_state);
    // Composing writes the rounded width, the unread calculator top as an empty line and its
    // unread integer as 0.
    QVERIFY(written.startsWith(EmptyHead + "00000\r\n1\r\n2\r\n3\r\n4\r\n\r\n0\r\n"));
}

void TestDataFile::longFileGoesOnIntoTheNotes()
{
    QByteArray notes;
    // Forty thousand notes lines, far more than a 16-bit line count holds.
    for (int i = 1; i <= 40000; ++i)
        notes += QByteArray::number(i) + "\r\n";
    writeBytes(m_state.DataFilePath, EmptyHead + "00000\r\n" + placementLines() + notes);
    Module1::ReadDataFile(m_state);
    const QStringList lines = QString::fromUtf8(m_state.NotesText).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 40000);
    QCOMPARE(lines.first(), QStringLiteral("1"));
    QCOMPARE(lines.at(32766 - 28), QStringLiteral("32739"));
    QCOMPARE(lines.last(), QStringLiteral("40000"));
}

// A data file of many megabytes of notes is held once: the notes stay where they were read.
void TestDataFile::notesAreCutOutOfTheBytesRead()
{
    QByteArray bytes = EmptyHead + "00000\r\n" + placementLines() + "notes\r\nmore\r\n";
    const char *const first = bytes.constData();
    const char *const last = first + bytes.size();
    // bytes is moved into parse through asUtf8; the range check on NotesText below requires the
    // notes to share that buffer's storage rather than a copy of it.
    DataFile::parse(DataFile::asUtf8(std::move(bytes)), m_state);
    QCOMPARE(m_state.NotesText, QByteArray("notes\r\nmore"));
    QVERIFY(m_state.NotesText.constData() >= first && m_state.NotesText.constData() < last);
}

void TestDataFile::oddNumbers()
{
    // The flags line is kept as read even when it is short or holds other than 0 and 1.
    QByteArray lines = EmptyHead + "1x0\r\n";
    for (const char *line : {"0120", "119.5", "abc", "2.5", " 12 ", "3.5", "", "-0.5", "1e9",
                             "40000", "x", "-70000", "-0", "0120", "7,5", "119.5"})
        lines += QByteArray(line) + "\r\n";
    writeBytes(m_state.DataFilePath, lines);
    Module1::ReadDataFile(m_state);

    const DeskState &desk = m_state;
    QCOMPARE(desk.OpenWindowsFlags, QStringLiteral("1x0"));
    // Text fields read as their number, with spaces around it ignored, and as 0 when they are not
    // a plain number, as for abc or 7,5. Integer fields (each placement's last value) round half
    // to even: 2.5 to 2, 3.5 to 4, -0.5 to 0 and 119.5 to 120. They clamp to the 16-bit range:
    // 40000 to 32767 and -70000 to -32768.
    QCOMPARE(desk.NotesPlacement.Top.toFloat(), 120.0f);
    QCOMPARE(desk.NotesPlacement.Left.toFloat(), 119.5f);
    QCOMPARE(desk.NotesPlacement.Height.toFloat(), 0.0f);
    QCOMPARE(int(desk.NotesPlacement.Width), 2);
    QCOMPARE(desk.CalculatorPlacement.Top.toFloat(), 12.0f);
    QCOMPARE(int(desk.CalculatorPlacement.Left), 4);
    QCOMPARE(int(desk.AlarmsPlacement.Left), 0);
    QCOMPARE(int(desk.DatabasePlacement.Left), 32767);
    QCOMPARE(int(desk.CalendarPlacement.Left), -32768);
    QCOMPARE(desk.MainPlacement.Height.toFloat(), 0.0f);
    QCOMPARE(int(desk.MainPlacement.Width), 120);
}

void TestDataFile::windows1252File()
{
    writeBytes(m_state.DataFilePath,
               EmptyHead + "00000\r\n" + placementLines() + "Caf\xe9 \x80 \x93quoted\x94\r\n");
    m_state.CarriedLine9 = "unchanged";
    Module1::ReadDataFile(m_state);
    // The file's bytes are taken as windows-1252, and the notes are held as the UTF-8 of the
    // literal shown.
    QCOMPARE(m_state.NotesText, QStringLiteral("Café € “quoted”").toUtf8());
    QCOMPARE(m_state.CarriedLine9, QString());

    // A write after that stores UTF-8, so the notes end in the UTF-8 form rather than the bytes
    // first read.
    QVERIFY(!Module1::WriteDataFile(m_state));
    QVERIFY(readBytes(m_state.DataFilePath)
                .endsWith("Caf\xc3\xa9 \xe2\x82\xac \xe2\x80\x9cquoted"
                          "\xe2\x80\x9d\r\n"));
}

void TestDataFile::badDataFiles_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("definedTime");
    QTest::addColumn<QString>("line9");
    QTest::addColumn<int>("mainWidth");
    QTest::addColumn<QString>("notesTop");
    QTest::addColumn<float>("notesTopValue");
    const QByteArray head =
        "08:00:00\r\n12-24-2026\r\nfirst\nsecond\r\n\r\nUndefined\r\n\r\n\r\n\r\n"
        "carried\nnine\r\n\r\n00000\r\n";
    // Even lines such as 12 (notes top) get -99999999999, odd ones such as 27 (main width)
    // +99999999999. The width clamps to 32767, while the top keeps its text and its float value.
    QByteArray absurd = EmptyHead + "00000\r\n";
    for (int line = 12; line <= 27; ++line)
        absurd += line % 2 ? "99999999999\r\n" : "-99999999999\r\n";
    const QString undefined = UndefinedSentinel;
    // A first run: empty slots and the first-run placements.
    auto firstRun = [&](const char *name, const char *node, int failure) {
        QTest::newRow(name) << node << QByteArray() << failure << undefined << QString() << 12000
                            << "120" << 120.0f;
    };

    QTest::newRow("lone LF in lines 1 to 10")
        << "bytes" << head + placementLines() << 0 << "08:00:00"
        << "carried\nnine" << 12000 << "120" << 120.0f;
    // A 0-byte file reports no failure, yet leaves the first-run values, as a missing file does.
    firstRun("0-byte file", "empty file", 0);
    // Fifteen lines: the four placement values present set the notes placement, and everything
    // after them reads as 0 or empty.
    QTest::newRow("15-line file") << "bytes" << head + "0\r\n0\r\n0\r\n0\r\n"
                                  << 0 << "08:00:00"
                                  << "carried\nnine" << 0 << "0" << 0.0f;
    // Nodes that are not a readable regular file each report the failure number in their row and
    // leave the first-run state.
    firstRun("directory", "directory", 75);
    firstRun("link to FIFO", "link to FIFO", 54);
    firstRun("link to /dev/zero", "link to /dev/zero", 54);
    firstRun("sparse file over 256 MiB", "sparse file over 256 MiB", 7);
    firstRun("write-only file", "write-only file", 70);
    QTest::newRow("placements of +-99999999999") << "bytes" << absurd << 0 << undefined << QString()
                                                 << 32767 << "-99999999999" << -99999999999.0f;
    // Sixty nines are beyond a float: the text is kept and its value saturates at the largest
    // float.
    QTest::newRow("placement of more digits than a float holds")
        << "bytes" << EmptyHead + "00000\r\n" + QByteArray(60, '9') + "\r\n"
        << 0 << undefined << QString() << 0 << QString(60, QLatin1Char('9'))
        << std::numeric_limits<float>::max();
}

void TestDataFile::badDataFiles()
{
    QFETCH(QString, node);
    QFETCH(QByteArray, bytes);
    QFETCH(int, failure);
    QFETCH(QString, definedTime);
    QFETCH(QString, line9);
    QFETCH(int, mainWidth);
    QFETCH(QString, notesTop);
    QFETCH(float, notesTopValue);
    if (node == QLatin1String("bytes"))
        writeBytes(m_state.DataFilePath, bytes);
    else
        makeNode(node, m_state.DataFilePath, *m_dir);
    // The node's type is noted first, so the end can check that the read neither replaced nor
    // removed it.
    const mode_t type = nodeType(m_state.DataFilePath);

    std::optional<FileFailure> read;
    {
        // The read runs under AsOrdinaryUser only for this block, so the write-only row depends on
        // the file's mode alone.
        const AsOrdinaryUser user;
        read = Module1::ReadDataFile(m_state);
    }
    // No failure is counted as number 0, the value of rows that read without error.
    QCOMPARE(read ? read->number : 0, failure);
    const DeskState &desk = m_state;
    QCOMPARE(desk.DefinedAlarm.Time, definedTime);
    QCOMPARE(desk.WeeklyAlarm.Time, UndefinedSentinel);
    QCOMPARE(desk.CarriedLine9, line9);
    QCOMPARE(desk.OpenWindowsFlags, QStringLiteral("00000"));
    QCOMPARE(int(desk.MainPlacement.Width), mainWidth);
    QCOMPARE(desk.NotesPlacement.Top.fileText(), notesTop);
    QCOMPARE(desk.NotesPlacement.Top.toFloat(), notesTopValue);
    QCOMPARE(nodeType(m_state.DataFilePath), type);
}

void TestDataFile::missingFileStartsAfresh()
{
    Module1::ReadDataFile(m_state);
    const DeskState &desk = m_state;
    QCOMPARE(desk.DefinedAlarm.Time, UndefinedSentinel);
    QCOMPARE(desk.WeeklyAlarm.Time, UndefinedSentinel);
    QCOMPARE(desk.WeeklyAlarm.Weekday, QString());
    QCOMPARE(desk.OpenWindowsFlags, QStringLiteral("00000"));
    // Reading a missing file does not create it.
    QVERIFY(!QFile::exists(desk.DataFilePath));

    const float left = desk.MainPlacement.Left.toFloat();
    const float top = desk.MainPlacement.Top.toFloat();
    // The first-run main placement must lie wholly within 1024 * 15 by 768 * 15 units from the
    // origin.
    QVERIFY(left >= 0 && left + desk.MainPlacement.Width <= 1024 * 15);
    QVERIFY(top >= 0 && top + desk.MainPlacement.Height.toFloat() <= 768 * 15);
}

void TestDataFile::writesExampleFileExactly()
{
    Module1::ReadDataFile(m_state);
    m_state.MainPlacement = {LayoutNumber::fromFloat(1755), LayoutNumber::fromFloat(1425),
                             LayoutNumber::fromFloat(5820), 7920};
    QVERIFY(!Module1::WriteDataFile(m_state));
    QByteArray expected = EmptyHead + "00000\r\n";
    for (const char *line : {"120", "120", "4245", "4470", "120", "4800", "4500", "120", "1200",
                             "2400", "3300", "5400", "1755", "1425", "5820", "7920"})
        expected += QByteArray(line) + "\r\n";
    expected += "\r\n";
    QCOMPARE(readBytes(m_state.DataFilePath), expected);
}

void TestDataFile::untouchedLayoutLinesWrittenBackByteForByte()
{
    QByteArray in = EmptyHead + "00000\r\n";
    QByteArray out = in;
    const QList<std::pair<QByteArray, QByteArray>> lines = {
        {"0120", "0120"}, {" 12 ", " 12 "}, {"1.50", "1.50"}, {"0120", "120"},
        {"x", "x"},       {"119.5", "120"}, {"+3", "+3"},     {"2.5", "2"},
        {"abc", "abc"},   {"3.5", "4"},     {"", ""},         {"0", "0"},
        {"-0", "-0"},     {"1e3", "1e3"},   {"5820", "5820"}, {"0120", "120"}};
    for (const auto &[read, written] : lines) {
        in += read + "\r\n";
        out += written + "\r\n";
    }
    writeBytes(m_state.DataFilePath, in + "notes\r\n");
    Module1::ReadDataFile(m_state);
    QVERIFY(!Module1::WriteDataFile(m_state));
    QCOMPARE(readBytes(m_state.DataFilePath), out + "notes\r\n");
}

// Told apart without writing them, two desks have the same fixed lines exactly where their
// written lines are the same: any one line changed counts, the notes do not.
void TestDataFile::sameFixedLinesNoticesEveryLine()
{
    QList<QByteArray> lines;
    for (int line = 1; line <= 10; ++line)
        lines.append("line " + QByteArray::number(line));
    lines.append("00000");
    // split('\r') leaves an LF at the front of every piece after the first, which trimmed removes
    // below. mid(0, 16) drops the lone LF left after the last CRLF.
    lines.append(placementLines().split('\r').mid(0, 16));
    for (QByteArray &line : lines)
        line = line.trimmed();
    // Ten text lines, the flags line and sixteen placement values.
    QCOMPARE(lines.size(), DataFile::FixedLines);
    const auto desk = [](const QList<QByteArray> &fixed, const QByteArray &notes) {
        DeskState state;
        DataFile::parse(fixed.join("\r\n") + "\r\n" + notes, state);
        return state;
    };
    const DeskState base = desk(lines, "notes");

    QVERIFY(DataFile::sameFixedLines(base, base));
    QVERIFY(DataFile::sameFixedLines(base, desk(lines, "other notes")));
    for (int line = 0; line < DataFile::FixedLines; ++line) {
        QList<QByteArray> changed = lines;
        // No line holds 7, so each round changes exactly one line.
        changed[line] = "7";
        const DeskState other = desk(changed, "notes");
        if (DataFile::fixedLines(other) == DataFile::fixedLines(base)) {
            // The flags line is written from the open flags, which the line itself sets only
            // when the windows open.
            QCOMPARE(line, 10);
            continue;
        }
        // The failure message names the changed line, counted from 1.
        QVERIFY2(!DataFile::sameFixedLines(base, other), qPrintable(QString::number(line + 1)));
    }
    for (int kind = 0; kind < ChildWindowKindCount; ++kind) {
        DeskState other = base;
        // Setting an open flag directly changes the written flags line, so it must count as a
        // difference.
        openFlag(other, ChildWindowKind(kind)) = true;
        QVERIFY(DataFile::fixedLines(other) != DataFile::fixedLines(base));
        QVERIFY2(!DataFile::sameFixedLines(base, other), qPrintable(QString::number(kind)));
    }
}

void TestDataFile::carriageReturnInsideOneLineFieldBecomesSpace()
{
    Module1::ReadDataFile(m_state);
    m_state.DefinedAlarm.Message = "two\r\nlines";
    m_state.CarriedLine10 = "a\nb\rc";
    // A CR, alone or inside a CRLF, would split a one-line field. Each one is written as a space,
    // while a lone LF stays. Only the notes keep their line ends.
    m_state.NotesPlacement.Top = LayoutNumber::fromText("1\r2");
    m_state.NotesText = "kept\r\nas is";
    QVERIFY(!Module1::WriteDataFile(m_state));

    const QString path = m_state.DataFilePath;
    m_state = DeskState{};
    m_state.DataFilePath = path;
    Module1::ReadDataFile(m_state);
    QCOMPARE(m_state.DefinedAlarm.Message, QStringLiteral("two \nlines"));
    QCOMPARE(m_state.CarriedLine10, QStringLiteral("a\nb c"));
    QCOMPARE(m_state.NotesPlacement.Top.fileText(), QStringLiteral("1 2"));
    // The flags line is written from the open flags, all false after reading a missing file.
    QCOMPARE(m_state.OpenWindowsFlags, QStringLiteral("00000"));
    QCOMPARE(m_state.NotesText, QByteArray("kept\r\nas is"));
}

void TestDataFile::failedWriteKeepsOldFileAndIsReported()
{
    const QByteArray old = EmptyHead + "00000\r\n" + placementLines() + "old notes\r\n";
    writeBytes(m_state.DataFilePath, old);
    Module1::ReadDataFile(m_state);
    m_state.NotesText = QByteArray(64 * 1024, 'n');

    std::optional<FileFailure> failure;
    {
        // The limit holds only inside this block and caps files at 4096 bytes, well under the 64
        // KiB of notes, so the write cannot complete.
        const FileSizeLimit limit(4096);
        QVERIFY(limit.active());
        failure = Module1::WriteDataFile(m_state);
    }

    QVERIFY(failure.has_value());
    QVERIFY(failure->number != 0);
    QVERIFY(!failure->description.isEmpty());
    // The old file is left intact, and no other file is left beside it in the directory.
    QCOMPARE(readBytes(m_state.DataFilePath), old);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"data.hrl"});
}

void TestDataFile::writeIntoMissingDirectoryIsReported()
{
    m_state.DataFilePath = m_dir->filePath(QStringLiteral("gone/data.hrl"));
    // A path whose directory does not exist gives a failure with a description.
    const std::optional<FileFailure> failure = Module1::WriteDataFile(m_state);
    QVERIFY(failure.has_value());
    QVERIFY(!failure->description.isEmpty());
}

QTEST_GUILESS_MAIN(TestDataFile)
#include "tst_datafile.moc"
