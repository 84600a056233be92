#include "alarminput.h"

#include <array>
#include <optional>

namespace {
// The three numbers of a text in the form, where each '0' stands for an ASCII digit and any
// other character for itself; none when the text is not in the form. The alarm checks read
// the slots every second, so this is done by hand rather than by a pattern.
std::optional<std::array<int, 3>> fieldsOf(QStringView text, QStringView form)
{
    if (text.size() != form.size())
        return std::nullopt;
    std::array<int, 3> fields{};
    std::size_t field = 0;
    for (qsizetype i = 0; i < form.size(); ++i) {
        if (form[i] != u'0') {
            if (text[i] != form[i])
                return std::nullopt;
            ++field;
            continue;
        }
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
        fields[field] = fields[field] * 10 + (text[i].unicode() - u'0');
    }
    return fields;
}

// A time or date in its form, or an invalid one: ASCII digits only, every field at its width.
QTime timeOf(const QString &text)
{
    const auto fields = fieldsOf(text, u"00:00:00");
    return fields ? QTime((*fields)[0], (*fields)[1], (*fields)[2]) : QTime();
}

QDate dateOf(const QString &text)
{
    const auto fields = fieldsOf(text, u"00-00-0000");
    return fields ? QDate((*fields)[2], (*fields)[0], (*fields)[1]) : QDate();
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
