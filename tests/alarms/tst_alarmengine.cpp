#include "alarms/alarmengine.h"
#include "alarms/alarmhost.h"
#include "state/deskstate.h"
#include "support/alarmslots.h"
#include "support/manualclock.h"
#include "support/recordingdialogs.h"
#include "support/recordingsound.h"

#include <QTest>

namespace {
// The engine's host as a log of what the engine asked of it, in order, shared with the box
// and the sound so that a test sees the whole sequence of a firing.
class LoggingHost final : public AlarmHost {
public:
    void bringForward() override { log << QStringLiteral("forward"); }
    QWidget *alarmBoxParent() override { return nullptr; }
    void Define() override { log << QStringLiteral("Define"); }
    void Week() override { log << QStringLiteral("Week"); }

    QStringList log;
};

QDateTime at(const QString &date, const QString &time, int ms = 0)
{
    return QDateTime(QDate::fromString(date, QStringLiteral("MM-dd-yyyy")),
                     QTime::fromString(time, QStringLiteral("HH:mm:ss")).addMSecs(ms));
}

void setSlots(DeskState &desk, const QStringList &dated, const QStringList &weekly)
{
    desk.DefinedAlarm = {dated.value(0), dated.value(1), dated.value(2), dated.value(3)};
    desk.WeeklyAlarm = {weekly.value(0), weekly.value(1), weekly.value(2), weekly.value(3)};
}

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

private:
    // The case's own desk, set up afresh by init().
    DeskState m_state;
    // One tick's work for each moment, as the clock tick runs it.
    void runAt(const QList<QDateTime> &moments);

    ManualClock *m_clock = nullptr;
    RecordingDialogs *m_dialogs = nullptr;
    RecordingSound *m_sound = nullptr;
    LoggingHost m_host;
};

void TestAlarmEngine::init()
{
    m_state = DeskState{};
    m_clock = new ManualClock(at(QStringLiteral("12-24-1998"), QStringLiteral("00:00:00")));
    m_dialogs = new RecordingDialogs;
    m_sound = new RecordingSound;
    m_host.log.clear();
    m_dialogs->whileOpen = [this](const AskedBox &box) {
        m_host.log << QStringLiteral("box ") + box.text;
    };
    m_sound->onPlay = [this] { m_host.log << QStringLiteral("sound"); };
}

void TestAlarmEngine::cleanup()
{
    delete m_sound;
    delete m_dialogs;
    delete m_clock;
}

void TestAlarmEngine::runAt(const QList<QDateTime> &moments)
{
    for (const QDateTime &moment : moments) {
        m_clock->set(moment);
        Module1::CheckAlarms(m_state, m_host);
        Module1::ExpireDefinedAlarm(m_state);
    }
}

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
    QTest::addColumn<QList<QDateTime>>("moments");
    // Milliseconds the message box stays open; the clock moves on by as much.
    QTest::addColumn<int>("boxOpenMs");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QStringList>("datedAfter");
    QTest::addColumn<QStringList>("weeklyAfter");

    const QString christmasEve = QStringLiteral("12-24-1998"); // a Thursday
    const QStringList dated = {"08:30:00", christmasEve, "Wake up", "early"};
    const QStringList weekly = {"08:30:00", "Thursday", "Bins out", "green"};
    const auto on = [](const QString &date, const QStringList &times) {
        QList<QDateTime> moments;
        for (const QString &time : times)
            moments << at(date, time, 250);
        return moments;
    };

    QTest::newRow("dated fires once in its second and is emptied")
        << dated << Empty << on(christmasEve, {"08:29:59", "08:30:00", "08:30:01"}) << 0
        << QStringList{"forward", "sound", "box Wake up", "Define"} << Empty << Empty;
    QTest::newRow("dated on a later date at an earlier time of day stays")
        << QStringList{"08:30:00", "12-25-1998", "m", "c"} << Empty
        << on(christmasEve, {"09:00:00", "23:59:59"}) << 0 << QStringList{}
        << QStringList{"08:30:00", "12-25-1998", "m", "c"} << Empty;
    QTest::newRow("dated on a past date stays before its time of day")
        << QStringList{"08:30:00", "12-20-1998", "m", "c"} << Empty
        << on(christmasEve, {"08:29:58", "08:29:59"}) << 0 << QStringList{}
        << QStringList{"08:30:00", "12-20-1998", "m", "c"} << Empty;
    QTest::newRow("dated on a past date is emptied silently at its time of day")
        << QStringList{"08:30:00", "12-20-1998", "m", "c"} << Empty
        << on(christmasEve, {"08:29:59", "08:30:00"}) << 0 << QStringList{} << Empty << Empty;
    QTest::newRow("dated for today with a past time is emptied silently")
        << dated << Empty << on(christmasEve, {"09:00:00"}) << 0 << QStringList{} << Empty << Empty;
    QTest::newRow("dated in a past year sorts before today")
        << QStringList{"08:30:00", "12-31-1997", "m", "c"} << Empty
        << on(christmasEve, {"09:00:00"}) << 0 << QStringList{} << Empty << Empty;
    QTest::newRow("empty time texts never fire; the dated one becomes Undefined")
        << QStringList{"", "", "", ""} << QStringList{"", "", "", ""}
        << on(christmasEve, {"00:00:00", "08:30:00"}) << 0 << QStringList{} << Empty
        << QStringList{"", "", "", ""};
    QTest::newRow("empty slots stay empty")
        << Empty << Empty << on(christmasEve, {"00:00:00", "23:59:59"}) << 0 << QStringList{}
        << Empty << Empty;
    QTest::newRow("time beginning with a letter stays set")
        << QStringList{"a8:30:00", "12-20-1998", "m", "c"} << Empty
        << on(christmasEve, {"23:59:59"}) << 0 << QStringList{}
        << QStringList{"a8:30:00", "12-20-1998", "m", "c"} << Empty;
    QTest::newRow("weekly fires on its weekday and is emptied")
        << Empty << weekly << on(christmasEve, {"08:29:59", "08:30:00", "08:30:01"}) << 0
        << QStringList{"forward", "sound", "box Bins out", "Week"} << Empty << Empty;
    QTest::newRow("weekly on another weekday stays")
        << Empty << QStringList{"08:30:00", "Friday", "m", "c"} << on(christmasEve, {"08:30:00"})
        << 0 << QStringList{} << Empty << QStringList{"08:30:00", "Friday", "m", "c"};
    QTest::newRow("weekday in lower case still fires")
        << Empty << QStringList{"08:30:00", "thursday", "Bins", "c"}
        << on(christmasEve, {"08:30:00"}) << 0
        << QStringList{"forward", "sound", "box Bins", "Week"} << Empty << Empty;
    QTest::newRow("weekly fires on the next week's day once its date has come")
        << Empty << weekly << on(QStringLiteral("12-31-1998"), {"08:30:00"}) << 0
        << QStringList{"forward", "sound", "box Bins out", "Week"} << Empty << Empty;
    QTest::newRow("dated and weekly due together, box dismissed within the second")
        << dated << weekly << on(christmasEve, {"08:30:00"}) << 300
        << QStringList{"forward", "sound", "box Wake up",  "Define",
                       "forward", "sound", "box Bins out", "Week"}
        << Empty << Empty;
    QTest::newRow("dated and weekly due together, box dismissed after the second")
        << dated << weekly << on(christmasEve, {"08:30:00"}) << 900
        << QStringList{"forward", "sound", "box Wake up", "Define"} << Empty << weekly;
}

void TestAlarmEngine::ticks()
{
    QFETCH(QStringList, dated);
    QFETCH(QStringList, weekly);
    QFETCH(QList<QDateTime>, moments);
    QFETCH(int, boxOpenMs);
    QFETCH(QStringList, log);
    QFETCH(QStringList, datedAfter);
    QFETCH(QStringList, weeklyAfter);

    setSlots(m_state, dated, weekly);
    // One answer for each box the row expects; a further box fails the test.
    for (const QString &entry : log)
        if (entry.startsWith(QStringLiteral("box ")))
            m_dialogs->answers << MessageResult::Ok;
    m_dialogs->whileOpen = [&](const AskedBox &box) {
        m_host.log << QStringLiteral("box ") + box.text;
        m_clock->advanceMs(boxOpenMs);
    };
    runAt(moments);
    QCOMPARE(m_host.log, log);
    QCOMPARE(datedSlot(m_state), datedAfter);
    QCOMPARE(weeklySlot(m_state), weeklyAfter);
}

void TestAlarmEngine::firingAsksForBoxAndSound()
{
    setSlots(m_state, {"07:00:00", "12-24-1998", "", "c"}, {"07:00:01", "THURSDAY", "Second", ""});
    m_dialogs->answers = {MessageResult::Ok, MessageResult::Ok};
    runAt({at(QStringLiteral("12-24-1998"), QStringLiteral("07:00:00")),
           at(QStringLiteral("12-24-1998"), QStringLiteral("07:00:01"))});
    QCOMPARE(m_dialogs->asked.size(), 2);
    for (const AskedBox &box : m_dialogs->asked) {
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
            Module1::CheckAlarms(m_state, m_host);
            Module1::ExpireDefinedAlarm(m_state);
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
        if (++boxes > 1)
            return;
        // Two nested ticks while the first box is open: the weekly alarm's second, and one
        // more that finds nothing left to fire.
        m_clock->advanceMs(1000);
        Module1::CheckAlarms(m_state, m_host);
        Module1::ExpireDefinedAlarm(m_state);
        m_clock->advanceMs(1000);
        Module1::CheckAlarms(m_state, m_host);
        Module1::ExpireDefinedAlarm(m_state);
    };
    runAt({at(QStringLiteral("12-24-1998"), QStringLiteral("08:30:00"), 20)});
    QCOMPARE(m_host.log, (QStringList{"forward", "sound", "box Wake up", "forward", "sound",
                                      "box Bins out", "Week", "Define"}));
    QCOMPARE(datedSlot(m_state), Empty);
    QCOMPARE(weeklySlot(m_state), Empty);

    // The seconds after the boxes have gone find nothing left to fire.
    runAt({at(QStringLiteral("12-24-1998"), QStringLiteral("08:30:01"), 20),
           at(QStringLiteral("12-24-1998"), QStringLiteral("08:30:03"))});
    QCOMPARE(m_dialogs->asked.size(), 2);
}

QTEST_GUILESS_MAIN(TestAlarmEngine)
#include "tst_alarmengine.moc"
