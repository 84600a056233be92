#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>
#include <variant>

// An operand as the calculator holds it: empty (nothing since the run began), the whole
// number 0 that C stores, a readout text taken as it was typed, or a result.
using OperandValue = std::variant<std::monostate, qint16, QString, double>;

// Empty gives 0 and a number itself; a text is read as a readout. No number for a text that
// is not one, such as the lone "-" of a sign being typed.
std::optional<double> operandNumber(const OperandValue &operand, QStringView separator);

// What the readout shows for an operand: empty gives the empty text, a text shows unchanged
// (a typed '8.' keeps its separator), a number in the readout's form.
QString operandText(const OperandValue &operand, QStringView separator);
