/*
 * Tests the alarm engine's ticks with a manual clock, recording dialogs, sound and notifier, and a
 * host that logs what it is asked to do. Each tick sets the clock and calls run once. While a box
 * is open, the dialogs' whileOpen hook lets a case log the box, move the clock and run nested
 * ticks, the way ticks go on under a modal box. Host, box, sound and notifier all append to one
 * log, so a case compares the whole order of a firing: forward, sound, box, then Define or Week.
 * ticks_data tables the dated and weekly cases, with the log, the missed texts and the slot
 * contents expected afterwards.
 */
#include "alarms/alarmengine.h"
#include "alarms/alarmhost.h"
#include "alarms/clocktext.h"
#include "state/deskstate.h"
#include "support/alarmslots.h"
#include "support/manualclock.h"
#include "support/recordingdialogs.h"
#include "support/recordingnotifier.h"
#include "support/recordingsound.h"

#include <QTest>
#include <QTimeZone>

namespace {
// The engine's host as a log of what the engine asked of it, in order, shared with the box
// and the sound so that a test sees the whole sequence of a firing.
class LoggingHost final : public AlarmHost {
public:
    void bringForward() override { log << QStringLiteral("forward"); }
    // Returns no parent window, so the boxes the engine asks for stand alone.
    QWidget *alarmBoxParent() override { return nullptr; }
    void Define() override { log << QStringLiteral("Define"); }
    void Week() override { log << QStringLiteral("Week"); }

    QStringList log;
};

// Parses a month-first date and an HH:mm:ss time in the given zone, adding ms. For example, at(d,
// "08:30:00", 250) falls 250 ms into that second, the mid-second moment most rows use. Text that
// does not parse gives an invalid moment, which ticks rejects.
QDateTime at(const QString &date, const QString &time, int ms = 0,
             const QTimeZone &zone = QTimeZone::systemTimeZone())
{
    return QDateTime(QDate::fromString(date, QStringLiteral("MM-dd-yyyy")),
                     QTime::fromString(time, QStringLiteral("HH:mm:ss")).addMSecs(ms), zone);
}

// The moment of that UTC date and time as a clock in Berlin reads it; given in UTC, because
// the autumn change shows one local hour twice.
QDateTime berlin(const QString &utcDate, const QString &utcTime)
{
    // Fixes the instant 250 ms into the UTC second, then converts it, so the local reading follows
    // the zone's offset on that day.
    return at(utcDate, utcTime, 250, QTimeZone::utc())
        .toTimeZone(QTimeZone(QByteArrayLiteral("Europe/Berlin")));
}

// Fills each slot's four fields from a list; value() gives an empty string for a missing entry, so
// a short list leaves the remaining fields empty.
void setSlots(DeskState &desk, const QStringList &dated, const QStringList &weekly)
{
    desk.DefinedAlarm = {dated.value(0), dated.value(1), dated.value(2), dated.value(3)};
    desk.WeeklyAlarm = {weekly.value(0), weekly.value(1), weekly.value(2), weekly.value(3)};
}

// How an unset slot reads: the time "Undefined" and three empty fields. A dated slot reads this
// way again after it fires or expires.
const QStringList Empty = {QStringLiteral("Undefined"), QString(), QString(), QString()};
} // namespace

class TestAlarmEngine : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sortableDate_data();
    void sortableDate();
    void ticks_data();
    void ticks();
    void firingAsksForBoxAndSound();
    void nestedTickExpiresDatedAlarmUnderItsBox();
    void weeklyAlarmFiresFromNestedTick();
    void notificationStandsWhileItsBoxIsOpen();
    void activatingTheNotificationBringsTheSuiteForward();

private:
    // The case's own desk, set up afresh by init().
    DeskState m_state;
    // One tick's work for each moment, as the clock tick runs it.
    void runAt(const QList<QDateTime> &moments);
    // The texts of the missed alarms the engine holds, which it then forgets.
    QStringList takeMissed();

    // Created by init and deleted by cleanup for each case.
    ManualClock *m_clock = nullptr;
    RecordingDialogs *m_dialogs = nullptr;
    RecordingSound *m_sound = nullptr;
    RecordingNotifier *m_notifier = nullptr;
    LoggingHost m_host;
    // Optional, so init can build a new engine on the reset state and the cleared host log.
    std::optional<AlarmEngine> m_engine;
};

void TestAlarmEngine::init()
{
    // Each case starts from a default desk, with the clock at midnight of the case's day.
    m_state = DeskState{};
    m_clock = new ManualClock(at(QStringLiteral("12-24-1998"), QStringLiteral("00:00:00")));
    m_dialogs = new RecordingDialogs;
    m_sound = new RecordingSound;
    m_notifier = new RecordingNotifier;
    m_host.log.clear();
    m_engine.emplace(m_state, m_host);
    // Default hook, which only logs the box; many cases replace it with one that also moves the
    // clock or runs nested ticks.
    m_dialogs->whileOpen = [this](const AskedBox &box) {
        m_host.log << QStringLiteral("box ") + box.text;
    };
    m_sound->onPlay = [this] { m_host.log << QStringLiteral("sound"); };
}

void TestAlarmEngine::cleanup()
{
    delete m_notifier;
    delete m_sound;
    delete m_dialogs;
    delete m_clock;
}

void TestAlarmEngine::runAt(const QList<QDateTime> &moments)
{
    for (const QDateTime &moment : moments) {
        m_clock->set(moment);
        // One engine pass per moment, after the clock is set to that moment.
        m_engine->run(CurrentReading());
    }
}

QStringList TestAlarmEngine::takeMissed()
{
    QStringList texts;
    // Takes entries until the engine returns none, so the engine holds none afterwards.
    while (const std::optional<MissedAlarm> missed = m_engine->takeMissed())
        texts << missed->text();
    return texts;
}

// The sortable form puts the year first, then the month and the day, by slicing the month-first
// text. Short text keeps whatever characters are there: "12-0" has no year and a one-digit day,
// which gives "-12-0", and empty text gives "--".
void TestAlarmEngine::sortableDate_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("sortable");
    QTest::newRow("date text") << "12-05-1998"
                               << "1998-12-05";
    QTest::newRow("empty") << ""
                           << "--";
    QTest::newRow("cut in the year") << "12-05-19"
                                     << "19-12-05";
    QTest::newRow("cut in the day") << "12-0"
                                    << "-12-0";
}

void TestAlarmEngine::sortableDate()
{
    QFETCH(QString, date);
    QFETCH(QString, sortable);
    QCOMPARE(Module1::SortableDate(date), sortable);
}

void TestAlarmEngine::ticks_data()
{
    QTest::addColumn<QStringList>("dated");
    QTest::addColumn<QStringList>("weekly");
    // The first moment is the start-up run, which has no run before it.
    QTest::addColumn<QList<QDateTime>>("moments");
    // Milliseconds each message box stays open; the clock moves on by as much.
    QTest::addColumn<int>("boxOpenMs");
    // Ticks that run while the first box is open, at these moments.
    QTest::addColumn<QList<QDateTime>>("underBox");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QStringList>("missed");
    QTest::addColumn<QStringList>("datedAfter");
    QTest::addColumn<QStringList>("weeklyAfter");

    const QString christmasEve = QStringLiteral("12-24-1998"); // a Thursday
    const QStringList dated = {"08:30:00", christmasEve, "Wake up", "early"};
    const QStringList weekly = {"08:30:00", "Thursday", "Bins out", "green"};
    // Builds moments 250 ms into each listed second of one day.
    const auto on = [](const QString &date, const QStringList &times) {
        QList<QDateTime> moments;
        for (const QString &time : times)
            moments << at(date, time, 250);
        return moments;
    };
    const QList<QDateTime> none;
    const QStringList quiet;

    // Fires only in the tick within 08:30:00; by 08:30:01 the slot is already empty.
    QTest::newRow("dated fires once in its second and is emptied")
        << dated << Empty << on(christmasEve, {"08:29:59", "08:30:00", "08:30:01"}) << 0 << none
        << QStringList{"forward", "sound", "box Wake up", "Define"} << quiet << Empty << Empty;
    // The date is later than today, so the time of day is never compared.
    QTest::newRow("dated on a later date at an earlier time of day stays")
        << QStringList{"08:30:00", "12-25-1998", "m", "c"} << Empty
        << on(christmasEve, {"09:00:00", "23:59:59"}) << 0 << none << quiet << quiet
        << QStringList{"08:30:00", "12-25-1998", "m", "c"} << Empty;
    // A past date is reported at the first tick, before its time of day comes round, and the slot
    // is emptied.
    QTest::newRow("dated on a past date is reported missed at once, before its time of day")
        << QStringList{"08:30:00", "12-20-1998", "m", "c"} << Empty
        << on(christmasEve, {"08:29:58", "08:29:59"}) << 0 << none << quiet
        << QStringList{"Alarm missed: 12-20-1998 08:30:00\nm"} << Empty << Empty;
    // The slot is emptied when the alarm is reported, so the tick at 08:30:00 finds nothing to
    // fire or report.
    QTest::newRow("dated on a past date is reported missed once, not again at its time of day")
        << QStringList{"08:30:00", "12-20-1998", "m", "c"} << Empty
        << on(christmasEve, {"08:29:59", "08:30:00"}) << 0 << none << quiet
        << QStringList{"Alarm missed: 12-20-1998 08:30:00\nm"} << Empty << Empty;
    // The start-up run at 09:00 finds today's 08:30 already gone and reports it.
    QTest::newRow("dated for today with a past time is reported missed")
        << dated << Empty << on(christmasEve, {"09:00:00"}) << 0 << none << quiet
        << QStringList{"Alarm missed: 12-24-1998 08:30:00\nWake up"} << Empty << Empty;
    // Written month first, the earlier year's text would sort after today's; the sortable form
    // puts the year first, so the date counts as past.
    QTest::newRow("dated in a past year sorts before today")
        << QStringList{"08:30:00", "12-31-1997", "m", "c"} << Empty
        << on(christmasEve, {"09:00:00"}) << 0 << none << quiet
        << QStringList{"Alarm missed: 12-31-1997 08:30:00\nm"} << Empty << Empty;
    // With an empty time text nothing fires; the dated slot is reset to Undefined, while the
    // weekly slot keeps its empty strings.
    QTest::newRow("empty time texts never fire; the dated one becomes Undefined")
        << QStringList{"", "", "", ""} << QStringList{"", "", "", ""}
        << on(christmasEve, {"00:00:00", "08:30:00"}) << 0 << none << quiet << quiet << Empty
        << QStringList{"", "", "", ""};
    QTest::newRow("empty slots stay empty")
        << Empty << Empty << on(christmasEve, {"00:00:00", "23:59:59"}) << 0 << none << quiet
        << quiet << Empty << Empty;
    // A time that begins with a letter never fires, but a past date is still reported, with the
    // time text as written.
    QTest::newRow("time beginning with a letter on a past date is reported missed")
        << QStringList{"a8:30:00", "12-20-1998", "m", "c"} << Empty
        << on(christmasEve, {"23:59:59"}) << 0 << none << quiet
        << QStringList{"Alarm missed: 12-20-1998 a8:30:00\nm"} << Empty << Empty;
    // On today's date the same slot neither fires nor is reported, and it stays set.
    QTest::newRow("time beginning with a letter on today's date stays set")
        << QStringList{"a8:30:00", christmasEve, "m", "c"} << Empty
        << on(christmasEve, {"23:59:59"}) << 0 << none << quiet << quiet
        << QStringList{"a8:30:00", christmasEve, "m", "c"} << Empty;
    QTest::newRow("weekly fires on its weekday and is emptied")
        << Empty << weekly << on(christmasEve, {"08:29:59", "08:30:00", "08:30:01"}) << 0 << none
        << QStringList{"forward", "sound", "box Bins out", "Week"} << quiet << Empty << Empty;
    QTest::newRow("weekly on another weekday stays")
        << Empty << QStringList{"08:30:00", "Friday", "m", "c"} << on(christmasEve, {"08:30:00"})
        << 0 << none << quiet << quiet << Empty << QStringList{"08:30:00", "Friday", "m", "c"};
    // The weekday is compared without regard to case.
    QTest::newRow("weekday in lower case still fires")
        << Empty << QStringList{"08:30:00", "thursday", "Bins", "c"}
        << on(christmasEve, {"08:30:00"}) << 0 << none
        << QStringList{"forward", "sound", "box Bins", "Week"} << quiet << Empty << Empty;
    // A week later, on the same weekday, the alarm fires.
    QTest::newRow("weekly fires on the next week's day once its date has come")
        << Empty << weekly << on(QStringLiteral("12-31-1998"), {"08:30:00"}) << 0 << none
        << QStringList{"forward", "sound", "box Bins out", "Week"} << quiet << Empty << Empty;
    // Unlike a dated alarm for today, a weekly alarm whose time passed before start-up is not
    // reported, and it stays set.
    QTest::newRow("weekly passed while the suite was closed stays set without a word")
        << Empty << weekly << on(christmasEve, {"09:00:00"}) << 0 << none << quiet << quiet << Empty
        << weekly;
    // The box stays open 300 ms, so the clock moves from 250 ms to 550 ms, still inside 08:30:00;
    // the weekly alarm fires in the same pass, after the dated one's slot is emptied.
    QTest::newRow("dated and weekly due together, box dismissed within the second")
        << dated << weekly << on(christmasEve, {"08:30:00"}) << 300 << none
        << QStringList{"forward", "sound", "box Wake up",  "Define",
                       "forward", "sound", "box Bins out", "Week"}
        << quiet << Empty << Empty;
    // At 900 ms the clock reaches 08:30:01.150 before the weekly alarm is checked, so it neither
    // fires nor is reported, and it stays set.
    QTest::newRow("dated and weekly due together, box dismissed after the second")
        << dated << weekly << on(christmasEve, {"08:30:00"}) << 900 << none
        << QStringList{"forward", "sound", "box Wake up", "Define"} << quiet << Empty << weekly;

    // A time-sync service corrects the clock back while the box is open.
    QTest::newRow("box open, clock steps back: the weekly alarm's second comes round again")
        << Empty << weekly << on(christmasEve, {"08:30:00"}) << 0
        << on(christmasEve, {"08:30:01", "08:29:31", "08:29:59", "08:30:00", "08:30:01"})
        << QStringList{"forward", "sound", "box Bins out", "Week"} << quiet << Empty << Empty;
    // The same for the dated alarm: 08:29:59.700 and then 08:30:00.250 under its box give no
    // second firing.
    QTest::newRow("box open, clock steps back: the dated alarm's second comes round again")
        << dated << Empty << on(christmasEve, {"08:30:00"}) << 0
        << QList<QDateTime>{at(christmasEve, "08:29:59", 700), at(christmasEve, "08:30:00", 250),
                            at(christmasEve, "08:30:01", 250)}
        << QStringList{"forward", "sound", "box Wake up", "Define"} << quiet << Empty << Empty;

    // The machine sleeps, or the clock is set forward, past the alarms.
    QTest::newRow("forward jump past a dated alarm reports it missed")
        << QStringList{"10:00:00", christmasEve, "Call Anna", ""} << Empty
        << on(christmasEve, {"09:00:00", "11:00:05"}) << 0 << none << quiet
        << QStringList{"Alarm missed: 12-24-1998 10:00:00\nCall Anna"} << Empty << Empty;
    // A passed weekly alarm is reported with its weekday, stays set, and fires on that weekday a
    // week later, which empties it.
    QTest::newRow("forward jump past the weekly alarm reports it; it fires the next week")
        << Empty << QStringList{"10:00:00", "Thursday", "Bins out", ""}
        << QList<QDateTime>{at(christmasEve, "09:00:00", 250), at(christmasEve, "11:00:05", 250),
                            at("12-31-1998", "10:00:00", 250)}
        << 0 << none << QStringList{"forward", "sound", "box Bins out", "Week"}
        << QStringList{"Alarm missed: Thursday 10:00:00\nBins out"} << Empty << Empty;
    // Ticks that skip more than two weeks report the weekly alarm once and leave it set.
    QTest::newRow("sleep over several days reports the weekly alarm once")
        << Empty << QStringList{"08:00:00", "Friday", "Yoga", ""}
        << QList<QDateTime>{at("12-23-1998", "22:00:00", 250), at("01-08-1999", "07:00:00", 250)}
        << 0 << none << quiet << QStringList{"Alarm missed: Friday 08:00:00\nYoga"} << Empty
        << QStringList{"08:00:00", "Friday", "Yoga", ""};
    // The jump does not cross either alarm's time, so nothing is reported and both slots are
    // unchanged.
    QTest::newRow("forward jump that passes no alarm says nothing")
        << QStringList{"12:00:00", christmasEve, "Lunch", ""}
        << QStringList{"08:00:00", "Friday", "Yoga", ""}
        << on(christmasEve, {"09:00:00", "11:00:05"}) << 0 << none << quiet << quiet
        << QStringList{"12:00:00", christmasEve, "Lunch", ""}
        << QStringList{"08:00:00", "Friday", "Yoga", ""};

    // Berlin's clocks skip from 02:00 to 03:00 on Sunday 29 March 2026 and go back from 03:00
    // to 02:00 on Sunday 25 October 2026.
    QTest::newRow("skipped hour fires the dated alarm at once")
        << QStringList{"02:30:00", "03-29-2026", "Spring", ""} << Empty
        << QList<QDateTime>{berlin("03-29-2026", "00:59:59"), berlin("03-29-2026", "01:00:00")} << 0
        << none << QStringList{"forward", "sound", "box Spring", "Define"} << quiet << Empty
        << Empty;
    // Both alarms fall in the skipped hour; the dated one fires first, as it does when both are
    // due together.
    QTest::newRow("skipped hour fires both alarms, the dated one first")
        << QStringList{"02:45:00", "03-29-2026", "Dated", ""}
        << QStringList{"02:15:00", "Sunday", "Weekly", ""}
        << QList<QDateTime>{berlin("03-29-2026", "00:59:59"), berlin("03-29-2026", "01:00:00")} << 0
        << none << QStringList{"forward", "sound", "box Dated",  "Define",
                               "forward", "sound", "box Weekly", "Week"}
        << quiet << Empty << Empty;
    // The UTC moments read 02:29:59 and 02:30:00 summer time, then 02:59:59 summer time and
    // 02:00:00 winter time, then 02:29:59 and 02:30:00 winter time. Only the first 02:30 fires.
    QTest::newRow("hour shown twice in autumn fires the weekly alarm once")
        << Empty << QStringList{"02:30:00", "Sunday", "Autumn", ""}
        << QList<QDateTime>{berlin("10-25-2026", "00:29:59"), berlin("10-25-2026", "00:30:00"),
                            berlin("10-25-2026", "00:59:59"), berlin("10-25-2026", "01:00:00"),
                            berlin("10-25-2026", "01:29:59"), berlin("10-25-2026", "01:30:00")}
        << 0 << none << QStringList{"forward", "sound", "box Autumn", "Week"} << quiet << Empty
        << Empty;
}

void TestAlarmEngine::ticks()
{
    QFETCH(QStringList, dated);
    QFETCH(QStringList, weekly);
    QFETCH(QList<QDateTime>, moments);
    QFETCH(int, boxOpenMs);
    QFETCH(QList<QDateTime>, underBox);
    QFETCH(QStringList, log);
    QFETCH(QStringList, missed);
    QFETCH(QStringList, datedAfter);
    QFETCH(QStringList, weeklyAfter);
    // A zone missing from this machine's time zone data gives invalid moments; the row stops here
    // instead of comparing nonsense.
    for (const QDateTime &moment : moments + underBox)
        QVERIFY2(moment.isValid(), "a moment in a time zone this machine does not know");

    setSlots(m_state, dated, weekly);
    // One answer for each box the row expects; a further box fails the test.
    for (const QString &entry : log)
        if (entry.startsWith(QStringLiteral("box ")))
            m_dialogs->answers << MessageResult::Ok;
    // Nested ticks run only under the first box, so boxes opened by those ticks do not run them
    // again.
    bool firstBox = true;
    m_dialogs->whileOpen = [&](const AskedBox &box) {
        m_host.log << QStringLiteral("box ") + box.text;
        if (std::exchange(firstBox, false))
            runAt(underBox);
        // The clock moves by boxOpenMs only after the nested ticks, so the outer pass resumes at
        // the later time.
        m_clock->advanceMs(boxOpenMs);
    };
    runAt(moments);
    QCOMPARE(m_host.log, log);
    QCOMPARE(takeMissed(), missed);
    QCOMPARE(datedSlot(m_state), datedAfter);
    QCOMPARE(weeklySlot(m_state), weeklyAfter);
}

void TestAlarmEngine::firingAsksForBoxAndSound()
{
    // An empty message and an upper-case weekday, one second apart.
    setSlots(m_state, {"07:00:00", "12-24-1998", "", "c"}, {"07:00:01", "THURSDAY", "Second", ""});
    m_dialogs->answers = {MessageResult::Ok, MessageResult::Ok};
    runAt({at(QStringLiteral("12-24-1998"), QStringLiteral("07:00:00")),
           at(QStringLiteral("12-24-1998"), QStringLiteral("07:00:01"))});
    QCOMPARE(m_dialogs->asked.size(), 2);
    for (const AskedBox &box : m_dialogs->asked) {
        // Every alarm box has the same fixed title, an information icon and only an Ok button.
        QCOMPARE(box.title, QStringLiteral("Horalune"));
        QCOMPARE(box.icon, MessageIcon::Information);
        QCOMPARE(box.buttons, MessageButtons::Ok);
    }
    // An empty message is shown as an empty box.
    QCOMPARE(m_dialogs->asked[0].text, QString());
    QCOMPARE(m_dialogs->asked[1].text, QStringLiteral("Second"));
    QCOMPARE(m_sound->plays, 2);
}

// Ticks go on while an alarm's box is open. The tick of the next second runs the engine
// under the dated alarm's box; its expiry empties the slot before the box is answered.
void TestAlarmEngine::nestedTickExpiresDatedAlarmUnderItsBox()
{
    setSlots(m_state, {"08:30:00", "12-24-1998", "Wake up", "early"}, Empty);
    m_dialogs->answers = {MessageResult::Ok};
    QStringList seenUnderBox;
    m_dialogs->whileOpen = [&](const AskedBox &box) {
        m_host.log << QStringLiteral("box ") + box.text;
        for (int i = 0; i < 3; ++i) {
            m_clock->advanceMs(1000);
            m_engine->run(CurrentReading());
            // The dated slot's time is read after each nested tick; it is already Undefined in all
            // three.
            seenUnderBox << m_state.DefinedAlarm.Time;
        }
    };
    runAt({at(QStringLiteral("12-24-1998"), QStringLiteral("08:30:00"), 20)});
    QCOMPARE(seenUnderBox, QStringList(3, QStringLiteral("Undefined")));
    QCOMPARE(m_host.log, (QStringList{"forward", "sound", "box Wake up", "Define"}));
    QCOMPARE(datedSlot(m_state), Empty);
    QCOMPARE(m_dialogs->asked.size(), 1);
    QCOMPARE(m_dialogs->asked[0].text, QStringLiteral("Wake up"));
}

// The weekly alarm falls due in the second after the dated one, while the dated one's box
// is still open: it fires from the nested tick, and neither fires again afterwards.
void TestAlarmEngine::weeklyAlarmFiresFromNestedTick()
{
    setSlots(m_state, {"08:30:00", "12-24-1998", "Wake up", ""},
             {"08:30:01", "Thursday", "Bins out", ""});
    m_dialogs->answers = {MessageResult::Ok, MessageResult::Ok};
    int boxes = 0;
    m_dialogs->whileOpen = [&](const AskedBox &box) {
        m_host.log << QStringLiteral("box ") + box.text;
        // Only the first box runs nested ticks.
        if (++boxes > 1)
            return;
        // Two nested ticks while the first box is open: the weekly alarm's second, and one
        // more that finds nothing left to fire.
        m_clock->advanceMs(1000);
        m_engine->run(CurrentReading());
        m_clock->advanceMs(1000);
        m_engine->run(CurrentReading());
    };
    runAt({at(QStringLiteral("12-24-1998"), QStringLiteral("08:30:00"), 20)});
    // Define comes last because the dated alarm's box returns only after the nested ticks have
    // shown and closed the weekly alarm's box.
    QCOMPARE(m_host.log, (QStringList{"forward", "sound", "box Wake up", "forward", "sound",
                                      "box Bins out", "Week", "Define"}));
    QCOMPARE(datedSlot(m_state), Empty);
    QCOMPARE(weeklySlot(m_state), Empty);

    // The seconds after the boxes have gone find nothing left to fire.
    runAt({at(QStringLiteral("12-24-1998"), QStringLiteral("08:30:01"), 20),
           at(QStringLiteral("12-24-1998"), QStringLiteral("08:30:03"))});
    QCOMPARE(m_dialogs->asked.size(), 2);
}

// Each alarm's notification goes up with its box and is withdrawn when the box is dismissed,
// before the slot is emptied.
void TestAlarmEngine::notificationStandsWhileItsBoxIsOpen()
{
    setSlots(m_state, {"08:30:00", "12-24-1998", "Wake up", ""},
             {"08:30:00", "Thursday", "Bins out", ""});
    m_dialogs->answers = {MessageResult::Ok, MessageResult::Ok};
    // Notifier changes go into the same log, so their place relative to the box shows in the
    // order.
    m_notifier->onChange = [this](const QString &change) { m_host.log << change; };
    m_dialogs->whileOpen = [this](const AskedBox &box) {
        m_host.log << QStringLiteral("box ") + box.text;
        m_clock->advanceMs(300);
    };
    runAt({at(QStringLiteral("12-24-1998"), QStringLiteral("08:30:00"), 20)});
    QCOMPARE(m_host.log, (QStringList{"forward", "sound", "notify Wake up", "box Wake up",
                                      "withdraw", "Define", "forward", "sound", "notify Bins out",
                                      "box Bins out", "withdraw", "Week"}));
    QCOMPARE(m_notifier->shown, (QStringList{"Wake up", "Bins out"}));
    QCOMPARE(m_notifier->urgencies,
             (QList<DesktopNotifier::Urgency>{DesktopNotifier::Urgency::Critical,
                                              DesktopNotifier::Urgency::Critical}));
    // Tickets are numbered 1 and 2 in the order the notifications were shown.
    QCOMPARE(m_notifier->withdrawn, (QList<DesktopNotifier::Ticket>{1, 2}));
}

void TestAlarmEngine::activatingTheNotificationBringsTheSuiteForward()
{
    setSlots(m_state, {"08:30:00", "12-24-1998", "Wake up", ""}, Empty);
    m_dialogs->answers = {MessageResult::Ok};
    bool activated = false;
    m_dialogs->whileOpen = [&](const AskedBox &box) {
        m_host.log << QStringLiteral("box ") + box.text;
        // Activating the notification while its box is open adds a second "forward" before the
        // slot is emptied.
        activated = m_notifier->activate(m_notifier->last());
    };
    runAt({at(QStringLiteral("12-24-1998"), QStringLiteral("08:30:00"))});
    QVERIFY(activated);
    QCOMPARE(m_host.log, (QStringList{"forward", "sound", "box Wake up", "forward", "Define"}));
    // Withdrawn with its box, it no longer brings anything forward.
    QVERIFY(!m_notifier->activate(m_notifier->last()));
}

// Runs without widgets, which matches the null parent the host gives for boxes.
QTEST_GUILESS_MAIN(TestAlarmEngine)
#include "tst_alarmengine.moc"
