#pragma once

// The calculator's keys, one for each button. The digits come first and in order, so that a
// digit's key is Digit0 plus the digit.
enum class CalculatorKey {
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Decimal,
    Add,
    Subtract,
    Multiply,
    Divide,
    Equals,
    Percent,
    Cancel,
    CancelEntry,
};

inline constexpr int CalculatorKeyCount = int(CalculatorKey::CancelEntry) + 1;

// The key of digit 0 to 9.
constexpr CalculatorKey digitKey(int digit)
{
    return CalculatorKey(int(CalculatorKey::Digit0) + digit);
}

constexpr bool isDigitKey(CalculatorKey key)
{
    return key >= CalculatorKey::Digit0 && key <= CalculatorKey::Digit9;
}
