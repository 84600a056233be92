/*
 * Lists years from centre - Reach up to centre + Reach, never past LastYear.
 */
#include "yearlist.h"

#include <algorithm>

QStringList YearList::texts(int centre)
{
    QStringList list;
    // Centre 32750 gives 32700 to 32767, with the centre still at index 50.
    const int last = std::min(centre + Reach, LastYear);
    for (int year = centre - Reach; year <= last; ++year)
        list.append(QString::number(year));
    return list;
}
