#include "calculatorengine.h"

#include "readoutnumber.h"

#include <cmath>
#include <limits>

CalculatorEngine::CalculatorEngine(CalculatorRegisters &registers, QString separator)
    : m_registers(registers), m_separator(std::move(separator))
{
    load();
}

void CalculatorEngine::load()
{
    m_HasDecimalPoint = false;
    m_OperandCount = 0;
    m_LastKeyKind = KeyKind::None;
    m_PendingOperator = Operation::None;
    m_readout = zeroReadout();
}

CalculatorEngine::Alert CalculatorEngine::press(CalculatorKey key)
{
    switch (key) {
    case CalculatorKey::Digit0:
    case CalculatorKey::Digit1:
    case CalculatorKey::Digit2:
    case CalculatorKey::Digit3:
    case CalculatorKey::Digit4:
    case CalculatorKey::Digit5:
    case CalculatorKey::Digit6:
    case CalculatorKey::Digit7:
    case CalculatorKey::Digit8:
    case CalculatorKey::Digit9:
        digit(int(key) - int(CalculatorKey::Digit0));
        return Alert::None;
    case CalculatorKey::Decimal:
        decimalPoint();
        return Alert::None;
    case CalculatorKey::Add:
        return operatorKey(Operation::Add);
    case CalculatorKey::Subtract:
        return operatorKey(Operation::Subtract);
    case CalculatorKey::Multiply:
        return operatorKey(Operation::Multiply);
    case CalculatorKey::Divide:
        return operatorKey(Operation::Divide);
    case CalculatorKey::Equals:
        return operatorKey(Operation::Equals);
    case CalculatorKey::Percent:
        return percent();
    case CalculatorKey::Cancel:
        cancel();
        return Alert::None;
    case CalculatorKey::CancelEntry:
        cancelEntry();
        return Alert::None;
    }
    Q_UNREACHABLE();
    return Alert::None;
}

void CalculatorEngine::digit(int digit)
{
    if (m_LastKeyKind != KeyKind::Nums) {
        m_readout = m_separator;
        m_HasDecimalPoint = false;
    }
    const QChar typed(u'0' + digit);
    if (m_HasDecimalPoint) {
        m_readout += typed;
    } else {
        // The integer part grows and the separator stays last.
        const qsizetype separatorAt = m_readout.indexOf(m_separator);
        m_readout.truncate(separatorAt < 0 ? m_readout.size() : separatorAt);
        m_readout += typed;
        m_readout += m_separator;
    }
    if (m_LastKeyKind == KeyKind::Neg)
        m_readout.prepend(u'-');
    m_LastKeyKind = KeyKind::Nums;
}

void CalculatorEngine::decimalPoint()
{
    if (m_LastKeyKind == KeyKind::Neg)
        m_readout = u'-' + zeroReadout();
    else if (m_LastKeyKind != KeyKind::Nums)
        m_readout = zeroReadout();
    m_HasDecimalPoint = true;
    m_LastKeyKind = KeyKind::Nums;
}

CalculatorEngine::Alert CalculatorEngine::operatorKey(Operation operation)
{
    Alert alert = Alert::None;
    const bool minus = operation == Operation::Subtract;
    m_registers.ReadoutAtPress = m_readout;
    if (m_LastKeyKind == KeyKind::Nums)
        countOperand();
    switch (m_OperandCount) {
    case 0:
        if (minus && m_LastKeyKind != KeyKind::Neg) {
            m_readout.prepend(u'-');
            m_LastKeyKind = KeyKind::Neg;
        }
        break;
    case 1:
        m_registers.FirstOperand = m_readout;
        // After "=" a minus continues from the result; elsewhere it signs the next number.
        if (minus && m_LastKeyKind != KeyKind::Nums && m_PendingOperator != Operation::Equals) {
            m_readout = QStringLiteral("-");
            m_LastKeyKind = KeyKind::Neg;
        }
        break;
    case 2:
        alert = evaluate();
        m_readout = runningResultText();
        m_OperandCount = 1;
        break;
    default:
        // Once "%" has counted past two operands nothing evaluates until C.
        break;
    }
    if (m_LastKeyKind != KeyKind::Neg) {
        m_LastKeyKind = KeyKind::Ops;
        m_PendingOperator = operation;
    }
    return alert;
}

// Runs the pending operation on the first operand and the readout taken at this key press.
// On an alert the first operand stays as it was.
CalculatorEngine::Alert CalculatorEngine::evaluate()
{
    m_registers.SecondOperand = m_registers.ReadoutAtPress;
    const double a = number(m_registers.FirstOperand);
    const double b = number(m_registers.SecondOperand);
    const bool operandsFinite = std::isfinite(a) && std::isfinite(b);
    double result = 0;
    switch (m_PendingOperator) {
    case Operation::Add:
        result = a + b;
        break;
    case Operation::Subtract:
        result = a - b;
        break;
    case Operation::Multiply:
    case Operation::Percent:
        result = a * b;
        break;
    case Operation::Divide:
        if (b == 0)
            return Alert::DivisionByZero;
        result = a / b;
        break;
    case Operation::Equals:
        if (!std::isfinite(b))
            return Alert::Overflow;
        m_registers.FirstOperand = b;
        return Alert::None;
    case Operation::None:
        return Alert::None;
    }
    if (!operandsFinite || !std::isfinite(result))
        return Alert::Overflow;
    m_registers.FirstOperand = result;
    return Alert::None;
}

CalculatorEngine::Alert CalculatorEngine::percent()
{
    Alert alert = Alert::None;
    const double value = number(m_readout) / 100;
    if (std::isfinite(value))
        m_readout = readoutText(value, m_separator);
    else
        alert = Alert::Overflow;
    m_LastKeyKind = KeyKind::Ops;
    m_PendingOperator = Operation::Percent;
    countOperand();
    return alert;
}

// Load's resets put the readout back to "0." as well.
void CalculatorEngine::cancel()
{
    m_registers.FirstOperand = qint16(0);
    m_registers.SecondOperand = qint16(0);
    load();
}

void CalculatorEngine::cancelEntry()
{
    m_readout = zeroReadout();
    m_HasDecimalPoint = false;
    m_LastKeyKind = KeyKind::ClearEntry;
}

// An operand that is not a number, the lone "-" of a sign being typed, counts as 0.
double CalculatorEngine::number(const OperandValue &operand) const
{
    return operandNumber(operand, m_separator).value_or(0.0);
}

// What the readout shows after an evaluation. The first operand keeps its text (a typed '8.'
// shows as typed); one that has no number of its own, never set in this run or the lone "-"
// of a sign, shows as the 0 it counts as, so that an alert never leaves the readout blank.
QString CalculatorEngine::runningResultText() const
{
    const OperandValue &first = m_registers.FirstOperand;
    if (std::holds_alternative<std::monostate>(first) || !operandNumber(first, m_separator))
        return readoutText(number(first), m_separator);
    return operandText(first, m_separator);
}

// Every "%" counts an operand, so the count could otherwise run past any integer; from three
// on its value no longer matters.
void CalculatorEngine::countOperand()
{
    if (m_OperandCount < std::numeric_limits<int>::max())
        ++m_OperandCount;
}

QString CalculatorEngine::zeroReadout() const
{
    return u'0' + m_separator;
}
