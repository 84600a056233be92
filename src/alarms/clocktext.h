#pragma once

// The clock's texts: the time and date forms that the side panel shows and the alarms
// store, the weekday and month names, and the long caption of a minimised or maximised
// main window. Everything reads the time through Clock: the Current functions afresh on
// every call, a ClockReading once for all that one clock tick shows and compares.

#include <QDateTime>
#include <QString>
#include <QStringList>

inline const QString NormalCaption = QStringLiteral("Horalune!");

// "hh:mm:ss", 24-hour.
QString TimeText(const QTime &time);
// "mm-dd-yyyy".
QString DateText(const QDate &date);

// Index 1 "Sunday" to 7 "Saturday"; index 0 is unused.
extern const QStringList WeekdayNames;
// Index 1 "January" to 12 "December"; index 0 is unused.
extern const QStringList MonthNames;

QString DaySuffix(int day);

// Built from the weekday name and the date and time boxes' texts.
QString LongCaption(const QString &weekday, const QString &dateText, const QString &timeText);

QString CurrentTimeText();
QString CurrentDateText();
QString WeekdayName();
QString WeekdayName(const QDate &date);

// The clock read once, with the forms that the side panel shows and the alarms compare.
struct ClockReading {
    QDateTime at;
    QString time;
    QString date;
    QString weekday;
};
ClockReading ReadingAt(const QDateTime &now);
ClockReading CurrentReading();

// How long to wait from `now` until just after the next whole second, so that a timer armed
// afresh at every tick sees every second without waking more than once a second.
int msUntilNextSecond(const QDateTime &now);
