#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The calculator's own number form, apart from the data file's: a readout text holds up to 15
// significant digits and switches to exponent form for very large and very small magnitudes.
// The decimal separator is passed in so that the readout follows the user's number settings.

// The number of a readout text: optional minus, digits, the separator with or without digits
// after it, an optional exponent ('E+20'). No number for anything else, the lone "-" of a
// sign being typed included. Beyond the range of a double it gives an infinity (or 0 for a
// magnitude too small), which the caller reports as an overflow.
std::optional<double> readoutNumber(QStringView text, QStringView separator);

// A finite number as the readout shows it: rounded to 15 significant digits, no trailing
// zeros, no separator with nothing after it, "0" before the separator below 1, negative zero
// as "0", and exponent form ('1E+20', '1E-05') below 1E-04 and from 1E+15 on.
QString readoutText(double value, QStringView separator);
