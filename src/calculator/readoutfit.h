#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;

// What the calculator's readout draws of a text in the width it has. The readout's font
// shrinks until the whole text fits, but not below MinimumPointSize, the smallest size whose
// digits stay easy to read at arm's length; a text still too wide then loses digits from its
// middle, in their place an ellipsis, keeping what tells a number apart at a glance: the
// sign, the first digit and the exponent, and as many of the last digits as fit. Everything
// else (the label's own text, what a screen reader reads) holds the whole text.
struct ReadoutFit {
    static constexpr qreal MinimumPointSize = 8;

    QString text;
    QFont font;
};

// `font` is the readout's designed font, set in points (one set in pixels keeps its size);
// `width` in pixels of `device`.
ReadoutFit fitReadout(const QString &text, const QFont &font, qreal width,
                      const QPaintDevice *device);
