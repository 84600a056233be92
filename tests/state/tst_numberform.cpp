/*
 * Checks three number conversions by table: int16FromText turning a line of text into a 16-bit
 * integer, LayoutNumber reading text into a float while keeping that text, and formatGeneral
 * writing a float back as short text. Each _data function lists rows of input and expected result,
 * and QTest runs the matching test once per row. The last test checks that a LayoutNumber hands
 * back its original text for saving until setFloat replaces it.
 */
#include "state/layoutnumber.h"
#include "state/numberform.h"

#include <QTest>

class TestNumberForm : public QObject {
    Q_OBJECT

private slots:
    void int16Line_data();
    void int16Line();
    void layoutNumberApplies_data();
    void layoutNumberApplies();
    void generalForm_data();
    void generalForm();
    void layoutNumberWritesTextUntilAFloatIsStored();
};

void TestNumberForm::int16Line_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("expected");
    QTest::newRow("plain") << "1425" << 1425;
    QTest::newRow("leading zero") << "0120" << 120;
    // Halves round to the nearest even integer: 2.5 goes to 2, 3.5 to 4, 119.5 to 120, and -0.5 to
    // 0 rather than -1.
    QTest::newRow("half down to even") << "2.5" << 2;
    QTest::newRow("half up to even") << "3.5" << 4;
    QTest::newRow("119.5 to even 120") << "119.5" << 120;
    QTest::newRow("negative half to zero") << "-0.5" << 0;
    QTest::newRow("negative half to even") << "-1.5" << -2;
    QTest::newRow("blanks around") << " 12 " << 12;
    QTest::newRow("plus sign") << "+7" << 7;
    QTest::newRow("fraction only") << ".6" << 1;
    QTest::newRow("not a number") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("two numbers") << "1 2" << 0;
    // Only plain decimal text is read; an exponent, a second number or any other text yields 0
    // rather than a failure.
    QTest::newRow("exponent is not a number here") << "1e3" << 0;
    QTest::newRow("above range clamps") << "40000" << 32767;
    QTest::newRow("below range clamps") << "-40000" << -32768;
    // Rounding happens before clamping: 32767.5 rounds to the even 32768, one past the top, and is
    // then held at 32767.
    QTest::newRow("rounds up to just outside") << "32767.5" << 32767;
    QTest::newRow("huge") << "99999999999999999999999" << 32767;
}

void TestNumberForm::int16Line()
{
    QFETCH(QString, line);
    QFETCH(int, expected);
    QCOMPARE(int(int16FromText(line)), expected);
}

void TestNumberForm::layoutNumberApplies_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<float>("expected");
    QTest::newRow("whole") << "1755" << 1755.0f;
    QTest::newRow("fraction kept") << "1234.5" << 1234.5f;
    QTest::newRow("leading zero") << "0120" << 120.0f;
    QTest::newRow("negative with blanks") << " -60 " << -60.0f;
    QTest::newRow("not a number applies as 0") << "twelve" << 0.0f;
    QTest::newRow("empty applies as 0") << "" << 0.0f;
}

void TestNumberForm::layoutNumberApplies()
{
    QFETCH(QString, line);
    QFETCH(float, expected);
    QCOMPARE(LayoutNumber::fromText(line).toFloat(), expected);
}

void TestNumberForm::generalForm_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole") << 1425.0f << "1425";
    QTest::newRow("negative whole") << -60.0f << "-60";
    QTest::newRow("zero") << 0.0f << "0";
    QTest::newRow("negative zero") << -0.0f << "0";
    QTest::newRow("one decimal") << 1234.5f << "1234.5";
    QTest::newRow("seven significant digits") << 123.456789f << "123.4568";
    QTest::newRow("small fraction") << 0.25f << "0.25";
    QTest::newRow("large with fraction rounds") << 1234567.5f << "1234568";
    // Unlike C's %g with seven digits, which would give 1.234568e+08, large whole values keep all
    // their digits.
    QTest::newRow("beyond seven digits has no exponent") << 123456792.0f << "123456792";
}

void TestNumberForm::generalForm()
{
    QFETCH(float, value);
    QFETCH(QString, expected);
    QCOMPARE(formatGeneral(value), expected);
}

void TestNumberForm::layoutNumberWritesTextUntilAFloatIsStored()
{
    // The blanks and leading zero survive in fileText, so an unchanged value is saved exactly as
    // it was read.
    LayoutNumber number = LayoutNumber::fromText(QStringLiteral(" 0120 "));
    QCOMPARE(number.fileText(), QStringLiteral(" 0120 "));
    number.setFloat(120.0f);
    QCOMPARE(number.fileText(), QStringLiteral("120"));
    QCOMPARE(LayoutNumber().fileText(), QString());
    QCOMPARE(LayoutNumber().toFloat(), 0.0f);
}

QTEST_GUILESS_MAIN(TestNumberForm)
#include "tst_numberform.moc"
