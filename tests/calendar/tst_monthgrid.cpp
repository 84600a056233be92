/*
 * Checks MonthGrid against hand-picked months, against a separate day count for far years, and
 * against QDate for every month up to YearList::LastYear. It also checks the list of year texts
 * that YearList::texts builds around a centre year. Weekdays run from 1 for Monday to 7 for
 * Sunday, as QDate::dayOfWeek gives them. A grid cell holds its day number, or 0 where it falls
 * outside the month. The tests share no state.
 */
#include "calendar/monthgrid.h"
#include "calendar/yearlist.h"

#include <QDate>
#include <QTest>

namespace {
// An independent count: walk whole years from 1 January 2000, a Saturday, to 1 January of
// `year`, then whole months, with the leap rule written out again here.
int countedFirstWeekday(int year, int month)
{
    // The Gregorian rule in full: 1900 and 2100 are common years, while 2000 and year 0 are leap
    // years.
    const auto leap = [](int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
    long long days = 0;
    for (int y = 2000; y < year; ++y)
        days += leap(y) ? 366 : 365;
    // Only one of the two loops runs. This one counts back for years before 2000 and leaves days
    // negative.
    for (int y = year; y < 2000; ++y)
        days -= leap(y) ? 366 : 365;
    // The months of the target year itself, whose February follows its own leap rule.
    const int lengths[] = {31, leap(year) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m < month; ++m)
        days += lengths[m - 1];
    const long long saturday = 6;
    // The inner % is negative for years before 2000, so adding 7 and taking % 7 again brings it
    // into 0 to 6. Worked: 1 January 1999 has days = -365, so (5 - 365) % 7 = -3, then (-3 + 7) %
    // 7 = 4, plus 1 gives 5, a Friday. 1 January 2001 has days = 366, which gives 1, a Monday.
    return int(((saturday - 1 + days) % 7 + 7) % 7) + 1;
}
} // namespace

class TestMonthGrid : public QObject {
    Q_OBJECT

private slots:
    void monthLaidOut_data();
    void monthLaidOut();
    void farYearsMatchCountedDays_data();
    void farYearsMatchCountedDays();
    void everyReachableMonthMatchesTheCalendar();
    void yearList_data();
    void yearList();
};

void TestMonthGrid::monthLaidOut_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    // firstCell is the cell of day 1, counted from 1, which is the weekday number.
    QTest::addColumn<int>("firstCell");
    QTest::addColumn<int>("length");

    QTest::newRow("February 1998 starts on Sunday") << 1998 << 2 << 7 << 28;
    // Day 1 in cell 7 with 31 days puts day 31 in cell 37, past five rows of seven.
    QTest::newRow("March 1998 reaches the sixth row") << 1998 << 3 << 7 << 31;
    QTest::newRow("June 1998 starts top left") << 1998 << 6 << 1 << 30;
    QTest::newRow("December 2026") << 2026 << 12 << 2 << 31;
    QTest::newRow("January 2027") << 2027 << 1 << 5 << 31;
    QTest::newRow("February 1996 leap") << 1996 << 2 << 4 << 29;
    QTest::newRow("February 2000 leap by 400") << 2000 << 2 << 2 << 29;
    QTest::newRow("February 1900 common by 100") << 1900 << 2 << 4 << 28;
    QTest::newRow("February 2100 common by 100") << 2100 << 2 << 1 << 28;
    // Year 0 is a leap year because it divides by 400.
    QTest::newRow("February of year 0 leap") << 0 << 2 << 2 << 29;
    // Worked: February starts on 2 with 29 days, so (2 - 1 + 29) % 7 + 1 = 3.
    QTest::newRow("March of year 0 after its leap day") << 0 << 3 << 3 << 31;
}

void TestMonthGrid::monthLaidOut()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, firstCell);
    QFETCH(int, length);

    QCOMPARE(MonthGrid::firstWeekday(year, month), firstCell);
    QCOMPARE(MonthGrid::daysInMonth(year, month), length);
    const MonthGrid::Cells cells = MonthGrid::cells(year, month);
    for (int k = 1; k <= MonthGrid::CellCount; ++k) {
        // Worked: with firstCell 7, cells 1 to 6 give 0 or less and must be empty, and cell 7
        // holds day 1.
        const int day = k - firstCell + 1;
        QCOMPARE(cells[k - 1], day >= 1 && day <= length ? day : 0);
    }
}

void TestMonthGrid::farYearsMatchCountedDays_data()
{
    QTest::addColumn<int>("year");
    // The ends of the reachable range and century and 400-year edges.
    for (int year : {0, 1, 99, 100, 9999, 10000, 32767})
        QTest::addRow("year %d", year) << year;
}

void TestMonthGrid::farYearsMatchCountedDays()
{
    QFETCH(int, year);
    // All twelve months are checked, so a wrong February shows up in March's start.
    for (int month = 1; month <= 12; ++month)
        QCOMPARE(MonthGrid::firstWeekday(year, month), countedFirstWeekday(year, month));
}

// Every month of every year the list can reach, against Qt's own proleptic Gregorian dates
// (which count 1 BC, our year 0, as year -1), and chained: each month starts where the
// previous one ended.
void TestMonthGrid::everyReachableMonthMatchesTheCalendar()
{
    // The chain starts from MonthGrid's own answer, and the QDate check anchors it.
    int expectedNext = MonthGrid::firstWeekday(0, 1);
    for (int year = 0; year <= YearList::LastYear; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const int first = MonthGrid::firstWeekday(year, month);
            const QDate date(year == 0 ? -1 : year, month, 1);
            // A single QFAIL names all three values, so a failure shows both the calendar's
            // weekday and the chained one.
            if (first != date.dayOfWeek() || first != expectedNext)
                QFAIL(qPrintable(QStringLiteral("%1-%2 starts on %3, expected %4 (chain %5)")
                                     .arg(year)
                                     .arg(month)
                                     .arg(first)
                                     .arg(date.dayOfWeek())
                                     .arg(expectedNext)));
            // Year 0 maps to QDate's year -1, so its leap February is checked here as well.
            QCOMPARE(MonthGrid::daysInMonth(year, month), date.daysInMonth());
            // Worked: February 1998 starts on 7 with 28 days, so (7 - 1 + 28) % 7 + 1 = 7, and
            // March 1998 also starts on Sunday, as the rows above say.
            expectedNext = (first - 1 + MonthGrid::daysInMonth(year, month)) % 7 + 1;
        }
    }
}

void TestMonthGrid::yearList_data()
{
    QTest::addColumn<int>("centre");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    // Fifty years on either side of the centre: 1976 to 2076 is 101 entries.
    QTest::newRow("today's list") << 2026 << 101 << "1976"
                                  << "2076";
    QTest::newRow("re-centred on 1948") << 1948 << 101 << "1898"
                                        << "1998";
    // The bottom end is not cut, so the list runs into negative years.
    QTest::newRow("near year 0 reaches below it") << 10 << 101 << "-40"
                                                  << "60";
    // Only the top end is cut: 32690 to 32767 is 78 entries.
    QTest::newRow("near the top ends at 32767") << 32740 << 78 << "32690"
                                                << "32767";
    QTest::newRow("at the top") << 32767 << 51 << "32717"
                                << "32767";
}

void TestMonthGrid::yearList()
{
    QFETCH(int, centre);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);

    const QStringList texts = YearList::texts(centre);
    QCOMPARE(texts.size(), count);
    QCOMPARE(texts.first(), first);
    QCOMPARE(texts.last(), last);
    // In every row the centre is 50 entries after the first, cut or not, so its index stays the
    // same.
    QCOMPARE(texts[YearList::CentreIndex], QString::number(centre));
    // Entries rise by exactly one each, with no gap or repeat, across year 0 too.
    for (qsizetype i = 1; i < texts.size(); ++i)
        QCOMPARE(texts[i].toInt(), texts[i - 1].toInt() + 1);
}

// No application object is needed, because the tests only compute dates and strings.
QTEST_APPLESS_MAIN(TestMonthGrid)
#include "tst_monthgrid.moc"
