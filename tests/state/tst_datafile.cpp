#include "state/datafile.h"
#include "state/deskstate.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using Module1::Desk;

namespace {
const QByteArray EmptyHead = "Undefined\r\n\r\n\r\n\r\nUndefined\r\n\r\n\r\n\r\n\r\n\r\n";

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Lines 12 to 27 as a realistic file has them.
QByteArray placementLines()
{
    QByteArray lines;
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
    void oddNumbers();
    void windows1252File();
    void missingFileStartsAfresh();
    void writesExampleFileExactly();
    void untouchedLayoutLinesWrittenBackByteForByte();
    void lineEndsInsideOneLineFieldsBecomeSpaces();
    void failedWriteKeepsOldFileAndIsReported();
    void writeIntoMissingDirectoryIsReported();

private:
    QTemporaryDir m_dir;
};

void TestDataFile::init()
{
    QVERIFY(m_dir.isValid());
    Desk() = DeskState{};
    Desk().DataFilePath = m_dir.filePath(QStringLiteral("data.hrl"));
    QFile::remove(Desk().DataFilePath);
}

void TestDataFile::roundTrip_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("flags");
    QTest::newRow("empty notes, nothing open") << ""
                                               << "00000";
    QTest::newRow("notes ending with a line end") << "shopping\r\n"
                                                  << "10010";
    QTest::newRow("several lines") << "one\r\ntwo\r\n\r\nfour"
                                   << "11111";
    QTest::newRow("lone LF inside a line") << "a\nb\r\nc"
                                           << "01100";
    QTest::newRow("non-ASCII text") << QStringLiteral("Café – 10 €") << "00001";
}

void TestDataFile::roundTrip()
{
    QFETCH(QString, notes);
    QFETCH(QString, flags);
    DeskState &desk = Desk();
    desk.DefinedAlarm = {"08:30:00", "12-24-1998", "Wake up", "daily"};
    desk.WeeklyAlarm = {"07:15:00", "Monday", "Standup", ""};
    desk.CarriedLine9 = "nine";
    desk.CarriedLine10 = "ten";
    desk.NotesPlacement = {LayoutNumber::fromFloat(120), LayoutNumber::fromFloat(-60),
                           LayoutNumber::fromFloat(1234.5f), 4470};
    desk.CalendarPlacement = {LayoutNumber::fromFloat(3300), -15};
    desk.MainPlacement = {LayoutNumber::fromText("0600"), LayoutNumber(),
                          LayoutNumber::fromFloat(9000), 12000};
    desk.NotesText = notes;
    for (int i = 0; i < ChildWindowKindCount; ++i)
        openFlag(desk, ChildWindowKind(i)) = flags[i] == QLatin1Char('1');
    const QString written = DataFile::compose(desk);
    QVERIFY(!Module1::WriteDataFile());

    const QString path = desk.DataFilePath;
    desk = DeskState{};
    desk.DataFilePath = path;
    Module1::ReadDataFile();

    QCOMPARE(desk.NotesText, notes);
    QCOMPARE(desk.OpenWindowsFlags, flags);
    QCOMPARE(desk.DefinedAlarm.Date, QStringLiteral("12-24-1998"));
    QCOMPARE(desk.WeeklyAlarm.Weekday, QStringLiteral("Monday"));
    QCOMPARE(desk.NotesPlacement.Height.toFloat(), 1234.5f);
    QCOMPARE(desk.NotesPlacement.Left.toFloat(), -60.0f);
    QCOMPARE(int(desk.CalendarPlacement.Left), -15);
    QCOMPARE(desk.MainPlacement.Top.fileText(), QStringLiteral("0600"));
    QCOMPARE(desk.MainPlacement.Left.fileText(), QString());
    // The open flags are not read back, so compare the rest of the file through its text.
    for (int i = 0; i < ChildWindowKindCount; ++i)
        openFlag(desk, ChildWindowKind(i)) = flags[i] == QLatin1Char('1');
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
    writeBytes(Desk().DataFilePath, EmptyHead + "10100\r\n" + placementLines() + tail);
    Module1::ReadDataFile();
    QCOMPARE(Desk().NotesText, notes);
    QCOMPARE(Desk().OpenWindowsFlags, QStringLiteral("10100"));
    QCOMPARE(int(Desk().MainPlacement.Width), 12000);
}

void TestDataFile::shortFileKeepsStartValues()
{
    writeBytes(Desk().DataFilePath, EmptyHead + "00000\r\n1\r\n2\r\n3\r\n4.5\r\n");
    Module1::ReadDataFile();
    QCOMPARE(Desk().NotesPlacement.Height.fileText(), QStringLiteral("3"));
    QCOMPARE(int(Desk().NotesPlacement.Width), 4);
    QCOMPARE(Desk().CalculatorPlacement.Top.fileText(), QString());
    QCOMPARE(Desk().CalculatorPlacement.Top.toFloat(), 0.0f);
    QCOMPARE(int(Desk().MainPlacement.Width), 0);
    QCOMPARE(Desk().NotesText, QString());

    const QByteArray written = DataFile::compose(Desk()).toUtf8();
    QVERIFY(written.startsWith(EmptyHead + "00000\r\n1\r\n2\r\n3\r\n4\r\n\r\n0\r\n"));
}

void TestDataFile::longFileGoesOnIntoTheNotes()
{
    QByteArray notes;
    for (int i = 1; i <= 40000; ++i)
        notes += QByteArray::number(i) + "\r\n";
    writeBytes(Desk().DataFilePath, EmptyHead + "00000\r\n" + placementLines() + notes);
    Module1::ReadDataFile();
    const QStringList lines = Desk().NotesText.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 40000);
    QCOMPARE(lines.first(), QStringLiteral("1"));
    QCOMPARE(lines.at(32766 - 28), QStringLiteral("32739"));
    QCOMPARE(lines.last(), QStringLiteral("40000"));
}

void TestDataFile::oddNumbers()
{
    QByteArray lines = EmptyHead + "1x0\r\n";
    for (const char *line : {"0120", "119.5", "abc", "2.5", " 12 ", "3.5", "", "-0.5", "1e9",
                             "40000", "x", "-70000", "-0", "0120", "7,5", "119.5"})
        lines += QByteArray(line) + "\r\n";
    writeBytes(Desk().DataFilePath, lines);
    Module1::ReadDataFile();

    const DeskState &desk = Desk();
    QCOMPARE(desk.OpenWindowsFlags, QStringLiteral("1x0"));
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
    writeBytes(Desk().DataFilePath,
               EmptyHead + "00000\r\n" + placementLines() + "Caf\xe9 \x80 \x93quoted\x94\r\n");
    Desk().CarriedLine9 = "unchanged";
    Module1::ReadDataFile();
    QCOMPARE(Desk().NotesText, QStringLiteral("Café € “quoted”"));
    QCOMPARE(Desk().CarriedLine9, QString());

    QVERIFY(!Module1::WriteDataFile());
    QVERIFY(readBytes(Desk().DataFilePath)
                .endsWith("Caf\xc3\xa9 \xe2\x82\xac \xe2\x80\x9cquoted"
                          "\xe2\x80\x9d\r\n"));
}

void TestDataFile::missingFileStartsAfresh()
{
    Module1::ReadDataFile();
    const DeskState &desk = Desk();
    QCOMPARE(desk.DefinedAlarm.Time, UndefinedSentinel);
    QCOMPARE(desk.WeeklyAlarm.Time, UndefinedSentinel);
    QCOMPARE(desk.WeeklyAlarm.Weekday, QString());
    QCOMPARE(desk.OpenWindowsFlags, QStringLiteral("00000"));
    QVERIFY(!QFile::exists(desk.DataFilePath));

    const float left = desk.MainPlacement.Left.toFloat();
    const float top = desk.MainPlacement.Top.toFloat();
    QVERIFY(left >= 0 && left + desk.MainPlacement.Width <= 1024 * 15);
    QVERIFY(top >= 0 && top + desk.MainPlacement.Height.toFloat() <= 768 * 15);
}

void TestDataFile::writesExampleFileExactly()
{
    Module1::ReadDataFile();
    Desk().MainPlacement = {LayoutNumber::fromFloat(1755), LayoutNumber::fromFloat(1425),
                            LayoutNumber::fromFloat(5820), 7920};
    QVERIFY(!Module1::WriteDataFile());
    QByteArray expected = EmptyHead + "00000\r\n";
    for (const char *line : {"120", "120", "4245", "4470", "120", "4800", "4500", "120", "1200",
                             "2400", "3300", "5400", "1755", "1425", "5820", "7920"})
        expected += QByteArray(line) + "\r\n";
    expected += "\r\n";
    QCOMPARE(readBytes(Desk().DataFilePath), expected);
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
    writeBytes(Desk().DataFilePath, in + "notes\r\n");
    Module1::ReadDataFile();
    QVERIFY(!Module1::WriteDataFile());
    QCOMPARE(readBytes(Desk().DataFilePath), out + "notes\r\n");
}

void TestDataFile::lineEndsInsideOneLineFieldsBecomeSpaces()
{
    Module1::ReadDataFile();
    Desk().DefinedAlarm.Message = "two\r\nlines";
    Desk().CarriedLine10 = "a\nb\rc";
    Desk().NotesText = "kept\r\nas is";
    QVERIFY(!Module1::WriteDataFile());

    const QString path = Desk().DataFilePath;
    Desk() = DeskState{};
    Desk().DataFilePath = path;
    Module1::ReadDataFile();
    QCOMPARE(Desk().DefinedAlarm.Message, QStringLiteral("two  lines"));
    QCOMPARE(Desk().CarriedLine10, QStringLiteral("a b c"));
    QCOMPARE(Desk().OpenWindowsFlags, QStringLiteral("00000"));
    QCOMPARE(Desk().NotesText, QStringLiteral("kept\r\nas is"));
}

void TestDataFile::failedWriteKeepsOldFileAndIsReported()
{
    const QByteArray old = EmptyHead + "00000\r\n" + placementLines() + "old notes\r\n";
    writeBytes(Desk().DataFilePath, old);
    Module1::ReadDataFile();
    Desk().NotesText = QString(64 * 1024, QLatin1Char('n'));

    // A file-size limit makes the write fail as a full disk would, even for root.
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 4096;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::optional<FileFailure> failure = Module1::WriteDataFile();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(failure.has_value());
    QVERIFY(failure->number != 0);
    QVERIFY(!failure->description.isEmpty());
    QCOMPARE(readBytes(Desk().DataFilePath), old);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"data.hrl"});
}

void TestDataFile::writeIntoMissingDirectoryIsReported()
{
    Desk().DataFilePath = m_dir.filePath(QStringLiteral("gone/data.hrl"));
    const std::optional<FileFailure> failure = Module1::WriteDataFile();
    QVERIFY(failure.has_value());
    QVERIFY(!failure->description.isEmpty());
}

QTEST_GUILESS_MAIN(TestDataFile)
#include "tst_datafile.moc"
