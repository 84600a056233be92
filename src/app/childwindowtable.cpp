/*
 * Holds a row for each child window kind, with its View menu caption, the letter of its Ctrl
 * shortcut and a function that builds a new window of the kind on a ChildWindowContext. all()
 * hands out the whole table and row() one row, found by indexing with the kind's value.
 */
#include "childwindowtable.h"

#include "addressbook/form9.h"
#include "alarms/form5.h"
#include "calculator/form4.h"
#include "calendar/form13.h"
#include "notes/form2.h"
#include "ui/childwindowkinds.h"

namespace {
using K = ChildWindowKind;
using Context = ChildWindowContext;

// The calculator's operands carry on from one of its windows to the next for the whole run.
CalculatorRegisters &calculatorRegisters()
{
    // Made on first use and shared by every calculator window of the run, so a closed calculator's
    // operands are there when the next one opens.
    static CalculatorRegisters registers;
    return registers;
}

constexpr std::array<ChildWindowTableRow, ChildWindowKindCount> Rows = {{
    {K::Notes, QLatin1String("&Notes"), Qt::Key_N,
     [](const Context &context) -> ChildForm * { return new Form2(context.desk); }},
    {K::Calculator, QLatin1String("&Calculator"), Qt::Key_L,
     [](const Context &context) -> ChildForm * {
         return new Form4(context.desk, calculatorRegisters());
     }},
    {K::Alarms, QLatin1String("&Alarms"), Qt::Key_A,
     [](const Context &context) -> ChildForm * {
         return new Form5(context.desk, context.windows, context.alarms);
     }},
    {K::Calendar, QLatin1String("Cal&endar"), Qt::Key_E,
     [](const Context &context) -> ChildForm * { return new Form13(context.desk); }},
    {K::Database, QLatin1String("&Database"), Qt::Key_D,
     [](const Context &context) -> ChildForm * { return new Form9(context.desk); }},
}};

// Checked at compile time, so that row() indexing by the kind's value always lands on that kind's
// row.
static_assert(ChildWindowKinds::inKindOrder(Rows), "one row a kind, in the kinds' order");
} // namespace

const std::array<ChildWindowTableRow, ChildWindowKindCount> &ChildWindowTable::all()
{
    return Rows;
}

const ChildWindowTableRow &ChildWindowTable::row(ChildWindowKind kind)
{
    return Rows[std::size_t(kind)];
}
