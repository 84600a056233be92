/*
 * Maps a key event to the calculator button it stands for, by kind and, for numbers and operators,
 * the index within the form's Number or Operator array. Combinations with Ctrl, Alt or Meta never
 * map. Return, Enter, Escape and Delete are recognised by key code, the keypad's point or comma by
 * key code and modifier, and everything else by the text it types, which must match the separator
 * or be one character.
 */
#include "keyboardbutton.h"

namespace {
using Kind = KeyboardButton::Kind;

// Indexes of the Operator control array.
constexpr int Divide = 0;
constexpr int Add = 1;
constexpr int Multiply = 2;
constexpr int Subtract = 3;
constexpr int Equals = 4;
} // namespace

std::optional<KeyboardButton> keyboardButton(int key, Qt::KeyboardModifiers modifiers,
                                             QStringView text, QStringView separator)
{
    // Any of these modifiers rules the key out, even when it types a calculator character.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyboardButton{Kind::Operator, Equals};
    case Qt::Key_Escape:
        return KeyboardButton{Kind::Cancel};
    case Qt::Key_Delete:
        return KeyboardButton{Kind::CancelEntry};
    default:
        break;
    }
    // The keypad's decimal key types "." or "," by keyboard layout; either way it is meant
    // as the separator.
    const bool keypadDecimal =
        (modifiers & Qt::KeypadModifier) && (key == Qt::Key_Period || key == Qt::Key_Comma);
    if (keypadDecimal || (!text.isEmpty() && text == separator))
        return KeyboardButton{Kind::Decimal};
    // Past the separator check, only a single typed character can be a button; empty text or
    // several characters give nothing.
    if (text.size() != 1)
        return std::nullopt;
    const QChar c = text.front();
    if (c >= u'0' && c <= u'9')
        return KeyboardButton{Kind::Number, c.unicode() - u'0'};
    switch (c.unicode()) {
    case u'+':
        return KeyboardButton{Kind::Operator, Add};
    case u'-':
        return KeyboardButton{Kind::Operator, Subtract};
    case u'*':
    // Both cases of x stand for multiplication, as the button's X caption does.
    case u'x':
    case u'X':
        return KeyboardButton{Kind::Operator, Multiply};
    case u'/':
        return KeyboardButton{Kind::Operator, Divide};
    case u'=':
        return KeyboardButton{Kind::Operator, Equals};
    case u'%':
        return KeyboardButton{Kind::Percent};
    default:
        return std::nullopt;
    }
}
