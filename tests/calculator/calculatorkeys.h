#pragma once

#include "calculator/calculatorkey.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

#include <array>

// Keys written as the buttons read in the C locale ("X" for times, "C" and "CE"), in the
// order of CalculatorKey.
inline const std::array<QString, CalculatorKeyCount> &keyNames()
{
    static const std::array<QString, CalculatorKeyCount> names = {"0", "1", "2", "3", "4", "5", "6",
                                                                  "7", "8", "9", ".", "+", "-", "X",
                                                                  "/", "=", "%", "C", "CE"};
    return names;
}

// "1 2 + 3 =" as the keys it names; a run of digits may also be written as one word. A word
// that names no key fails the running test.
inline QList<CalculatorKey> keys(const QString &spaced)
{
    const auto &names = keyNames();
    QList<CalculatorKey> pressed;
    for (const QString &word : spaced.split(u' ', Qt::SkipEmptyParts)) {
        const bool number =
            std::all_of(word.begin(), word.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        const auto named = std::find(names.begin(), names.end(), word);
        if (number) {
            for (QChar digit : word)
                pressed << digitKey(digit.unicode() - u'0');
        } else if (named != names.end()) {
            pressed << CalculatorKey(named - names.begin());
        } else {
            QTest::qFail(qPrintable(QStringLiteral("no key is named '%1'").arg(word)), __FILE__,
                         __LINE__);
        }
    }
    return pressed;
}

// The keys in the same notation, for a failure message.
inline QString spaced(const QList<CalculatorKey> &pressed)
{
    QStringList words;
    for (const CalculatorKey key : pressed)
        words << keyNames()[int(key)];
    return words.join(u' ');
}
