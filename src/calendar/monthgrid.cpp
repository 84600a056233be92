#include "monthgrid.h"

namespace {
// Days in the months before each month of a common year.
constexpr std::array<int, 12> DaysBefore = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr std::array<int, 12> MonthLength = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Leap years among the years 0 to year - 1; year 0 is one of them.
long long leapYearsBefore(long long year)
{
    return (year + 3) / 4 - (year + 99) / 100 + (year + 399) / 400;
}
} // namespace

bool MonthGrid::isLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int MonthGrid::daysInMonth(int year, int month)
{
    return month == 2 && isLeapYear(year) ? 29 : MonthLength[month - 1];
}

int MonthGrid::firstWeekday(int year, int month)
{
    long long days = 365LL * year + leapYearsBefore(year) + DaysBefore[month - 1];
    if (month > 2 && isLeapYear(year))
        ++days;
    // 1 January of year 0 was a Saturday: 400 Gregorian years are exactly 20871 weeks, so
    // it falls on the same weekday as 1 January 2000.
    constexpr int SaturdayFromMonday = 5;
    return int((days + SaturdayFromMonday) % 7) + 1;
}

MonthGrid::Cells MonthGrid::cells(int year, int month)
{
    Cells grid{};
    const int first = firstWeekday(year, month);
    const int length = daysInMonth(year, month);
    for (int day = 1; day <= length; ++day)
        grid[first + day - 2] = day;
    return grid;
}

int MonthGrid::cellOf(int year, int month, int dayYear, int dayMonth, int day)
{
    if (year != dayYear || month != dayMonth || day < 1 || day > daysInMonth(year, month))
        return 0;
    return firstWeekday(year, month) + day - 1;
}
