#pragma once

#include "calculatorkey.h"

#include <QStringView>
#include <Qt>

#include <optional>

// The calculator key that a key typed on the keyboard stands for, so that typing works
// exactly as clicking: digits of the main keyboard and the keypad, + - * x / % and = as their
// buttons, Enter for "=", Escape for C and Delete for CE. The user's decimal separator is the
// decimal key, and so is the keypad's decimal key, which types "." or "," by keyboard layout.
// Keys held with Ctrl, Alt or Meta stay the main window's.
std::optional<CalculatorKey> keyboardKey(int key, Qt::KeyboardModifiers modifiers, QStringView text,
                                         QStringView separator);
