#include "alarminput.h"

#include <QRegularExpression>

namespace {
// A time or date in its form, or an invalid one: ASCII digits only, every field at its width.
QTime timeOf(const QString &text)
{
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{2}):([0-9]{2}):([0-9]{2})")));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return {};
    return QTime(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
}

QDate dateOf(const QString &text)
{
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{2})-([0-9]{2})-([0-9]{4})")));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return {};
    return QDate(match.captured(3).toInt(), match.captured(1).toInt(), match.captured(2).toInt());
}
} // namespace

bool AlarmInput::isTimeText(const QString &text)
{
    return timeOf(text).isValid();
}

bool AlarmInput::isDateText(const QString &text)
{
    return dateOf(text).isValid();
}

std::optional<AlarmInput::Fault> AlarmInput::checkDated(const QString &time, const QString &date,
                                                        const QDateTime &now)
{
    if (!isTimeText(time))
        return Fault::Time;
    if (!isDateText(date))
        return Fault::Date;
    if (QDateTime(dateOf(date), timeOf(time)) <= now)
        return Fault::Passed;
    return std::nullopt;
}

std::optional<AlarmInput::Fault> AlarmInput::checkWeekly(const QString &time)
{
    if (!isTimeText(time))
        return Fault::Time;
    return std::nullopt;
}

QString AlarmInput::message(Fault fault)
{
    switch (fault) {
    case Fault::Time:
        return QStringLiteral("Type the time as hh:mm:ss on a 24-hour clock, for example 07:30:00 "
                              "or 18:05:00.");
    case Fault::Date:
        return QStringLiteral("Type a date that exists as mm-dd-yyyy, for example 12-24-2026.");
    case Fault::Passed:
        return QStringLiteral("This date and time have already passed, so the alarm would never "
                              "ring. Type a moment still to come.");
    }
    return {};
}
