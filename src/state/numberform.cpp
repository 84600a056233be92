/*
 * Reads and writes the numbers of the data file. parseDecimal accepts only plain decimal text,
 * int16FromText rounds that into 16 bits, and formatGeneral writes a float back in a form that
 * parseDecimal reads again.
 */
#include "numberform.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

std::optional<double> parseDecimal(QStringView text)
{
    // Digits with an optional point and fraction, or a point followed by digits. There is no
    // exponent, so "1e3" is not a number, while "12." reads as 12.
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*([+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+))\s*$)"));
    const auto match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = match.capturedView(1).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

qint16 roundToInt16(double value)
{
    if (std::isnan(value))
        return 0;
    // nearbyint follows the default rounding mode, which rounds halves to even.
    const double rounded = std::nearbyint(value);
    if (rounded <= std::numeric_limits<qint16>::min())
        return std::numeric_limits<qint16>::min();
    if (rounded >= std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    return static_cast<qint16>(rounded);
}

qint16 int16FromText(QStringView text)
{
    return roundToInt16(parseDecimal(text).value_or(0.0));
}

QString formatGeneral(float value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    const double v = value;
    const double magnitude = std::fabs(v);
    // Seven significant digits in all: 123.456 has three integer digits and gets four decimals,
    // giving "123.4560" before the trailing zeros are cut and "123.456" after. A value below 1
    // gets seven decimals.
    const int integerDigits = magnitude < 1.0 ? 0 : int(std::floor(std::log10(magnitude))) + 1;
    const int decimals = std::max(0, 7 - integerDigits);
    QString text = QString::number(v, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}
