/*
 * Tests the once-a-second clock tick and its text helpers against a ManualClock, whose time the
 * test sets and advances and which the helpers and the tick read as the current time. FakeFace
 * holds the panel boxes and caption as strings and counts the time, date and caption writes. The
 * local tick helper runs RunClockTick on CurrentReading() and forwards each reading it reports for
 * a new second to an optional callback, which stands in for the alarm engine. The cases cover
 * caption and field formats, midnight rollover, doing the work only once per second, the caption
 * following the window state, and re-arming the timer so that no second is skipped or repeated.
 */
#include "alarms/clocktext.h"
#include "alarms/clocktick.h"
#include "support/manualclock.h"

#include <QTest>

namespace {
// The side panel and caption as plain values, counting what the tick writes.
class FakeFace final : public ClockFace {
public:
    QString timeBox() const override { return time; }
    void setTimeBox(const QString &text) override
    {
        time = text;
        ++timeWrites;
    }
    void setWeekdayBox(const QString &text) override { weekday = text; }
    QString dateBox() const override { return date; }
    void setDateBox(const QString &text) override
    {
        date = text;
        ++dateWrites;
    }
    // Tests flip normal to switch between the short NormalCaption and the long dated caption.
    bool isNormalState() const override { return normal; }
    QString caption() const override { return title; }
    void setCaption(const QString &text) override
    {
        title = text;
        ++captionWrites;
    }

    // These start values can never match real output, whose dates read month-day-year, so the
    // first tick must write both boxes.
    QString time = QStringLiteral("00:00:00");
    QString weekday;
    QString date = QStringLiteral("0000-00-00");
    // Starting at NormalCaption means a face in the normal state needs no caption write, which is
    // why alarmEngineRunsOncePerShownSecond expects zero.
    QString title = NormalCaption;
    bool normal = true;
    // These counters let tests check that a tick writes only text that changed.
    int timeWrites = 0;
    int dateWrites = 0;
    int captionWrites = 0;
};

QDateTime at(int year, int month, int day, int h, int m, int s, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(h, m, s, ms));
}

// One tick on the clock as it reads now, as the main window's timer runs it.
void tick(FakeFace &face, const std::function<void(const ClockReading &)> &newSecond = {})
{
    // An empty newSecond is allowed, so tests that ignore the engine just call tick(face).
    RunClockTick(face, CurrentReading(), [&](const ClockReading &now) {
        if (newSecond)
            newSecond(now);
    });
}
} // namespace

class TestClockTick : public QObject {
    Q_OBJECT

private slots:
    void longCaption_data();
    void longCaption();
    void textForms();
    void firstTickFillsEverything();
    void midnightInOneTick();
    void alarmEngineRunsOncePerShownSecond();
    void captionFollowsWindowState();
    void nextTickDelay_data();
    void nextTickDelay();
    void rearmedTimerSeesEverySecond();
};

void TestClockTick::longCaption_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("caption");
    // The rows cover each ordinal suffix the caption uses, a day without a leading zero, and a
    // time just after midnight.
    QTest::newRow("1st") << at(1998, 12, 1, 8, 0, 0)
                         << "Horalune  Tuesday the 1st of December 1998  08:00:00";
    QTest::newRow("2nd") << at(1998, 12, 2, 8, 0, 0)
                         << "Horalune  Wednesday the 2nd of December 1998  08:00:00";
    QTest::newRow("3rd") << at(1998, 12, 3, 8, 0, 0)
                         << "Horalune  Thursday the 3rd of December 1998  08:00:00";
    QTest::newRow("4th") << at(1998, 12, 4, 8, 0, 0)
                         << "Horalune  Friday the 4th of December 1998  08:00:00";
    QTest::newRow("5th without leading zero")
        << at(1998, 5, 5, 7, 0, 0) << "Horalune  Tuesday the 5th of May 1998  07:00:00";
    QTest::newRow("11th") << at(1998, 12, 11, 8, 0, 0)
                          << "Horalune  Friday the 11th of December 1998  08:00:00";
    QTest::newRow("12th after midnight")
        << at(1998, 12, 12, 0, 11, 49) << "Horalune  Saturday the 12th of December 1998  00:11:49";
    QTest::newRow("21st takes th")
        << at(1998, 12, 21, 8, 0, 0) << "Horalune  Monday the 21th of December 1998  08:00:00";
    QTest::newRow("22nd takes th")
        << at(1998, 12, 22, 8, 0, 0) << "Horalune  Tuesday the 22th of December 1998  08:00:00";
    QTest::newRow("23rd takes th")
        << at(1998, 12, 23, 8, 0, 0) << "Horalune  Wednesday the 23th of December 1998  08:00:00";
    QTest::newRow("31st takes th")
        << at(1999, 1, 31, 23, 59, 59) << "Horalune  Sunday the 31th of January 1999  23:59:59";
}

void TestClockTick::longCaption()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, caption);
    ManualClock clock(now);
    FakeFace face;
    // The long caption is only shown when the window is not in the normal state.
    face.normal = false;
    tick(face);
    QCOMPARE(face.title, caption);
}

void TestClockTick::textForms()
{
    ManualClock clock(at(1998, 12, 5, 7, 5, 9));
    QCOMPARE(CurrentTimeText(), QStringLiteral("07:05:09"));
    QCOMPARE(CurrentDateText(), QStringLiteral("12-05-1998"));
    QCOMPARE(WeekdayName(), QStringLiteral("Saturday"));
    // Every field keeps its width, however small the number.
    QCOMPARE(DateText(QDate(987, 1, 2)), QStringLiteral("01-02-0987"));
    QCOMPARE(TimeText(QTime(0, 0, 0)), QStringLiteral("00:00:00"));
    clock.set(at(2026, 12, 13, 23, 59, 59));
    QCOMPARE(CurrentTimeText(), QStringLiteral("23:59:59"));
    QCOMPARE(WeekdayName(), QStringLiteral("Sunday"));
    QCOMPARE(WeekdayNames.size(), 8);
    // MonthNames[12] being December shows that the month table is indexed from 1.
    QCOMPARE(MonthNames[12], QStringLiteral("December"));
}

void TestClockTick::firstTickFillsEverything()
{
    ManualClock clock(at(1998, 5, 5, 7, 0, 0));
    FakeFace face;
    int engineRuns = 0;
    tick(face, [&](const ClockReading &) { ++engineRuns; });
    QCOMPARE(face.time, QStringLiteral("07:00:00"));
    QCOMPARE(face.weekday, QStringLiteral("Tuesday"));
    QCOMPARE(face.date, QStringLiteral("05-05-1998"));
    QCOMPARE(face.title, NormalCaption);
    // On the first tick there is no earlier second, so the engine runs at once.
    QCOMPARE(engineRuns, 1);
}

void TestClockTick::midnightInOneTick()
{
    ManualClock clock(at(1998, 12, 31, 23, 59, 59));
    FakeFace face;
    QStringList seen;
    tick(face);
    // The clock is 3 ms into the new year, so only the second and the day change.
    clock.set(at(1999, 1, 1, 0, 0, 0, 3));
    // The engine sees the new day already: the tick's one reading is of the new day.
    tick(face, [&](const ClockReading &now) { seen << now.date; });
    QCOMPARE(face.time, QStringLiteral("00:00:00"));
    QCOMPARE(face.date, QStringLiteral("01-01-1999"));
    QCOMPARE(face.weekday, QStringLiteral("Friday"));
    QCOMPARE(seen, QStringList{QStringLiteral("01-01-1999")});
}

void TestClockTick::alarmEngineRunsOncePerShownSecond()
{
    // The ticks land at 100, 250, ..., 850 ms, then at 1000 and 1150 ms.
    ManualClock clock(at(2026, 12, 12, 10, 0, 0, 100));
    FakeFace face;
    int engineRuns = 0;
    for (int i = 0; i < 8; ++i) {
        tick(face, [&](const ClockReading &) { ++engineRuns; });
        clock.advanceMs(150);
    }
    QCOMPARE(engineRuns, 2); // six ticks in 10:00:00, two in 10:00:01
    // The time box is written once per second, the date only on the first tick, and the caption
    // never, because the face stays normal with NormalCaption.
    QCOMPARE(face.timeWrites, 2);
    QCOMPARE(face.dateWrites, 1);
    QCOMPARE(face.captionWrites, 0);
}

void TestClockTick::captionFollowsWindowState()
{
    ManualClock clock(at(1998, 12, 12, 0, 11, 49));
    FakeFace face;
    face.normal = false;
    tick(face);
    QCOMPARE(face.title, QStringLiteral("Horalune  Saturday the 12th of December 1998  00:11:49"));
    // This is a second tick within the same second, so the caption is not rewritten and the count
    // stays at 1.
    tick(face);
    QCOMPARE(face.captionWrites, 1);
    clock.advanceMs(1000);
    tick(face);
    QVERIFY(face.title.endsWith(QStringLiteral("00:11:50")));

    face.normal = true;
    // Going back to normal writes NormalCaption once (count 3), and the next tick in the same
    // state adds nothing.
    tick(face);
    QCOMPARE(face.title, NormalCaption);
    tick(face);
    QCOMPARE(face.captionWrites, 3);
}

void TestClockTick::nextTickDelay_data()
{
    // The offsets include both edges of the second, 0 and 999 ms.
    QTest::addColumn<int>("msec");
    QTest::newRow("on the boundary") << 0;
    QTest::newRow("just after") << 1;
    QTest::newRow("middle") << 500;
    QTest::newRow("just before") << 999;
}

void TestClockTick::nextTickDelay()
{
    QFETCH(int, msec);
    const QDateTime now = at(2026, 12, 12, 10, 0, 0, msec);
    // The delay must land in the next second, even from exactly .000. For example, from
    // 10:00:00.500 it must be between 500 and 549 ms, and from .999 between 1 and 50 ms.
    const QDateTime fires = now.addMSecs(msUntilNextSecond(now));
    QCOMPARE(fires.time().second(), 1);
    QVERIFY(fires.time().msec() < 50);
}

void TestClockTick::rearmedTimerSeesEverySecond()
{
    // Drive the tick as the main window's timer does: fire, tick, re-arm from the clock.
    // Timers run late by varying amounts; no second may be skipped or seen twice.
    ManualClock clock(at(2026, 12, 12, 23, 59, 0, 737));
    FakeFace face;
    QStringList seconds;
    // Each wake-up is late by the next value here, repeating every ten ticks.
    const int lateness[] = {0, 3, 17, 1, 40, 0, 9, 25, 2, 0};
    // The run starts at 23:59:00.737, so the 200 ticks cross midnight.
    for (int i = 0; i < 200; ++i) {
        // The test relies on the time box already showing the new second when the callback runs.
        tick(face, [&](const ClockReading &) { seconds << face.time; });
        clock.advanceMs(msUntilNextSecond(clock.now()) + lateness[i % 10]);
    }
    // 200 entries means every tick fell in a new second and ran the engine.
    QCOMPARE(seconds.size(), 200);
    for (qsizetype i = 1; i < seconds.size(); ++i) {
        const QTime previous = QTime::fromString(seconds[i - 1], QStringLiteral("HH:mm:ss"));
        const QTime current = QTime::fromString(seconds[i], QStringLiteral("HH:mm:ss"));
        // QTime::addSecs wraps 23:59:59 to 00:00:00, so the check holds across midnight.
        QCOMPARE(previous.addSecs(1), current);
    }
}

// QTEST_GUILESS_MAIN runs the tests under QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(TestClockTick)
#include "tst_clocktick.moc"
