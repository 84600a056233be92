#pragma once

#include "calculatorkey.h"
#include "calculatorregisters.h"

#include <QString>

// The pocket calculator's keys, apart from any window. The number being typed lives only as
// the readout text: digits are appended to it, an operator key takes it as an operand, and
// the pending operation runs at the next operator key, strictly left to right. The buttons,
// the keyboard and every test press keys through press(). A key that cannot produce a number
// reports an alert for the window to show and leaves the running result as it was; the
// readout then shows that result, and never an empty text.
class CalculatorEngine {
public:
    enum class KeyKind {
        None,       // nothing since Load
        Nums,       // a number is being typed
        Ops,        // an operator or percent key
        Neg,        // a minus sign has been put in front of the next number
        ClearEntry, // CE
    };
    // The operation that the next evaluation applies.
    enum class Operation { None, Add, Subtract, Multiply, Divide, Equals, Percent };
    enum class Alert { None, DivisionByZero, Overflow };

    // The registers outlive the engine; the separator is the user's decimal separator.
    CalculatorEngine(CalculatorRegisters &registers, QString separator);

    // Load's resets: everything but the registers, and the readout back to "0.".
    void load();

    Alert press(CalculatorKey key);

    const QString &readout() const { return m_readout; }
    const QString &separator() const { return m_separator; }
    bool hasDecimalPoint() const { return m_HasDecimalPoint; }
    int operandCount() const { return m_OperandCount; }
    KeyKind lastKeyKind() const { return m_LastKeyKind; }
    Operation pendingOperator() const { return m_PendingOperator; }

private:
    void digit(int digit);
    void decimalPoint();
    Alert operatorKey(Operation operation);
    Alert percent();
    // C: the operands become 0, then Load's resets.
    void cancel();
    // CE: a fresh entry, the operation in progress goes on.
    void cancelEntry();

    Alert evaluate();
    double number(const OperandValue &operand) const;
    QString runningResultText() const;
    void countOperand();
    QString zeroReadout() const;

    CalculatorRegisters &m_registers;
    QString m_separator;
    QString m_readout;
    bool m_HasDecimalPoint = false;
    int m_OperandCount = 0;
    KeyKind m_LastKeyKind = KeyKind::None;
    Operation m_PendingOperator = Operation::None;
};
