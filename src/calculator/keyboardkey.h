#pragma once

#include "calculatorkey.h"

#include <QStringView>
#include <Qt>

#include <optional>

// The calculator key that a key typed on the keyboard stands for, so that typing works
// exactly as clicking: digits of the main keyboard and the keypad, + - * x / % and = as their
// buttons, Enter for "=", Escape for C and Delete for CE. Both "." and "," are the decimal
// key in every locale, as are the keypad's decimal key and the user's own separator: a
// keyboard's layout and the number settings often disagree. Keys held with Ctrl, Alt or Meta
// stay the main window's.
std::optional<CalculatorKey> keyboardKey(int key, Qt::KeyboardModifiers modifiers, QStringView text,
                                         QStringView separator);
