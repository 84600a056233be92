#include "layoutnumber.h"

#include "numberform.h"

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
    if (const auto *text = std::get_if<QString>(&m_value))
        return float(parseDecimal(*text).value_or(0.0));
    if (const auto *value = std::get_if<float>(&m_value))
        return *value;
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
