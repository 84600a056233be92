#pragma once

#include <QStringView>
#include <Qt>

#include <optional>

// The calculator's button that a key stands for, so that typing works exactly as clicking.
struct KeyboardButton {
    enum class Kind { Number, Operator, Decimal, Percent, Cancel, CancelEntry };
    Kind kind;
    // The element of the Number or Operator control array.
    int index = 0;

    bool operator==(const KeyboardButton &) const = default;
};

// Digits and the decimal separator of the main keyboard and the keypad, + - * x / % and = as
// their buttons, Enter for "=", Escape for C and Delete for CE. Keys held with Ctrl, Alt or
// Meta stay the main window's.
std::optional<KeyboardButton> keyboardButton(int key, Qt::KeyboardModifiers modifiers,
                                             QStringView text, QStringView separator);
