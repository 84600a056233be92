// Any key sequence on the calculator: no crash, and after every key the readout is a finite
// number in the readout's form, a number as typed, or the minus sign of one about to be typed
// (never after an alert, which shows the running result).
// The first byte picks the decimal separator, every later byte one key: its value modulo 19
// in the order of the table below, which the corpus depends on.
#include "fuzzcheck.h"

#include "calculator/calculatorengine.h"
#include "calculator/calculatorkey.h"
#include "calculator/readoutnumber.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>
#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The key of each byte value, with its name for a failure message.
    struct ByteKey {
        CalculatorKey key;
        const char *name;
    };
    using K = CalculatorKey;
    static constexpr std::array<ByteKey, 19> byteKeys = {{
        {K::Digit0, "0"},   {K::Digit1, "1"},   {K::Digit2, "2"},       {K::Digit3, "3"},
        {K::Digit4, "4"},   {K::Digit5, "5"},   {K::Digit6, "6"},       {K::Digit7, "7"},
        {K::Digit8, "8"},   {K::Digit9, "9"},   {K::Decimal, "."},      {K::Add, "+"},
        {K::Subtract, "-"}, {K::Multiply, "X"}, {K::Divide, "/"},       {K::Equals, "="},
        {K::Percent, "%"},  {K::Cancel, "C"},   {K::CancelEntry, "CE"},
    }};
    // The forms of a readout with either separator, built once for all inputs.
    struct Forms {
        QString separator;
        QRegularExpression typing;
        QRegularExpression result;
    };
    static const auto forms = [] {
        std::array<Forms, 2> both;
        for (int i = 0; i < 2; ++i) {
            const QString separator = i ? QStringLiteral(",") : QStringLiteral(".");
            const QString sep = QRegularExpression::escape(separator);
            both[i] = {separator, QRegularExpression(QStringLiteral("^-?[0-9]*%1[0-9]*$").arg(sep)),
                       QRegularExpression(QStringLiteral("^-?([0-9]+%1?[0-9]*|%1[0-9]+|"
                                                         "[1-9](%1[0-9]*[1-9])?E[+-][0-9]{2,3})$")
                                              .arg(sep))};
        }
        return both;
    }();
    const auto &[separator, typing, result] = forms[data[0] % 2];

    CalculatorRegisters registers;
    CalculatorEngine engine(registers, separator);
    engine.load();
    for (std::size_t i = 1; i < size; ++i) {
        const CalculatorEngine::Alert alert = engine.press(byteKeys[data[i] % byteKeys.size()].key);

        const QString &readout = engine.readout();
        // A typed number may be too long for a double; it stays as typed until an operator
        // key reports the overflow.
        bool fine = (readout == u"-" && alert == CalculatorEngine::Alert::None) ||
                    typing.match(readout).hasMatch();
        if (!fine) {
            const std::optional<double> number = readoutNumber(readout, separator);
            fine = number && std::isfinite(*number) && result.match(readout).hasMatch();
        }
        if (!fine) {
            QStringList pressed;
            for (std::size_t j = 1; j <= i; ++j)
                pressed << QLatin1StringView(byteKeys[data[j] % byteKeys.size()].name);
            fuzzCheck(false,
                      QStringLiteral("readout '%1' after %2").arg(readout, pressed.join(u' ')));
        }
    }
    return 0;
}
