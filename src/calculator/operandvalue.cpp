/*
 * Reads an operand both as a number for arithmetic and as the readout's text, converting typed
 * texts and held numbers through the readout form with the given separator.
 */
#include "operandvalue.h"

#include "readoutnumber.h"

std::optional<double> operandNumber(const OperandValue &operand, QStringView separator)
{
    if (const auto *text = std::get_if<QString>(&operand))
        return readoutNumber(*text, separator);
    if (const auto *integer = std::get_if<qint16>(&operand))
        return *integer;
    if (const auto *number = std::get_if<double>(&operand))
        return *number;
    // Reached only for std::monostate, the empty operand.
    return 0.0;
}

QString operandText(const OperandValue &operand, QStringView separator)
{
    if (const auto *text = std::get_if<QString>(&operand))
        return *text;
    if (const auto *integer = std::get_if<qint16>(&operand))
        return readoutText(*integer, separator);
    if (const auto *number = std::get_if<double>(&operand))
        return readoutText(*number, separator);
    return QString();
}
