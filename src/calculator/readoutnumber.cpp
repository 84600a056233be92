/*
 * Converts between readout texts and doubles. readoutNumber scans sign, digits, separator and
 * exponent by hand, then gives std::from_chars a plain C-form string, with leadingExponent telling
 * overflow from underflow when that string is out of range; readoutText rounds through
 * std::to_chars in scientific form and rebuilds fixed or exponent form with the given separator.
 */
#include "readoutnumber.h"

#include <QtGlobal>

#include <charconv>
#include <cmath>
#include <limits>

namespace {
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The decimal exponent of the leading digit, for telling an overflow from an underflow when
// the text lies outside the range of a double. Only its sign matters, so it saturates.
long long leadingExponent(QStringView integerDigits, QStringView fractionDigits, long long exponent)
{
    // For integer digits '00123' and exponent 2, two digits follow the first nonzero one: 2 + 2 =
    // 4, as 12300 is 1.23E+04.
    qsizetype leadingZeros = 0;
    while (leadingZeros < integerDigits.size() && integerDigits[leadingZeros] == u'0')
        ++leadingZeros;
    if (leadingZeros < integerDigits.size())
        return exponent + (integerDigits.size() - leadingZeros - 1);
    // With no nonzero integer digit, fraction '0045' and exponent 0 give 0 - 2 - 1 = -3, as 0.0045
    // is 4.5E-03.
    qsizetype fractionZeros = 0;
    while (fractionZeros < fractionDigits.size() && fractionDigits[fractionZeros] == u'0')
        ++fractionZeros;
    return exponent - fractionZeros - 1;
}
} // namespace

std::optional<double> readoutNumber(QStringView text, QStringView separator)
{
    qsizetype at = 0;
    const bool negative = text.startsWith(u'-');
    if (negative)
        ++at;
    const qsizetype integerStart = at;
    while (at < text.size() && isDigit(text[at]))
        ++at;
    const QStringView integerDigits = text.sliced(integerStart, at - integerStart);
    QStringView fractionDigits;
    // An empty separator would match at any position, so it allows no fraction part.
    if (!separator.isEmpty() && text.sliced(at).startsWith(separator)) {
        at += separator.size();
        const qsizetype fractionStart = at;
        while (at < text.size() && isDigit(text[at]))
            ++at;
        fractionDigits = text.sliced(fractionStart, at - fractionStart);
    }
    // Both '.5' and '5.' read, but '-' alone or a lone separator has no digit at all.
    if (integerDigits.isEmpty() && fractionDigits.isEmpty())
        return std::nullopt;

    long long exponent = 0;
    if (at < text.size() && (text[at] == u'E' || text[at] == u'e')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
            negativeExponent = text[at++] == u'-';
        const qsizetype exponentStart = at;
        while (at < text.size() && isDigit(text[at])) {
            // Far beyond any double either way; saturating keeps the arithmetic defined.
            if (exponent < 1'000'000'000)
                exponent = exponent * 10 + (text[at].unicode() - u'0');
            ++at;
        }
        if (at == exponentStart)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    // Leftover characters, such as a second separator, reject the whole text.
    if (at != text.size())
        return std::nullopt;

    // std::from_chars reads the C form whatever the process locale says.
    const QByteArray plain = (integerDigits.toLatin1() + '.' + fractionDigits.toLatin1() + 'e' +
                              QByteArray::number(exponent));
    double value = 0;
    // For '-12,5E+3' with separator ',', the string read is '12.5e3' and the result is -12500.
    const auto [end, error] = std::from_chars(plain.begin(), plain.end(), value);
    Q_ASSERT(end == plain.end());
    // On this error from_chars leaves the value unset, so the sign of the leading digit's exponent
    // chooses infinity or zero.
    if (error == std::errc::result_out_of_range) {
        value = leadingExponent(integerDigits, fractionDigits, exponent) > 0
                    ? std::numeric_limits<double>::infinity()
                    : 0.0;
    }
    return negative ? -value : value;
}

QString readoutText(double value, QStringView separator)
{
    Q_ASSERT(std::isfinite(value));
    // Negative zero compares equal too; past here, stripping trailing zeros would leave no digit.
    if (value == 0)
        return QStringLiteral("0");

    // Scientific form with 15 significant digits does the rounding: "d.dddddddddddddde+XX".
    char buffer[32];
    // Precision 14 gives 14 digits after the point, 15 significant in all.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const QLatin1StringView scientific(buffer, result.ptr - buffer);
    const qsizetype e = scientific.indexOf(u'e');
    const bool negative = scientific.startsWith(u'-');
    QString digits =
        QString(scientific.sliced(negative ? 1 : 0, e - (negative ? 1 : 0))).remove(u'.');
    const int exponent = scientific.sliced(e + 1).toInt();
    while (digits.endsWith(u'0'))
        digits.chop(1);

    QString text = negative ? QStringLiteral("-") : QString();
    // 1E+20 keeps one digit and shows 'E+20'; the exponent is padded to two digits, so 1E-05 shows
    // 'E-05'.
    if (exponent < -4 || exponent >= 15) {
        text += digits.front();
        if (digits.size() > 1) {
            text += separator;
            text += QStringView(digits).sliced(1);
        }
        text += exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
        text += QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
    } else if (exponent < 0) {
        text += u'0';
        text += separator;
        text += QString(-exponent - 1, u'0') + digits;
    } else {
        // 1500 gives digits '15' padded to 4 places as '1500'; 12.5 gives '125', split as '12' and
        // '5'.
        const qsizetype integerLength = exponent + 1;
        if (digits.size() <= integerLength) {
            text += digits + QString(integerLength - digits.size(), u'0');
        } else {
            text += QStringView(digits).first(integerLength);
            text += separator;
            text += QStringView(digits).sliced(integerLength);
        }
    }
    return text;
}
