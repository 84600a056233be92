// Any key sequence on the calculator: no crash, and after every key the readout is a finite
// number in the readout's form, a number as typed, or the minus sign of one about to be typed.
// The first byte picks the decimal separator, every later byte one key.
#include "fuzzcheck.h"

#include "calculator/calculatorengine.h"
#include "calculator/readoutnumber.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const QStringList captions{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                                      ".", "+", "-", "X", "/", "=", "%", "C", "CE"};
    const QString separator = data[0] % 2 ? QStringLiteral(",") : QStringLiteral(".");
    const QString sep = QRegularExpression::escape(separator);
    const QRegularExpression typing(QStringLiteral("^-?[0-9]*%1[0-9]*$").arg(sep));
    const QRegularExpression result(
        QStringLiteral("^-?([0-9]+%1?[0-9]*|%1[0-9]+|[1-9](%1[0-9]*[1-9])?E[+-][0-9]{2,3})$")
            .arg(sep));

    CalculatorRegisters registers;
    CalculatorEngine engine(registers, separator);
    engine.load();
    QStringList pressed;
    for (std::size_t i = 1; i < size; ++i) {
        const QString &caption = captions[data[i] % captions.size()];
        pressed << caption;
        if (caption.front().isDigit())
            engine.digit(caption);
        else if (caption == u".")
            engine.decimalPoint();
        else if (caption == u"%")
            engine.percent();
        else if (caption == u"C")
            engine.cancel();
        else if (caption == u"CE")
            engine.cancelEntry();
        else
            engine.operatorKey(caption);

        const QString &readout = engine.readout();
        // A typed number may be too long for a double; it stays as typed until an operator
        // key reports the overflow.
        bool fine = readout == u"-" || typing.match(readout).hasMatch();
        if (!fine) {
            const std::optional<double> number = readoutNumber(readout, separator);
            fine = number && std::isfinite(*number) && result.match(readout).hasMatch();
        }
        fuzzCheck(fine, QStringLiteral("readout '%1' after %2").arg(readout, pressed.join(u' ')));
    }
    return 0;
}
