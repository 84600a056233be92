/*
 * Holds a placement value either as the text read from its line or as a float that a window
 * stored. Text is turned into a number only when a window asks for one, so lines that no window
 * changed are written back exactly as they were read.
 */
#include "layoutnumber.h"

#include "numberform.h"

#include <algorithm>
#include <limits>

LayoutNumber LayoutNumber::fromText(const QString &text)
{
    LayoutNumber number;
    number.m_value = text;
    return number;
}

LayoutNumber LayoutNumber::fromFloat(float value)
{
    LayoutNumber number;
    number.m_value = value;
    return number;
}

float LayoutNumber::toFloat() const
{
    if (const auto *text = std::get_if<QString>(&m_value)) {
        // A line of more digits than a float holds would not convert at all.
        constexpr double Largest = std::numeric_limits<float>::max();
        return float(std::clamp(parseDecimal(*text).value_or(0.0), -Largest, Largest));
    }
    if (const auto *value = std::get_if<float>(&m_value))
        return *value;
    // The unset state, before any line or window gives a value, counts as 0.
    return 0.0f;
}

QString LayoutNumber::fileText() const
{
    if (const auto *text = std::get_if<QString>(&m_value))
        return *text;
    if (const auto *value = std::get_if<float>(&m_value))
        return formatGeneral(*value);
    return {};
}
