#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

// The number forms of the data file: decimal text with optional blanks, sign and fraction
// on the way in; plain digits or a short general form on the way out.

std::optional<double> parseDecimal(QStringView text);

// Nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4), clamped to
// the 16-bit range so that an absurd value can never wrap around.
qint16 roundToInt16(double value);

// A 16-bit integer line: a text that is not a number reads as 0.
qint16 int16FromText(QStringView text);

// General form of a stored float: whole numbers without a decimal point, otherwise at most
// seven significant digits without trailing zeros. Never an exponent, so the reader of the
// data file always gets the number back.
QString formatGeneral(float value);
