#include "readoutfit.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {
// Point sizes are tried in steps this fine, so the text ends up near the largest size that
// fits without measuring it at every size in between.
constexpr qreal PointStep = 0.5;

const QChar Ellipsis(0x2026);

bool fits(const QString &text, const QFont &font, qreal width, const QPaintDevice *device)
{
    return QFontMetricsF(font, device).horizontalAdvance(text) <= width;
}

// The mantissa's head, then the ellipsis, then the last `kept` characters of the mantissa,
// then the exponent.
QString elided(QStringView mantissa, qsizetype headLength, qsizetype kept, QStringView exponent)
{
    QString shown;
    shown.reserve(headLength + 1 + kept + exponent.size());
    shown += mantissa.first(headLength);
    shown += Ellipsis;
    shown += mantissa.last(kept);
    shown += exponent;
    return shown;
}
} // namespace

ReadoutFit fitReadout(const QString &text, const QFont &font, qreal width,
                      const QPaintDevice *device)
{
    ReadoutFit fit{text, font};
    if (fits(text, font, width, device))
        return fit;

    const qreal designed = font.pointSizeF();
    if (designed > ReadoutFit::MinimumPointSize) {
        // Widths grow nearly in proportion to the size, so the first guess is close; hinting
        // makes them grow in steps, so the guess is corrected either way.
        const qreal needed = QFontMetricsF(font, device).horizontalAdvance(text);
        const auto sized = [&font](qreal size) {
            QFont sizedFont = font;
            sizedFont.setPointSizeF(size);
            return sizedFont;
        };
        qreal size = std::floor(designed * width / needed / PointStep) * PointStep;
        size = std::clamp(size, ReadoutFit::MinimumPointSize,
                          std::max(designed - PointStep, ReadoutFit::MinimumPointSize));
        while (size + PointStep < designed && fits(text, sized(size + PointStep), width, device))
            size += PointStep;
        while (size > ReadoutFit::MinimumPointSize && !fits(text, sized(size), width, device))
            size = std::max(size - PointStep, ReadoutFit::MinimumPointSize);
        fit.font = sized(size);
        if (fits(text, fit.font, width, device))
            return fit;
    }

    // The sign and the first digit lead; the exponent, if any, ends the text.
    const qsizetype headLength = text.startsWith(u'-') ? 2 : 1;
    const qsizetype exponentAt = text.indexOf(u'E');
    const QStringView mantissa = QStringView(text).first(exponentAt < 0 ? text.size() : exponentAt);
    const QStringView exponent = QStringView(text).sliced(mantissa.size());
    if (mantissa.size() <= headLength)
        return fit;
    // The most of the mantissa's last characters that fit; none as a last resort.
    qsizetype low = 0;
    qsizetype high = mantissa.size() - headLength - 1;
    while (low < high) {
        const qsizetype kept = (low + high + 1) / 2;
        if (fits(elided(mantissa, headLength, kept, exponent), fit.font, width, device))
            low = kept;
        else
            high = kept - 1;
    }
    fit.text = elided(mantissa, headLength, low, exponent);
    return fit;
}
