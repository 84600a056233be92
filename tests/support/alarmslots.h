#pragma once

#include "state/deskstate.h"

#include <QStringList>

// A desk's two alarm slots as lists of their four texts, so a test compares a whole slot at
// once.
inline QStringList datedSlot(const DeskState &desk)
{
    const DefinedAlarmSlot &slot = desk.DefinedAlarm;
    return {slot.Time, slot.Date, slot.Message, slot.Comment};
}

inline QStringList weeklySlot(const DeskState &desk)
{
    const WeeklyAlarmSlot &slot = desk.WeeklyAlarm;
    return {slot.Time, slot.Weekday, slot.Message, slot.Comment};
}
