#pragma once

// The alarm engine: fires the dated and weekly alarms when their second comes and drops a
// dated alarm whose moment has passed. It reads and writes only the alarm slots of the desk;
// everything it shows or refreshes goes through its host, the message box through the
// Dialogs seam and the alarm's sound through the AlarmSound seam.

#include <QString>

class AlarmHost;
struct DeskState;
struct DefinedAlarmSlot;
struct WeeklyAlarmSlot;

namespace Module1 {
// Fires whichever alarm is due now, the dated alarm first. Safe to enter again from a tick
// that runs while an alarm's box is open.
void CheckAlarms(DeskState &desk, AlarmHost &host);
// Empties the dated alarm once its date and time of day are no longer in the future.
void ExpireDefinedAlarm(DeskState &desk);

// "mm-dd-yyyy" rearranged as "yyyy-mm-dd", so that text order is date order; pieces beyond
// the end of a short text come out short or empty.
QString SortableDate(const QString &date);
void EmptyAlarmSlot(DefinedAlarmSlot &slot);
void EmptyAlarmSlot(WeeklyAlarmSlot &slot);
} // namespace Module1
