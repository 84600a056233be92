#pragma once

#include "calculator/calculatorengine.h"

#include <QStringList>

// Drives the engine by button captions, the way the window's handlers do.
inline CalculatorEngine::Alert pressKey(CalculatorEngine &engine, const QString &caption)
{
    if (caption.size() == 1 && caption.front().isDigit()) {
        engine.digit(caption);
        return CalculatorEngine::Alert::None;
    }
    if (caption == u".") {
        engine.decimalPoint();
        return CalculatorEngine::Alert::None;
    }
    if (caption == u"%")
        return engine.percent();
    if (caption == u"C") {
        engine.cancel();
        return CalculatorEngine::Alert::None;
    }
    if (caption == u"CE") {
        engine.cancelEntry();
        return CalculatorEngine::Alert::None;
    }
    return engine.operatorKey(caption);
}

// "1 2 + 3 =" as a list of captions; a run of digits may also be written as one word.
inline QStringList keys(const QString &spaced)
{
    QStringList captions;
    for (const QString &word : spaced.split(u' ', Qt::SkipEmptyParts)) {
        const bool number =
            std::all_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); });
        if (number && word.size() > 1) {
            for (QChar digit : word)
                captions << QString(digit);
        } else {
            captions << word;
        }
    }
    return captions;
}
