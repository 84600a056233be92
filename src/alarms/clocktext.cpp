/*
 * Builds the clock's texts digit by digit instead of through format strings, since they are built
 * on every tick. The Current functions read Clock afresh on each call. ReadingAt turns one
 * QDateTime into all the texts a tick compares. LongCaption takes its date apart again by
 * position.
 */
#include "clocktext.h"

#include "platform/clock.h"

// Index 0 is left empty so that indexes 1 to 7 run from Sunday to Saturday, the range WeekdayName
// produces.
const QStringList WeekdayNames = {QString(),
                                  QStringLiteral("Sunday"),
                                  QStringLiteral("Monday"),
                                  QStringLiteral("Tuesday"),
                                  QStringLiteral("Wednesday"),
                                  QStringLiteral("Thursday"),
                                  QStringLiteral("Friday"),
                                  QStringLiteral("Saturday")};

const QStringList MonthNames = {QString(),
                                QStringLiteral("January"),
                                QStringLiteral("February"),
                                QStringLiteral("March"),
                                QStringLiteral("April"),
                                QStringLiteral("May"),
                                QStringLiteral("June"),
                                QStringLiteral("July"),
                                QStringLiteral("August"),
                                QStringLiteral("September"),
                                QStringLiteral("October"),
                                QStringLiteral("November"),
                                QStringLiteral("December")};

namespace {
// Written field by field: reading a format string costs more than all the rest of a clock
// tick.
void appendPadded(QString &text, int value, int width)
{
    // Widths are only ever 2 or 4, which four slots hold. Digits are filled from the right, so 7
    // at width 2 gives "07", and digits beyond the width are dropped.
    QChar digits[4];
    for (int i = width - 1; i >= 0; --i, value /= 10)
        digits[i] = QChar(u'0' + value % 10);
    text.append(digits, width);
}

// Three fields of two, two and `lastWidth` digits between two separators.
QString fieldsText(int first, int second, int last, int lastWidth, QChar separator)
{
    QString text;
    // The two 2-digit fields and two separators take 6 characters, plus the last field's width.
    text.reserve(6 + lastWidth);
    appendPadded(text, first, 2);
    text.append(separator);
    appendPadded(text, second, 2);
    text.append(separator);
    appendPadded(text, last, lastWidth);
    return text;
}
} // namespace

QString TimeText(const QTime &time)
{
    if (!time.isValid())
        return {};
    return fieldsText(time.hour(), time.minute(), time.second(), 2, u':');
}

QString DateText(const QDate &date)
{
    const int year = date.year();
    // A year that four digits cannot hold, or an invalid date, goes through Qt's own formatting.
    if (!date.isValid() || year < 1 || year > 9999)
        return date.toString(QStringLiteral("MM-dd-yyyy"));
    return fieldsText(date.month(), date.day(), year, 4, u'-');
}

// Only days exactly 1, 2 and 3 take "st", "nd" and "rd"; every other value takes "th".
QString DaySuffix(int day)
{
    switch (day) {
    case 1:
        return QStringLiteral("st");
    case 2:
        return QStringLiteral("nd");
    case 3:
        return QStringLiteral("rd");
    default:
        return QStringLiteral("th");
    }
}

QString LongCaption(const QString &weekday, const QString &dateText, const QString &timeText)
{
    // The date is read by position as mm-dd-yyyy, so "12-24-2026" gives month 12, day 24 and year
    // 2026. Text that is not a number reads as 0, and a month outside 1 to 12 gets no name.
    const int month = dateText.mid(0, 2).toInt();
    const int day = dateText.mid(3, 2).toInt();
    const int year = dateText.mid(6, 4).toInt();
    const QString monthName = month >= 1 && month <= 12 ? MonthNames[month] : QString();
    return QStringLiteral("Horalune  %1 the %2%3 of %4 %5  %6")
        .arg(weekday, QString::number(day), DaySuffix(day), monthName, QString::number(year),
             timeText);
}

QString CurrentTimeText()
{
    return TimeText(Clock::current().now().time());
}

QString CurrentDateText()
{
    return DateText(Clock::current().now().date());
}

QString WeekdayName()
{
    return WeekdayName(Clock::current().now().date());
}

// For example, Sunday is 7 and 7 % 7 + 1 gives 1, "Sunday"; Monday is 1 and gives 2, "Monday".
QString WeekdayName(const QDate &date)
{
    // Qt counts Monday as 1 and Sunday as 7; the table starts on Sunday.
    return WeekdayNames[date.dayOfWeek() % 7 + 1];
}

ClockReading ReadingAt(const QDateTime &now)
{
    // The date is taken once from the same instant as the time, so the date and weekday of a
    // reading agree even at midnight.
    const QDate date = now.date();
    return {now, TimeText(now.time()), DateText(date), WeekdayName(date)};
}

ClockReading CurrentReading()
{
    return ReadingAt(Clock::current().now());
}

int msUntilNextSecond(const QDateTime &now)
{
    // A small margin keeps a timer that fires a little early from landing in the old second.
    constexpr int margin = 5;
    // At millisecond 995 the wait is 1000 - 995 + 5 = 10 ms, landing 5 ms into the next second. At
    // millisecond 0 the wait is 1005 ms.
    return 1000 - now.time().msec() + margin;
}
