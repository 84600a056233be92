#pragma once

// The calendar's arithmetic, kept apart from its window: which day number each of the 42
// cells of a month shows, weeks from Monday to Sunday, in the Gregorian calendar extended
// backwards to year 0 (which is a leap year, like every year divisible by 400).

#include <array>

namespace MonthGrid {
inline constexpr int CellCount = 42;

bool isLeapYear(int year);
// `month` is 1 (January) to 12.
int daysInMonth(int year, int month);
// The weekday of the first day of the month, 1 = Monday to 7 = Sunday; also the cell that
// holds day 1. `year` is 0 or later.
int firstWeekday(int year, int month);

// Index 0 is cell 1; each entry is the day number the cell shows, or 0 for an empty cell.
using Cells = std::array<int, CellCount>;
Cells cells(int year, int month);

// The cell (1 to 42) that shows `day` of `dayYear`-`dayMonth` in the grid of `year`-`month`,
// or 0 when the grid shows another month.
int cellOf(int year, int month, int dayYear, int dayMonth, int day);
} // namespace MonthGrid
