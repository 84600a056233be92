#pragma once

// The alarm engine: fires the dated and weekly alarms when their second comes, drops a dated
// alarm whose moment has passed, and notices the alarms whose moment went by unseen. It reads
// and writes only the alarm slots of the desk; everything it shows or refreshes goes through
// its host, the message box through the Dialogs seam, the alarm's sound through the
// AlarmSound seam and the desktop's notification through the DesktopNotifier seam. What it
// remembers lives in memory only: which alarm's box is open, the moment of its previous run,
// and the missed alarms that the window running it has yet to report.

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class AlarmHost;
struct ClockReading;
struct DeskState;
struct DefinedAlarmSlot;
struct WeeklyAlarmSlot;

// An alarm whose moment went by without its box: the suite was not running, the machine
// slept or the clock was set forward past it.
struct MissedAlarm {
    // The alarm's stored date, or weekday, and time.
    QString when;
    QString message;

    // What the person is told: "Alarm missed: ", when, a line break, the message.
    QString text() const;
};

class AlarmEngine {
public:
    AlarmEngine(DeskState &desk, AlarmHost &host) : m_desk(desk), m_host(host) {}

    // Fires whichever alarm is due at `now`, the dated alarm first: in its own second, or at
    // once when the local clock skipped its moment since the previous run while hardly any
    // time went by (the hour the spring change leaves out). Safe to enter again from a tick
    // that runs while an alarm's box is open; that alarm does not fire again meanwhile,
    // whatever the clock reads. Returns the reading the checks ended on: `now`, or the clock
    // read again after a box, which may have stood open into a later second.
    ClockReading CheckAlarms(const ClockReading &now);
    // Empties the dated alarm once its date and time together are no longer in the future,
    // noting it as missed unless its box is open.
    void ExpireDefinedAlarm(const ClockReading &now);
    // The checks and then the expiry, which sees the clock as the checks left it.
    void run(const ClockReading &now);
    // The oldest missed alarm not yet handed out, if any.
    std::optional<MissedAlarm> takeMissed();

private:
    // A run of the checks: the local date, the local date and time as sortable text, and the
    // instant.
    struct Moment {
        QDate date;
        QString local;
        qint64 utcMs = 0;
    };
    // From the previous run to this one.
    struct Span {
        Moment from;
        Moment to;
    };
    enum class Passage { Outside, Skipped, Missed };

    static Moment momentOf(const ClockReading &now);
    static Passage passage(const QString &alarmMoment, const std::optional<Span> &span);
    static Passage datedPassage(const DefinedAlarmSlot &slot, const std::optional<Span> &span);
    static Passage weeklyPassage(const WeeklyAlarmSlot &slot, const std::optional<Span> &span);
    void fire(bool &boxOpen, const QString &message);

    DeskState &m_desk;
    AlarmHost &m_host;
    bool m_datedBoxOpen = false;
    bool m_weeklyBoxOpen = false;
    // None at start-up: what went by while the suite was closed is the expiry's to find.
    std::optional<Moment> m_previousRun;
    QList<MissedAlarm> m_missed;
};

namespace Module1 {
// "mm-dd-yyyy" rearranged as "yyyy-mm-dd", so that text order is date order; pieces beyond
// the end of a short text come out short or empty.
QString SortableDate(const QString &date);
void EmptyAlarmSlot(DefinedAlarmSlot &slot);
void EmptyAlarmSlot(WeeklyAlarmSlot &slot);
} // namespace Module1
