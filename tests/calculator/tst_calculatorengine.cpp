/*
 * Tests the calculator engine without any window. The cases cover the number formatting and
 * parsing functions, key sequences pressed one by one with the readout and alerts they leave, the
 * registers that keep operands beyond an engine's life, and a long run of random keys. Each case
 * builds CalculatorRegisters first and hands them to a CalculatorEngine together with a decimal
 * separator. press() returns each key's alert, and readout() returns the text shown.
 */
#include "calculator/calculatorengine.h"
#include "calculator/readoutnumber.h"
#include "calculatorkeys.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <limits>

using Alert = CalculatorEngine::Alert;
// A QTest data column can hold QList<Alert> only once Alert is a registered metatype.
Q_DECLARE_METATYPE(Alert)

namespace {
const QString Dot = QStringLiteral(".");
const QString Comma = QStringLiteral(",");

// Joins copies of a word with spaces; for example, repeated("9", 3) gives "9 9 9", which keys()
// reads as three presses of 9.
QString repeated(const QString &word, int times)
{
    return QStringList(times, word).join(u' ');
}

// A typed number with a leading 1 and many zeros, e.g. 1E+200 typed digit by digit.
QString typedPowerOfTen(int exponent)
{
    // For example, typedPowerOfTen(3) gives "1000", one word that keys() turns into four digit
    // presses. This is how 1E+200 becomes 201 typed keys.
    return u'1' + QString(exponent, u'0');
}
} // namespace

class TestCalculatorEngine : public QObject {
    Q_OBJECT

private slots:
    void numberToReadout_data();
    void numberToReadout();
    void readoutToNumber_data();
    void readoutToNumber();
    void keySequences_data();
    void keySequences();
    void divisionByZeroKeepsTheFirstOperand();
    void registersOutliveTheEngine();
    void randomKeysKeepAFiniteReadout();
};

void TestCalculatorEngine::numberToReadout_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fraction") << 15.5 << Dot << "15.5";
    // Results keep at most 15 significant digits and are rounded: one third shows fifteen threes
    // after "0.", while two thirds ends in 7.
    QTest::newRow("one third") << 1.0 / 3 << Dot << "0.333333333333333";
    QTest::newRow("two thirds rounds up") << 2.0 / 3 << Dot << "0.666666666666667";
    QTest::newRow("zero before separator") << 0.5 << Dot << "0.5";
    QTest::newRow("negative whole") << -3.0 << Dot << "-3";
    QTest::newRow("zero") << 0.0 << Dot << "0";
    // A negative zero shows without its sign.
    QTest::newRow("negative zero") << -0.0 << Dot << "0";
    QTest::newRow("binary noise rounded away") << 0.1 + 0.2 << Dot << "0.3";
    QTest::newRow("whole with zeros kept") << 1200.0 << Dot << "1200";
    // The fixed form holds up to 15 digits before the separator. From 1E+15 up, the exponent form
    // is used with a mantissa of at most 15 significant digits, so the largest double,
    // 1.7976931348623157E+308, shows as 1.79769313486232E+308.
    QTest::newRow("15 digits in fixed form") << 999999999999999.0 << Dot << "999999999999999";
    QTest::newRow("16th digit rounded") << 123456789012345.6 << Dot << "123456789012346";
    // 999999999999999.5 rounded to 15 digits carries to 1000000000000000, which has reached 1E+15
    // and so switches to the exponent form. 99999999999999.95 carries to 100000000000000, which
    // still has 15 digits and stays fixed.
    QTest::newRow("rounding carries into 1E+15") << 999999999999999.5 << Dot << "1E+15";
    QTest::newRow("rounding carries below 1E+15") << 99999999999999.95 << Dot << "100000000000000";
    QTest::newRow("1E+15") << 1e15 << Dot << "1E+15";
    QTest::newRow("1E+20") << 1e20 << Dot << "1E+20";
    QTest::newRow("mantissa with fraction") << -2.5e19 << Dot << "-2.5E+19";
    QTest::newRow("three exponent digits") << 1e100 << Dot << "1E+100";
    QTest::newRow("largest double")
        << std::numeric_limits<double>::max() << Dot << "1.79769313486232E+308";
    // Small numbers stay fixed down to 0.0001. Below that the exponent form is used, with at least
    // two exponent digits, as in 1E-05.
    QTest::newRow("0.0001 stays fixed") << 0.0001 << Dot << "0.0001";
    QTest::newRow("small fixed with digits") << 0.00012345 << Dot << "0.00012345";
    QTest::newRow("1E-05") << 0.00001 << Dot << "1E-05";
    QTest::newRow("negative small") << -1.5e-7 << Dot << "-1.5E-07";
    QTest::newRow("smallest denormal")
        << std::numeric_limits<double>::denorm_min() << Dot << "4.94065645841247E-324";
    // With a comma separator only the separator changes, and a whole result has none.
    QTest::newRow("comma fraction") << 15.5 << Comma << "15,5";
    QTest::newRow("comma below 1") << 1.0 / 3 << Comma << "0,333333333333333";
    QTest::newRow("comma mantissa") << 2.5e19 << Comma << "2,5E+19";
    QTest::newRow("comma whole has none") << 8.0 << Comma << "8";
}

void TestCalculatorEngine::numberToReadout()
{
    QFETCH(double, value);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    QCOMPARE(readoutText(value, separator), expected);
}

void TestCalculatorEngine::readoutToNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("expected");
    const double inf = std::numeric_limits<double>::infinity();
    // A number being typed ends in its separator ("7."), while a result may have none ("8"); both
    // read as numbers.
    QTest::newRow("typed whole") << "7." << Dot << true << 7.0;
    QTest::newRow("leading zero") << "05." << Dot << true << 5.0;
    QTest::newRow("negative zero") << "-0." << Dot << true << 0.0;
    QTest::newRow("typed fraction") << "-12.25" << Dot << true << -12.25;
    QTest::newRow("result without separator") << "8" << Dot << true << 8.0;
    QTest::newRow("fraction only") << ".5" << Dot << true << 0.5;
    QTest::newRow("exponent") << "1E+20" << Dot << true << 1e20;
    QTest::newRow("negative exponent") << "-2.5E-05" << Dot << true << -2.5e-5;
    QTest::newRow("comma separator") << "1,5" << Comma << true << 1.5;
    QTest::newRow("comma with exponent") << "2,5E+19" << Comma << true << 2.5e19;
    // Text beyond the range of a double still reads as a number: 400 nines give infinity, while
    // 1E-400 and a 1 after 400 zeros give zero.
    QTest::newRow("too long for a double") << QString(400, u'9') + Dot << Dot << true << inf;
    QTest::newRow("exponent too large") << "-1E+400" << Dot << true << -inf;
    QTest::newRow("absurd exponent") << "1E+99999999999999999999" << Dot << true << inf;
    QTest::newRow("too small is zero") << "1E-400" << Dot << true << 0.0;
    QTest::newRow("many zeros then a digit")
        << "0." + QString(400, u'0') + "1" << Dot << true << 0.0;
    // None of these is a number, so has_value() is false and the expected 0.0 is never compared.
    QTest::newRow("lone minus") << "-" << Dot << false << 0.0;
    QTest::newRow("empty") << "" << Dot << false << 0.0;
    QTest::newRow("separator alone") << "." << Dot << false << 0.0;
    QTest::newRow("minus and separator") << "-." << Dot << false << 0.0;
    QTest::newRow("exponent without digits") << "1E+" << Dot << false << 0.0;
    QTest::newRow("two separators") << "1.2.3" << Dot << false << 0.0;
    // Only the separator passed in is accepted, so "1.5" fails when the separator is a comma.
    QTest::newRow("other separator") << "1.5" << Comma << false << 0.0;
    QTest::newRow("words") << "inf" << Dot << false << 0.0;
    QTest::newRow("blank inside") << "1 2" << Dot << false << 0.0;
}

void TestCalculatorEngine::readoutToNumber()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(bool, isNumber);
    QFETCH(double, expected);
    const std::optional<double> number = readoutNumber(text, separator);
    QCOMPARE(number.has_value(), isNumber);
    if (isNumber)
        QCOMPARE(*number, expected);
}

void TestCalculatorEngine::keySequences_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QList<CalculatorKey>>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QList<Alert>>("alerts");
    const QList<Alert> none;
    const QList<Alert> byZero{Alert::DivisionByZero};
    const QList<Alert> overflow{Alert::Overflow};
    const QString nines400 = repeated(QStringLiteral("9"), 400);
    const QString big = typedPowerOfTen(200);

    // A fresh engine shows "0." with the separator, which stays at the end while the whole part is
    // typed.
    QTest::newRow("after load") << Dot << keys("") << "0." << none;
    QTest::newRow("digits grow the whole part") << Dot << keys("1 2") << "12." << none;
    QTest::newRow("point then digits") << Dot << keys("1 2 . 5") << "12.5" << none;
    // The second point is ignored and the digits go on into the fraction: 12.5 followed by 6 gives
    // 12.56.
    QTest::newRow("second point changes nothing") << Dot << keys("1 2 . 5 . 6") << "12.56" << none;
    QTest::newRow("leading zeros stay") << Dot << keys("0 5") << "05." << none;
    QTest::newRow("leading zeros count as the number") << Dot << keys("0 5 + 1 =") << "6" << none;
    QTest::newRow("minus first") << Dot << keys("-") << "-0." << none;
    QTest::newRow("minus then digit") << Dot << keys("- 7") << "-7." << none;
    QTest::newRow("minus then point") << Dot << keys("- .") << "-0." << none;
    QTest::newRow("minus point digit") << Dot << keys("- . 5") << "-0.5" << none;
    QTest::newRow("second minus at start changes nothing") << Dot << keys("- - 7") << "-7." << none;
    // With the minus already signing the coming number, "+" changes nothing, so the sequence is -7
    // × 2 = -14.
    QTest::newRow("other operator while signed is dropped")
        << Dot << keys("- + 7 X 2 =") << "-14" << none;
    QTest::newRow("negative first operand") << Dot << keys("- 7 + 2 =") << "-5" << none;
    QTest::newRow("sum") << Dot << keys("5 + 3 =") << "8" << none;
    QTest::newRow("equals again changes nothing") << Dot << keys("5 + 3 = =") << "8" << none;
    // After a result, "-" subtracts from it: 8 - 2 = 6. After an operator, "-" instead signs the
    // next number, as in 5 × -3.
    QTest::newRow("minus after equals subtracts") << Dot << keys("5 + 3 = - 2 =") << "6" << none;
    QTest::newRow("minus after times signs the number")
        << Dot << keys("5 X - 3 =") << "-15" << none;
    QTest::newRow("last of two operators counts") << Dot << keys("2 + X 3 =") << "6" << none;
    // Keys are evaluated left to right as they come: (2 + 3) × 4 = 20, not 14.
    QTest::newRow("left to right without precedence") << Dot << keys("2 + 3 X 4 =") << "20" << none;
    QTest::newRow("operator shows the running result") << Dot << keys("2 + 3 X") << "5" << none;
    // With no digit before "+", the readout keeps the typed 5 in its typed form "5.", with the
    // separator, instead of the result form "5".
    QTest::newRow("operator before any digit") << Dot << keys("+ 5 =") << "5." << none;
    // After a division by zero the readout shows the first operand as typed, "8.", and exactly one
    // DivisionByZero alert is raised.
    QTest::newRow("divide by zero shows the typed operand")
        << Dot << keys("8 / 0 =") << "8." << byZero;
    QTest::newRow("divide by a signed zero") << Dot << keys("8 / - 0 . =") << "8." << byZero;
    QTest::newRow("divide by 00") << Dot << keys("8 / 0 0 =") << "8." << byZero;
    // The "+" pressed at the zero stays pending with 8 as the first operand, as
    // divisionByZeroKeepsTheFirstOperand shows for "X", so the result is 8 + 2 = 10.
    QTest::newRow("operator pressed at the zero is pending")
        << Dot << keys("8 / 0 + 2 =") << "10" << byZero;
    QTest::newRow("one third") << Dot << keys("1 / 3 =") << "0.333333333333333" << none;
    QTest::newRow("two thirds") << Dot << keys("2 / 3 =") << "0.666666666666667" << none;
    QTest::newRow("rounding noise") << Dot << keys("0 . 1 + 0 . 2 =") << "0.3" << none;
    // 0 × -5 gives a negative zero, which shows as "0".
    QTest::newRow("negative zero result") << Dot << keys("0 X - 5 =") << "0" << none;
    QTest::newRow("largest fixed result")
        << Dot << keys("999999999999999 X 1 =") << "999999999999999" << none;
    QTest::newRow("1E+15") << Dot << keys("999999999999999 + 1 =") << "1E+15" << none;
    QTest::newRow("0.0001") << Dot << keys("1 / 10000 =") << "0.0001" << none;
    QTest::newRow("1E-05") << Dot << keys("1 / 100000 =") << "1E-05" << none;
    // 1E+10 × 1E+9 shows "1E+19". That readout is read back as the next operand, so × 2 gives
    // 2E+19.
    QTest::newRow("exponent readout is an operand again")
        << Dot << keys("10000000000 X 1000000000 = X 2 =") << "2E+19" << none;
    // "%" alone divides by 100, so 50 becomes 0.5. In a sum it multiplies instead: 5 + 3 % gives 5
    // × 0.03 = 0.15.
    QTest::newRow("percent alone") << Dot << keys("5 0 %") << "0.5" << none;
    QTest::newRow("percent in a sum multiplies") << Dot << keys("5 + 3 % =") << "0.15" << none;
    QTest::newRow("percent of a fraction") << Dot << keys("1 2 . 5 %") << "0.125" << none;
    // After "4 + 5 0 %", the keys "2 =" and "3 +" evaluate nothing, and the typed 3 stays as "3.".
    // The next row shows that C brings back normal sums, with 1 + 1 = 2.
    QTest::newRow("percent past two operands evaluates nothing")
        << Dot << keys("4 + 5 0 % 2 = 3 +") << "3." << none;
    QTest::newRow("C ends the stuck count")
        << Dot << keys("4 + 5 0 % 2 = C 1 + 1 =") << "2" << none;
    QTest::newRow("CE in the middle") << Dot << keys("2 + 3 CE 4 =") << "6" << none;
    QTest::newRow("CE shows zero") << Dot << keys("2 + 3 CE") << "0." << none;
    QTest::newRow("C shows zero") << Dot << keys("5 + 3 C") << "0." << none;
    QTest::newRow("C forgets the pending operation") << Dot << keys("5 + 3 C 2 =") << "2." << none;
    // After C the first operand is 0, and "%" counts an operand without taking one, so "=" gives 0
    // × 2 = 0.
    QTest::newRow("C zeroes the first operand") << Dot << keys("4 + C 5 0 % 2 =") << "0" << none;
    // A lone "-" counts as zero, so its percent is 0, and it stays on the readout while a sign is
    // still being typed.
    QTest::newRow("percent of the lone minus counts as 0") << Dot << keys("5 + - %") << "0" << none;
    QTest::newRow("lone minus operand counts as 0") << Dot << keys("5 + - - 3 =") << "-3" << none;
    QTest::newRow("lone minus stays while signing") << Dot << keys("5 + - -") << "-" << none;
    // big × 1 gives 1E+200, and × 1E+200 would give 1E+400, which overflows. There is one Overflow
    // alert, and the readout goes back to the running result 1E+200.
    QTest::newRow("overflow keeps the running result")
        << Dot << keys(big + " X 1 = X " + big + " =") << "1E+200" << overflow;
    // After the overflow, the pending "/" divides the running result: 1E+200 / 4 = 2.5E+199.
    QTest::newRow("operator pressed at the overflow is pending")
        << Dot << keys(big + " X 1 = X " + big + " / 4 =") << "2.5E+199" << overflow;
    // Each product overflows, once at the second X and again at "=", so there are two alerts. The
    // readout ends on the last big number as it was typed.
    QTest::newRow("repeated products overflow once")
        << Dot << keys(big + " X " + big + " X " + big + " =") << "1" + QString(200, u'0') + Dot
        << QList<Alert>{Alert::Overflow, Alert::Overflow};
    // 400 nines read as infinity, so taking their percent overflows and the typed digits stay on
    // the readout.
    QTest::newRow("percent of a number too long keeps the readout")
        << Dot << keys(nines400 + " %") << QString(400, u'9') + Dot << overflow;
    QTest::newRow("operand too long for a double")
        << Dot << keys(nines400 + " + 1 =") << QString(400, u'9') + Dot << overflow;
    QTest::newRow("equals with an operand too long")
        << Dot << keys("5 = " + nines400 + " =") << "5." << overflow;
    // 310 nines lie above the largest double, so "%", "%" and "-" each raise Overflow. With no
    // first operand the readout falls back to "0", and the next row goes on from there: 0 - 5 =
    // -5.
    QTest::newRow("overflow with no first operand shows 0")
        << Dot << keys(QString(310, u'9') + " % % -") << "0" << QList<Alert>(3, Alert::Overflow);
    QTest::newRow("keys after such an overflow go on from 0")
        << Dot << keys(QString(310, u'9') + " % % - 5 =") << "-5"
        << QList<Alert>(3, Alert::Overflow);
    QTest::newRow("overflow with a lone minus first operand shows 0")
        << Dot << keys("5 + - - " + nines400 + " =") << "0" << overflow;
    QTest::newRow("division by a lone minus first operand shows 0")
        << Dot << keys("5 / - - 0 =") << "0" << byZero;
    QTest::newRow("comma typed") << Comma << keys("1 2 . 5") << "12,5" << none;
    QTest::newRow("comma result") << Comma << keys("1 . 5 + 2 =") << "3,5" << none;
    QTest::newRow("comma third") << Comma << keys("1 / 3 =") << "0,333333333333333" << none;
    QTest::newRow("comma minus point") << Comma << keys("- . 5") << "-0,5" << none;
    QTest::newRow("comma percent") << Comma << keys("5 0 %") << "0,5" << none;
    QTest::newRow("comma exponent read back")
        << Comma << keys("10000000000 X 1000000000 = X 2 . 5 =") << "2,5E+19" << none;
}

void TestCalculatorEngine::keySequences()
{
    QFETCH(QString, separator);
    QFETCH(QList<CalculatorKey>, keys);
    QFETCH(QString, expected);
    QFETCH(QList<Alert>, alerts);
    CalculatorRegisters registers;
    CalculatorEngine engine(registers, separator);
    QList<Alert> raised;
    // Only real alerts are collected, so a row lists just the alerts raised, in order, and a press
    // that returns Alert::None adds nothing.
    for (const CalculatorKey key : keys) {
        const Alert alert = engine.press(key);
        if (alert != Alert::None)
            raised << alert;
    }
    QCOMPARE(engine.readout(), expected);
    QCOMPARE(raised, alerts);
}

void TestCalculatorEngine::divisionByZeroKeepsTheFirstOperand()
{
    CalculatorRegisters registers;
    CalculatorEngine engine(registers, Dot);
    // Only "8 / 0" is pressed here; the division is attempted at the X press checked next.
    for (const CalculatorKey key : keys("8 / 0"))
        engine.press(key);
    QCOMPARE(engine.press(CalculatorKey::Multiply), Alert::DivisionByZero);
    // Both operands stay as typed text, "8." and "0.". The count drops back to one, the first
    // operand, with X waiting as the next operation and recorded as an operator key.
    QCOMPARE(registers.FirstOperand, OperandValue(QStringLiteral("8.")));
    QCOMPARE(registers.SecondOperand, OperandValue(QStringLiteral("0.")));
    QCOMPARE(engine.operandCount(), 1);
    QCOMPARE(engine.pendingOperator(), CalculatorEngine::Operation::Multiply);
    QCOMPARE(engine.lastKeyKind(), CalculatorEngine::KeyKind::Ops);
}

// The window is destroyed on close; the next one takes over the same registers, with the
// readout and the pending operation reset but the first operand still there.
void TestCalculatorEngine::registersOutliveTheEngine()
{
    CalculatorRegisters registers;
    {
        // The scope destroys the engine while "4 + 7" is half done, as closing the window does.
        CalculatorEngine closed(registers, Dot);
        for (const CalculatorKey key : keys("4 + 7"))
            closed.press(key);
    }
    // The registers still hold what was stored at the "+" press: the first operand 4 and the
    // readout shown then, "4.".
    QCOMPARE(registers.FirstOperand, OperandValue(QStringLiteral("4.")));
    QCOMPARE(registers.ReadoutAtPress, QStringLiteral("4."));

    CalculatorEngine reopened(registers, Dot);
    QCOMPARE(reopened.readout(), QStringLiteral("0."));
    QCOMPARE(reopened.operandCount(), 0);
    QCOMPARE(reopened.pendingOperator(), CalculatorEngine::Operation::None);
    // "%" counts an operand without taking one, so the next evaluation multiplies the first
    // operand of the closed window.
    for (const CalculatorKey key : keys("5 0 % 2 ="))
        reopened.press(key);
    // The 50 is not used as an operand, so "=" gives 4 × 2 = 8.
    QCOMPARE(reopened.readout(), QStringLiteral("8"));
}

// Random key sequences, with products of long numbers mixed in so that overflows happen too:
// whatever comes, the readout is a number in one of the readout's forms or the sign being
// typed. The long numbers end with their operator so that two never join into one typed
// number beyond the range of a double.
void TestCalculatorEngine::randomKeysKeepAFiniteReadout()
{
    // Sixty nines and a multiply make a factor of about 1E+60, so a running product of six or more
    // such factors passes the largest double and overflows.
    const QList<CalculatorKey> bigFactor = keys(QString(60, u'9') + QStringLiteral(" X"));
    // A fixed seed makes any failure repeat, and the failure message names the seed.
    const quint32 seed = 20261213;
    QRandomGenerator random(seed);
    QHash<Alert, int> alerts;
    for (const QString &separator : {Dot, Comma}) {
        // The separator is escaped because a bare "." in the pattern would match any character.
        const QString sep = QRegularExpression::escape(separator);
        // After an optional minus, a readout is accepted in three forms. One is digits with an
        // optional separator and more digits ("12.", "12.5", "8"). Another is a separator followed
        // by digits (".5"). The last is the exponent form, with a nonzero first digit, an optional
        // fraction ending in a nonzero digit, and a signed exponent of two or three digits
        // ("2.5E+19").
        const QRegularExpression form(
            QStringLiteral("^-?([0-9]+%1?[0-9]*|%1[0-9]+|[1-9](%1[0-9]*[1-9])?E[+-][0-9]{2,3})$")
                .arg(sep));
        // Each separator gets 8000 sequences of 60 picks. Every sequence starts from fresh
        // registers, so no sequence carries an operand into the next.
        for (int sequence = 0; sequence < 8000; ++sequence) {
            CalculatorRegisters registers;
            CalculatorEngine engine(registers, separator);
            QList<CalculatorKey> pressed;
            for (int key = 0; key < 60; ++key) {
                // bounded(n + 1) yields 0 to n. The value n itself picks the big factor, so it
                // comes up about as often as any single key.
                const int pick = random.bounded(CalculatorKeyCount + 1);
                const QList<CalculatorKey> next = pick == CalculatorKeyCount
                                                      ? bigFactor
                                                      : QList<CalculatorKey>{CalculatorKey(pick)};
                for (const CalculatorKey each : next) {
                    // Every press is tallied by its alert, Alert::None included; only
                    // DivisionByZero and Overflow are checked at the end.
                    ++alerts[engine.press(each)];
                    pressed << each;
                }
                const QString &readout = engine.readout();
                // A lone "-" while a sign is being typed is a valid readout but not a number.
                if (readout == u"-")
                    continue;
                const std::optional<double> number = readoutNumber(readout, separator);
                // An infinity left by an overflow must never reach the readout, and text too long
                // to read back fails as well.
                const bool finite = number && std::isfinite(*number);
                if (!finite || !form.match(readout).hasMatch()) {
                    // The message gives the seed, the separator, the readout and the keys pressed,
                    // in the notation of keys(), so the sequence can be written straight into a
                    // keySequences row.
                    QFAIL(qPrintable(QStringLiteral("seed %1, separator %2: readout '%3' after %4")
                                         .arg(seed)
                                         .arg(separator, readout, spaced(pressed))));
                }
            }
        }
    }
    // Otherwise the sequences would not reach the paths most likely to break the readout.
    QVERIFY(alerts.value(Alert::DivisionByZero) > 0);
    QVERIFY(alerts.value(Alert::Overflow) > 0);
}

// The engine needs no widgets, so a main without a GUI application is enough.
QTEST_GUILESS_MAIN(TestCalculatorEngine)
#include "tst_calculatorengine.moc"
