#include "alarmengine.h"

// The clock tick and start-up already call these at the right moments; they act once the
// alarm slots can be set from the alarms window.
void Module1::CheckAlarms() {}

void Module1::ExpireDefinedAlarm() {}
