#pragma once

// The alarm engine: fires the dated and weekly alarms when their second comes and drops a
// dated alarm whose moment has passed. It reads and writes only the alarm slots of the desk.
namespace Module1 {
void CheckAlarms();
void ExpireDefinedAlarm();
} // namespace Module1
