#pragma once

#include <QStringList>

// The calendar's year list: 101 consecutive years centred on the shown year. The shown year
// is a 16-bit integer, so near the top the list ends at the largest year it can hold; the
// shown year keeps its place in the middle either way.
namespace YearList {
inline constexpr int LastYear = 32767;
inline constexpr int Reach = 50;
// The entry that holds the centre year.
inline constexpr int CentreIndex = Reach;

// Decimal texts of centre - 50 up to centre + 50, ascending, none above LastYear.
QStringList texts(int centre);
} // namespace YearList
