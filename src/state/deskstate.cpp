/*
 * Maps each child window kind to its open flag in the desk, returned by reference so that a caller
 * reads or sets the flag in place.
 */
#include "deskstate.h"

bool &openFlag(DeskState &state, ChildWindowKind kind)
{
    switch (kind) {
    case ChildWindowKind::Notes:
        return state.NotesOpen;
    case ChildWindowKind::Calculator:
        return state.CalculatorOpen;
    case ChildWindowKind::Alarms:
        return state.AlarmsOpen;
    case ChildWindowKind::Calendar:
        return state.CalendarOpen;
    case ChildWindowKind::Database:
        return state.DatabaseOpen;
    }
    Q_UNREACHABLE();
}
