/*
 * Maps a key press to a calculator key: chords with Ctrl, Alt or Meta give none, Enter, Escape and
 * Delete go by key code, then the decimal key is tested, then one typed character for digits and
 * operators.
 */
#include "keyboardkey.h"

std::optional<CalculatorKey> keyboardKey(int key, Qt::KeyboardModifiers modifiers, QStringView text,
                                         QStringView separator)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return CalculatorKey::Equals;
    case Qt::Key_Escape:
        return CalculatorKey::Cancel;
    case Qt::Key_Delete:
        return CalculatorKey::CancelEntry;
    default:
        break;
    }
    const bool keypadDecimal =
        (modifiers & Qt::KeypadModifier) && (key == Qt::Key_Period || key == Qt::Key_Comma);
    // Checked before the one-character rule, so a longer separator still counts; the empty check
    // keeps an empty text from matching an empty separator.
    if (keypadDecimal || text == u"." || text == u"," || (!text.isEmpty() && text == separator))
        return CalculatorKey::Decimal;
    if (text.size() != 1)
        return std::nullopt;
    const QChar c = text.front();
    // A typed '7' passes 7 to digitKey.
    if (c >= u'0' && c <= u'9')
        return digitKey(c.unicode() - u'0');
    switch (c.unicode()) {
    case u'+':
        return CalculatorKey::Add;
    case u'-':
        return CalculatorKey::Subtract;
    case u'*':
    case u'x':
    case u'X':
        return CalculatorKey::Multiply;
    case u'/':
        return CalculatorKey::Divide;
    case u'=':
        return CalculatorKey::Equals;
    case u'%':
        return CalculatorKey::Percent;
    default:
        return std::nullopt;
    }
}
