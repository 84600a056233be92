#include "alarmengine.h"

#include "alarmhost.h"
#include "alarminput.h"
#include "alarmsound.h"
#include "clocktext.h"
#include "desktopnotifier.h"
#include "platform/dialogs.h"
#include "state/deskstate.h"

#include <QDateTime>

using Module1::EmptyAlarmSlot;
using Module1::SortableDate;

namespace {
// How far the instant may move between two runs, a second apart, for a jump of the local
// clock to count as skipped local time rather than time that went by.
constexpr qint64 SkipToleranceMs = 2000;

// The alarm checks ignore letter case, so an alarm typed or stored in other letters still
// fires; the windows compare exactly.
bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool later(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) > 0;
}

QString sortableMoment(const QString &date, const QString &time)
{
    return SortableDate(date) + QLatin1Char(' ') + time;
}

// The message is a copy: a tick nested in the box may empty the slot it came from.
void showAlarm(AlarmHost &host, const QString message)
{
    host.bringForward();
    AlarmSound::current().play();
    const DesktopNotifier::Ticket notice = DesktopNotifier::current().show(
        message, DesktopNotifier::Urgency::Critical, [&host] { host.bringForward(); });
    Dialogs::current().messageBox(host.alarmBoxParent(), message, SuiteTitle,
                                  MessageIcon::Information, MessageButtons::Ok);
    DesktopNotifier::current().withdraw(notice);
}
} // namespace

QString MissedAlarm::text() const
{
    return QStringLiteral("Alarm missed: ") + when + QLatin1Char('\n') + message;
}

AlarmEngine::Moment AlarmEngine::momentOf(const ClockReading &now)
{
    return {now.at.date(), sortableMoment(now.date, now.time), now.at.toMSecsSinceEpoch()};
}

AlarmEngine::Passage AlarmEngine::passage(const QString &alarmMoment,
                                          const std::optional<Span> &span)
{
    if (!span || !later(alarmMoment, span->from.local) || !later(span->to.local, alarmMoment))
        return Passage::Outside;
    return qAbs(span->to.utcMs - span->from.utcMs) <= SkipToleranceMs ? Passage::Skipped
                                                                      : Passage::Missed;
}

AlarmEngine::Passage AlarmEngine::datedPassage(const DefinedAlarmSlot &slot,
                                               const std::optional<Span> &span)
{
    // Text order is moment order only for well-formed texts; a malformed alarm never fires.
    if (!AlarmInput::isTimeText(slot.Time) || !AlarmInput::isDateText(slot.Date))
        return Passage::Outside;
    return passage(sortableMoment(slot.Date, slot.Time), span);
}

AlarmEngine::Passage AlarmEngine::weeklyPassage(const WeeklyAlarmSlot &slot,
                                                const std::optional<Span> &span)
{
    if (!span || !AlarmInput::isTimeText(slot.Time))
        return Passage::Outside;
    // Over more than a week every weekday has a whole day inside the span, which the last
    // eight days show as well as all of them.
    QDate day = std::max(span->from.date, span->to.date.addDays(-8));
    for (; day <= span->to.date; day = day.addDays(1)) {
        if (!same(WeekdayName(day), slot.Weekday))
            continue;
        const Passage found = passage(sortableMoment(DateText(day), slot.Time), span);
        if (found != Passage::Outside)
            return found;
    }
    return Passage::Outside;
}

void AlarmEngine::fire(bool &boxOpen, const QString &message)
{
    boxOpen = true;
    showAlarm(m_host, message);
    boxOpen = false;
}

ClockReading AlarmEngine::CheckAlarms(const ClockReading &now)
{
    ClockReading latest = now;
    const Moment moment = momentOf(now);
    std::optional<Span> span;
    if (m_previousRun)
        span = Span{*m_previousRun, moment};
    // Taken before any box, so that a tick nested in it spans only the time since this run.
    m_previousRun = moment;

    DefinedAlarmSlot &dated = m_desk.DefinedAlarm;
    const bool datedNow = same(now.time, dated.Time) && same(now.date, dated.Date);
    if (!m_datedBoxOpen && (datedNow || datedPassage(dated, span) == Passage::Skipped)) {
        // Ticks go on while the box is open; a nested tick at most empties this alarm early,
        // which the step after the box repeats.
        fire(m_datedBoxOpen, dated.Message);
        EmptyAlarmSlot(dated);
        m_host.Define();
        latest = CurrentReading();
    }

    if (m_weeklyBoxOpen)
        return latest;
    // The dated alarm's box may have stood open into a later second; the weekday stays the
    // one of the tick's own second.
    WeeklyAlarmSlot &weekly = m_desk.WeeklyAlarm;
    const bool weeklyNow = same(latest.time, weekly.Time) && same(now.weekday, weekly.Weekday);
    const Passage passed = weeklyNow ? Passage::Outside : weeklyPassage(weekly, span);
    if (passed == Passage::Missed) {
        // It stays set for the following week.
        m_missed.append({weekly.Weekday + QLatin1Char(' ') + weekly.Time, weekly.Message});
        return latest;
    }
    if (weeklyNow || passed == Passage::Skipped) {
        fire(m_weeklyBoxOpen, weekly.Message);
        EmptyAlarmSlot(weekly);
        m_host.Week();
        latest = CurrentReading();
    }
    return latest;
}

void AlarmEngine::ExpireDefinedAlarm(const ClockReading &now)
{
    DefinedAlarmSlot &dated = m_desk.DefinedAlarm;
    if (same(dated.Time, UndefinedSentinel))
        return;
    const QString alarmDate = SortableDate(dated.Date);
    const QString today = SortableDate(now.date);
    if (later(alarmDate, today))
        return;
    if (same(alarmDate, today) && later(dated.Time, now.time))
        return;
    // Under its open box the alarm did ring; an empty time never could.
    if (!m_datedBoxOpen && !dated.Time.isEmpty())
        m_missed.append({dated.Date + QLatin1Char(' ') + dated.Time, dated.Message});
    EmptyAlarmSlot(dated);
}

void AlarmEngine::run(const ClockReading &now)
{
    ExpireDefinedAlarm(CheckAlarms(now));
}

std::optional<MissedAlarm> AlarmEngine::takeMissed()
{
    if (m_missed.isEmpty())
        return std::nullopt;
    return m_missed.takeFirst();
}

QString Module1::SortableDate(const QString &date)
{
    return date.mid(6, 4) + QLatin1Char('-') + date.mid(0, 2) + QLatin1Char('-') + date.mid(3, 2);
}

void Module1::EmptyAlarmSlot(DefinedAlarmSlot &slot)
{
    slot.Time = UndefinedSentinel;
    slot.Date.clear();
    slot.Message.clear();
    slot.Comment.clear();
}

void Module1::EmptyAlarmSlot(WeeklyAlarmSlot &slot)
{
    slot.Time = UndefinedSentinel;
    slot.Weekday.clear();
    slot.Message.clear();
    slot.Comment.clear();
}
