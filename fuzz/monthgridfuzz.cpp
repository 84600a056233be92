// Any year and month the calendar can show (years 0 to 32767): the year list is centred on
// the year, and the grid holds the month's days in order from the cell of its first weekday,
// which follows on from the month before and agrees with QDate where QDate has the year.
#include "fuzzcheck.h"

#include "calendar/monthgrid.h"
#include "calendar/yearlist.h"

#include <QDate>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 3)
        return 0;
    const int year = ((data[0] << 8) | data[1]) & 0x7fff;
    const int month = data[2] % 12 + 1;
    const QString where = QStringLiteral("%1-%2").arg(year).arg(month);

    const QStringList years = YearList::texts(year);
    fuzzCheck(years.value(YearList::CentreIndex) == QString::number(year),
              where + QStringLiteral(": year list not centred"));
    fuzzCheck(years.constLast().toInt() <= YearList::LastYear,
              where + QStringLiteral(": year list beyond the last year"));

    const int days = MonthGrid::daysInMonth(year, month);
    const int first = MonthGrid::firstWeekday(year, month);
    fuzzCheck(days >= 28 && days <= 31, where + QStringLiteral(": month length"));
    fuzzCheck(first >= 1 && first <= 7, where + QStringLiteral(": first weekday"));
    const MonthGrid::Cells cells = MonthGrid::cells(year, month);
    for (int cell = 0; cell < MonthGrid::CellCount; ++cell) {
        const int day = cell - (first - 1) + 1;
        const int expected = day >= 1 && day <= days ? day : 0;
        fuzzCheck(cells[cell] == expected, where + QStringLiteral(": cell %1").arg(cell + 1));
    }
    if (year > 0 || month > 1) {
        const int previousYear = month == 1 ? year - 1 : year;
        const int previousMonth = month == 1 ? 12 : month - 1;
        const int carried = (MonthGrid::firstWeekday(previousYear, previousMonth) - 1 +
                             MonthGrid::daysInMonth(previousYear, previousMonth)) %
                                7 +
                            1;
        fuzzCheck(first == carried, where + QStringLiteral(": does not follow its month before"));
    }
    if (year >= 1) {
        const QDate date(year, month, 1);
        fuzzCheck(date.dayOfWeek() == first && date.daysInMonth() == days,
                  where + QStringLiteral(": disagrees with QDate"));
    }
    return 0;
}
