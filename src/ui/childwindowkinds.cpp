#include "childwindowkinds.h"

namespace {
using K = ChildWindowKind;

// A new kind of child window is one more row here and in ChildWindowTable, one more value
// of ChildWindowKind and one more field of each kind in DeskState with its case in
// openFlag().
constexpr std::array<ChildWindowKindRow, ChildWindowKindCount> Rows = {{
    {K::Notes, QLatin1String("Notes"), QLatin1String(":/icons/notes.svg"),
     &DeskState::NotesPlacement, nullptr},
    {K::Calculator, QLatin1String("Calculator"), QLatin1String(":/icons/calculator.svg"), nullptr,
     &DeskState::CalculatorPlacement},
    {K::Alarms, QLatin1String("Alarms"), QLatin1String(":/icons/alarms.svg"), nullptr,
     &DeskState::AlarmsPlacement},
    {K::Calendar, QLatin1String("Calendar"), QLatin1String(":/icons/calendar.svg"), nullptr,
     &DeskState::CalendarPlacement},
    {K::Database, QLatin1String("Database"), QLatin1String(":/icons/database.svg"), nullptr,
     &DeskState::DatabasePlacement},
}};

constexpr bool onePlacementEach()
{
    for (const ChildWindowKindRow &row : Rows) {
        if ((row.fullPlacement == nullptr) == (row.cornerPlacement == nullptr))
            return false;
    }
    return true;
}
static_assert(ChildWindowKinds::inKindOrder(Rows) && onePlacementEach(),
              "one row a kind, in the kinds' order, with one placement");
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
