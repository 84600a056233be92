#include "alarmengine.h"

#include "alarmhost.h"
#include "alarmsound.h"
#include "clocktext.h"
#include "platform/dialogs.h"
#include "state/deskstate.h"

namespace {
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

// The message is a copy: a tick nested in the box may empty the slot it came from.
void showAlarm(AlarmHost &host, const QString message)
{
    host.bringForward();
    AlarmSound::current().play();
    Dialogs::current().messageBox(host.alarmBoxParent(), message, SuiteTitle,
                                  MessageIcon::Information, MessageButtons::Ok);
}
} // namespace

void Module1::CheckAlarms(DeskState &desk, AlarmHost &host)
{
    const QString weekday = WeekdayName();

    DefinedAlarmSlot &dated = desk.DefinedAlarm;
    if (same(CurrentTimeText(), dated.Time) && same(CurrentDateText(), dated.Date)) {
        // Ticks go on while the box is open; a nested tick in a later second can no longer
        // match this alarm, and at most empties it early, which the step after the box
        // repeats.
        showAlarm(host, dated.Message);
        EmptyAlarmSlot(dated);
        host.Define();
    }

    // The dated alarm's box may have stood open into a later second.
    WeeklyAlarmSlot &weekly = desk.WeeklyAlarm;
    if (same(CurrentTimeText(), weekly.Time) && same(weekday, weekly.Weekday)) {
        showAlarm(host, weekly.Message);
        EmptyAlarmSlot(weekly);
        host.Week();
    }
}

void Module1::ExpireDefinedAlarm(DeskState &desk)
{
    DefinedAlarmSlot &dated = desk.DefinedAlarm;
    if (later(SortableDate(dated.Date), SortableDate(CurrentDateText())))
        return;
    if (later(dated.Time, CurrentTimeText()))
        return;
    EmptyAlarmSlot(dated);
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
