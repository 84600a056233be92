#pragma once

#include "operandvalue.h"

// What the calculator keeps for the whole run while its window comes and goes: closing the
// window destroys it, but the operands and the readout taken at the last operator key carry
// on into the next window. Whoever creates the window hands it the one object of the run.
struct CalculatorRegisters {
    OperandValue FirstOperand;
    OperandValue SecondOperand;
    QString ReadoutAtPress;
};
