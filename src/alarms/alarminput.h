#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// What the add-alarm dialog checks before it stores an alarm. The alarm engine compares an
// alarm's texts with the clock's exactly, so a time or date in any other form, or a dated
// moment already gone, would be kept and listed and never ring. The engine holds a stored
// alarm to the same forms before it orders moments by their texts.
namespace AlarmInput {
enum class Fault { Time, Date, Passed };

// "hh:mm:ss" on a 24-hour clock, two digits each.
bool isTimeText(const QString &text);
// "mm-dd-yyyy", two digits, two digits and four, naming a day that exists.
bool isDateText(const QString &text);

// The first fault of a dated alarm's time and date, in that order; a moment no later than
// `now` has passed, since the clock has already shown its second.
std::optional<Fault> checkDated(const QString &time, const QString &date, const QDateTime &now);
std::optional<Fault> checkWeekly(const QString &time);

// What the dialog tells the user, naming the form expected.
QString message(Fault fault);
} // namespace AlarmInput
