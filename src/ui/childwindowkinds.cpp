#include "childwindowkinds.h"

#include "addressbook/form9.h"
#include "alarms/form5.h"
#include "calculator/form4.h"
#include "calendar/form13.h"
#include "notes/form2.h"

namespace {
using K = ChildWindowKind;

// The calculator's operands carry on from one of its windows to the next for the whole run.
CalculatorRegisters &calculatorRegisters()
{
    static CalculatorRegisters registers;
    return registers;
}

// A new kind of child window is one more row here, one more value of ChildWindowKind and
// one more field of each kind in DeskState with its case in openFlag().
constexpr std::array<ChildWindowKindRow, ChildWindowKindCount> Rows = {{
    {K::Notes, QLatin1String("Notes"), QLatin1String("&Notes"), Qt::Key_N,
     QLatin1String(":/icons/notes.svg"), &DeskState::NotesPlacement, nullptr,
     []() -> ChildForm * { return new Form2; }},
    {K::Calculator, QLatin1String("Calculator"), QLatin1String("&Calculator"), Qt::Key_L,
     QLatin1String(":/icons/calculator.svg"), nullptr, &DeskState::CalculatorPlacement,
     []() -> ChildForm * { return new Form4(calculatorRegisters()); }},
    {K::Alarms, QLatin1String("Alarms"), QLatin1String("&Alarms"), Qt::Key_A,
     QLatin1String(":/icons/alarms.svg"), nullptr, &DeskState::AlarmsPlacement,
     []() -> ChildForm * { return new Form5; }},
    {K::Calendar, QLatin1String("Calendar"), QLatin1String("Cal&endar"), Qt::Key_E,
     QLatin1String(":/icons/calendar.svg"), nullptr, &DeskState::CalendarPlacement,
     []() -> ChildForm * { return new Form13; }},
    {K::Database, QLatin1String("Database"), QLatin1String("&Database"), Qt::Key_D,
     QLatin1String(":/icons/database.svg"), nullptr, &DeskState::DatabasePlacement,
     []() -> ChildForm * { return new Form9; }},
}};

constexpr bool rowsFollowTheKinds()
{
    for (int i = 0; i < ChildWindowKindCount; ++i) {
        if (int(Rows[i].kind) != i)
            return false;
        if ((Rows[i].fullPlacement == nullptr) == (Rows[i].cornerPlacement == nullptr))
            return false;
    }
    return true;
}
static_assert(rowsFollowTheKinds(), "one row a kind, in the kinds' order, with one placement");
} // namespace

const std::array<ChildWindowKindRow, ChildWindowKindCount> &ChildWindowKinds::all()
{
    return Rows;
}

const ChildWindowKindRow &ChildWindowKinds::row(ChildWindowKind kind)
{
    return Rows[std::size_t(kind)];
}

std::optional<ChildWindowKind> ChildWindowKinds::fromIndex(int index)
{
    if (index < 0 || index >= ChildWindowKindCount)
        return std::nullopt;
    return ChildWindowKind(index);
}
