#pragma once

#include "state/deskstate.h"

#include <QStringList>

// The desk's two alarm slots as lists of their four texts, so a test compares a whole slot at
// once.
inline QStringList datedSlot()
{
    const DefinedAlarmSlot &slot = Module1::Desk().DefinedAlarm;
    return {slot.Time, slot.Date, slot.Message, slot.Comment};
}

inline QStringList weeklySlot()
{
    const WeeklyAlarmSlot &slot = Module1::Desk().WeeklyAlarm;
    return {slot.Time, slot.Weekday, slot.Message, slot.Comment};
}
