/*
 * Tests the calculator window Form4 through its buttons, typed keys, message boxes, layout and
 * accessibility, and its life under the main window. Each case gets a fresh DeskState with its
 * data file in a temporary directory, empty registers, a RecordingDialogs that answers and records
 * message boxes, and a shown QMdiArea. openCalculator() adds the form to that area and loads it in
 * the order the main window's registry uses. Clicks are written in the notation of
 * calculatorkeys.h, and typed keys as names that typedKey() turns into key events.
 */
#include "app/mdiform1.h"
#include "calculator/form4.h"
#include "calculator/readoutfit.h"
#include "calculator/readoutlabel.h"
#include "calculatorkeys.h"
#include "state/datafile.h"
#include "state/deskstate.h"
#include "support/recordingdialogs.h"
#include "support/windows.h"
#include "ui/busypointer.h"
#include "ui/twips.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A typed key: a character as typed, or a named key of the keypad or the editing block.
struct TypedKey {
    // The Qt key code to send. Letters use the Key_A range by their upper case, whatever case is
    // typed.
    Qt::Key key;
    // KeypadModifier marks keypad keys, which share key codes with the main keyboard: "KP." and
    // "." both send Key_Period.
    Qt::KeyboardModifiers modifiers;
    // The text the event carries. Named keys carry control characters, such as "\r" for both Enter
    // keys.
    QString text;
};

// Named keys are looked up first, then "KP" followed by one digit; for example, "KP7" gives Key_7
// with the keypad modifier and the text "7". Any other name must be a single character.
TypedKey typedKey(const QString &name)
{
    static const QHash<QString, TypedKey> named = {
        {"Enter", {Qt::Key_Return, Qt::NoModifier, "\r"}},
        {"KPEnter", {Qt::Key_Enter, Qt::KeypadModifier, "\r"}},
        {"Esc", {Qt::Key_Escape, Qt::NoModifier, "\x1b"}},
        {"Del", {Qt::Key_Delete, Qt::NoModifier, "\x7f"}},
        {"KP.", {Qt::Key_Period, Qt::KeypadModifier, "."}},
        {"KP,", {Qt::Key_Comma, Qt::KeypadModifier, ","}},
        {"KP+", {Qt::Key_Plus, Qt::KeypadModifier, "+"}},
        {"KP*", {Qt::Key_Asterisk, Qt::KeypadModifier, "*"}},
        {"Ctrl+2", {Qt::Key_2, Qt::ControlModifier, "2"}},
    };
    if (named.contains(name))
        return named.value(name);
    if (name.startsWith(QLatin1String("KP")) && name.size() == 3 && name[2].isDigit())
        return {Qt::Key(Qt::Key_0 + name[2].digitValue()), Qt::KeypadModifier, name.sliced(2)};
    Q_ASSERT(name.size() == 1);
    const QChar c = name.front();
    // A letter such as "x" sends Key_X with the text "x". Any other character uses its own code,
    // which for ASCII punctuation is Qt's key code, so "*" gives Key_Asterisk.
    const Qt::Key key =
        c.isLetter() ? Qt::Key(Qt::Key_A + c.toUpper().unicode() - u'A') : Qt::Key(c.unicode());
    return {key, Qt::NoModifier, name};
}

// button->click() emits the button's signals without mouse events or focus changes, so these
// clicks test what each key does, not how the button takes the mouse.
void click(Form4 *form, const QString &clicks)
{
    for (const CalculatorKey key : keys(clicks))
        form->button(key)->click();
}

// The readout comes first, then every push button found under the form, in findChildren order.
QList<QWidget *> controls(Form4 *form)
{
    QList<QWidget *> list{form->Readout};
    for (QPushButton *button : form->findChildren<QPushButton *>())
        list << button;
    return list;
}
} // namespace

class TestForm4 : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clicksDriveTheReadout_data();
    void clicksDriveTheReadout();
    void typedKeysActAsClicks_data();
    void typedKeysActAsClicks();
    void typedKeyShowsItsButtonPressed();
    void decimalKeysInEveryLocale_data();
    void decimalKeysInEveryLocale();
    void alertsShowTheirBox_data();
    void alertsShowTheirBox();
    void readoutFitsItsWidth_data();
    void readoutFitsItsWidth();
    void readoutShowsLongNumbersWhole_data();
    void readoutShowsLongNumbersWhole();
    void cancelPutsTheWindowBack();
    void controlsFitTheWindow();
    void controlsHaveAccessibleNames();
    void readoutReadsAsText();
    void reopenedWindowCarriesTheOperandsOn();

private:
    // The case's own desk, set up afresh by init().
    DeskState m_state;
    Form4 *openCalculator();
    static void typeKeys(QWidget *focus, const QString &typed);

    QTemporaryDir m_dir;
    QMdiArea *m_area = nullptr;
    QPointer<MDIForm1> m_main;
    CalculatorRegisters m_registers;
    RecordingDialogs *m_dialogs = nullptr;
};

void TestForm4::init()
{
    // A temporary directory that could not be created would leave nowhere to put the data file.
    QVERIFY(m_dir.isValid());
    m_state = DeskState{};
    // Each case has a data file in its own directory, so no case reads a file another case wrote.
    m_state.DataFilePath = m_dir.filePath(QStringLiteral("data.hrl"));
    // Top is given as text and Left as a number. cancelPutsTheWindowBack expects the form at these
    // two values converted by Twips::toPixels.
    m_state.CalculatorPlacement.Top = LayoutNumber::fromText(QStringLiteral("600"));
    m_state.CalculatorPlacement.Left = 1200;
    // The registers outlive a form within a case, so they are reset here rather than by the form.
    m_registers = CalculatorRegisters{};
    // Each case gets its own RecordingDialogs, so asked starts empty and answers holds only what
    // the case sets.
    m_dialogs = new RecordingDialogs;
    m_area = new QMdiArea;
    m_area->setObjectName(QStringLiteral("area"));
    m_area->resize(800, 600);
    m_area->show();
}

void TestForm4::cleanup()
{
    // The area owns its subwindows, so deleting it first takes every Form4 opened into it. m_main
    // is a QPointer that is null when a case made no main window, and deleting null does nothing.
    delete m_area;
    delete m_main;
    deleteTopLevelWindows();
    delete m_dialogs;
    // Turning the busy pointer off keeps a pointer one case left busy from carrying into the next.
    BusyPointer::set(false);
}

// Opens the calculator as the main window's registry does: into the area, Load, shown.
Form4 *TestForm4::openCalculator()
{
    // The form works on this case's m_state and m_registers, which the checks read back after the
    // form acts.
    auto *form = new Form4(m_state, m_registers);
    m_area->addSubWindow(form);
    // Load comes after the form is in the area and before it is shown, in the registry's order.
    form->Form_Load();
    form->show();
    m_area->setActiveSubWindow(form);
    return form;
}

// One row for each key, with the clicks it stands for and the keys a person would type.
void TestForm4::clicksDriveTheReadout_data()
{
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // Each row gives the clicks in keys() notation, the same keys as names for typedKey(), and the
    // expected readout.
    QTest::newRow("digits and point") << "1 2 . 5"
                                      << "1 2 . 5"
                                      << "12.5";
    QTest::newRow("keypad digits and point") << "1 2 . 5"
                                             << "KP1 KP2 KP. KP5"
                                             << "12.5";
    QTest::newRow("repeated key") << "1 1 1"
                                  << "1 1 1"
                                  << "111.";
    QTest::newRow("sum with equals") << "5 + 3 ="
                                     << "5 + 3 ="
                                     << "8";
    QTest::newRow("sum with Enter") << "5 + 3 ="
                                    << "5 + 3 Enter"
                                    << "8";
    QTest::newRow("sum on the keypad") << "5 + 3 ="
                                       << "KP5 KP+ KP3 KPEnter"
                                       << "8";
    QTest::newRow("product with star") << "6 X 7 ="
                                       << "6 * 7 ="
                                       << "42";
    QTest::newRow("product with x") << "6 X 7 ="
                                    << "6 x 7 Enter"
                                    << "42";
    QTest::newRow("product on the keypad") << "6 X 7 ="
                                           << "KP6 KP* KP7 ="
                                           << "42";
    QTest::newRow("difference") << "9 - 4 ="
                                << "9 - 4 ="
                                << "5";
    QTest::newRow("quotient") << "9 / 4 ="
                              << "9 / 4 ="
                              << "2.25";
    QTest::newRow("signed number") << "- 7"
                                   << "- 7"
                                   << "-7.";
    QTest::newRow("percent") << "5 + 3 % ="
                             << "5 + 3 % ="
                             << "0.15";
    QTest::newRow("clear entry") << "2 + 3 CE 4 ="
                                 << "2 + 3 Del 4 ="
                                 << "6";
    QTest::newRow("clear") << "5 + 3 C"
                           << "5 + 3 Esc"
                           << "0.";
    // "a" and "Ctrl+2" have no button and must change nothing. Ctrl+2 carries the text "2" but
    // must not type a 2.
    QTest::newRow("keys without a button") << "1 3"
                                           << "1 a Ctrl+2 3"
                                           << "13.";
}

void TestForm4::clicksDriveTheReadout()
{
    QFETCH(QString, clicks);
    QFETCH(QString, expected);
    Form4 *form = openCalculator();
    for (const CalculatorKey key : keys(clicks)) {
        QAbstractButton *button = form->button(key);
        // Each key's button reads as the key is written here.
        QCOMPARE(button->text(), keyNames()[int(key)]);
        // A real mouse click, unlike click(), so the press and release go through the button
        // itself.
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QCOMPARE(form->Readout->text(), expected);
}

void TestForm4::typedKeysActAsClicks_data()
{
    // The same rows; this case reads only the typed and expected columns.
    clicksDriveTheReadout_data();
}

// Keys go to the button that last took the focus and travel up to the window, as they do
// after a click.
void TestForm4::typedKeysActAsClicks()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    Form4 *form = openCalculator();
    // Every key is sent to Number[5], whatever key it is, so the form has to handle keys that
    // reach it from a child button.
    typeKeys(form->Number[5], typed);
    QCOMPARE(form->Readout->text(), expected);
}

void TestForm4::typedKeyShowsItsButtonPressed()
{
    Form4 *form = openCalculator();
    // Typing 7 shows the 7 button down. The next typed key lets it up at once and holds its own
    // button down, and QTRY waits for the 8 button to come back up by itself.
    QTest::keyClick(form->Number[5], Qt::Key_7, Qt::NoModifier);
    QVERIFY(form->Number[7]->isDown());
    QTest::keyClick(form->Number[5], Qt::Key_8, Qt::NoModifier);
    QVERIFY(!form->Number[7]->isDown());
    QVERIFY(form->Number[8]->isDown());
    QTRY_VERIFY(!form->Number[8]->isDown());
    QCOMPARE(form->Readout->text(), QStringLiteral("78."));
}

void TestForm4::typeKeys(QWidget *focus, const QString &typed)
{
    // Names are split on single spaces, so a row must not contain a double space: the empty name
    // it would produce fails the assertion in typedKey().
    for (const QString &name : typed.split(u' ')) {
        const TypedKey key = typedKey(name);
        // Both the press and the release carry the key's text, as a keyboard sends it.
        QTest::sendKeyEvent(QTest::Press, focus, key.key, key.text, key.modifiers);
        QTest::sendKeyEvent(QTest::Release, focus, key.key, key.text, key.modifiers);
    }
}

// The separator in use follows the locale, on the button and in the readout; on the keyboard
// "." and "," both type it, on the main keyboard and the keypad alike, whatever the locale.
void TestForm4::decimalKeysInEveryLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // German writes decimals with a comma and US English with a point.
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("German, point") << german << ","
                                   << "1 . 5 * 2 ="
                                   << "3";
    QTest::newRow("German, comma") << german << ","
                                   << "1 , 5 * 2 ="
                                   << "3";
    QTest::newRow("German, keypad point") << german << ","
                                          << "1 KP. 5 * 2 ="
                                          << "3";
    QTest::newRow("German, keypad comma") << german << ","
                                          << "1 KP, 5 * 2 ="
                                          << "3";
    QTest::newRow("German, point typed shows a comma") << german << ","
                                                       << "1 . 2 5"
                                                       << "1,25";
    QTest::newRow("German, both in one sum") << german << ","
                                             << "1 , 5 + 1 . 2 5 ="
                                             << "2,75";
    QTest::newRow("English, point") << english << "."
                                    << "1 . 5 * 2 ="
                                    << "3";
    QTest::newRow("English, comma") << english << "."
                                    << "1 , 5 * 2 ="
                                    << "3";
    QTest::newRow("English, keypad comma") << english << "."
                                           << "1 KP, 5 * 2 ="
                                           << "3";
    QTest::newRow("English, comma typed shows a point") << english << "."
                                                        << "1 , 2 5"
                                                        << "1.25";
}

void TestForm4::decimalKeysInEveryLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, separator);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    const QLocale before;
    // The guard restores the earlier default locale whether the case passes or a failed check
    // returns early.
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    QLocale::setDefault(locale);
    Form4 *form = openCalculator();
    // The separator is taken from the default locale when the calculator opens, so the locale has
    // to be set before openCalculator().
    QCOMPARE(form->engine().separator(), separator);
    QCOMPARE(form->Decimal->text(), separator);
    // A fresh readout is "0" followed by the separator.
    QCOMPARE(form->Readout->text(), "0" + separator);
    typeKeys(form->Number[5], typed);
    QCOMPARE(form->Readout->text(), expected);
}

void TestForm4::alertsShowTheirBox_data()
{
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<QString>("readout");
    // A 1 followed by 200 zeros, which is 1E+200 typed digit by digit.
    const QString big = u'1' + QString(200, u'0');
    QTest::newRow("division by zero") << "8 / 0 ="
                                      << "Can't divide by zero" << 1 << "8.";
    QTest::newRow("overflow") << big + " X 1 = X " + big + " ="
                              << "Overflow" << 1 << "1E+200";
    // 310 nines lie beyond the largest double, so each of the three keys raises its own Overflow
    // box and the readout falls back to "0".
    QTest::newRow("overflows before any operand") << QString(310, u'9') + " % % -"
                                                  << "Overflow" << 3 << "0";
}

void TestForm4::alertsShowTheirBox()
{
    QFETCH(QString, clicks);
    QFETCH(QString, message);
    QFETCH(int, boxes);
    QFETCH(QString, readout);
    Form4 *form = openCalculator();
    // One Ok answer for each box the row expects.
    m_dialogs->answers = QList<MessageResult>(boxes, MessageResult::Ok);
    click(form, clicks);
    QCOMPARE(m_dialogs->asked.size(), boxes);
    for (const AskedBox &box : std::as_const(m_dialogs->asked)) {
        QCOMPARE(box.text, message);
        QCOMPARE(box.title, QStringLiteral("Calculator"));
        // Every box shows an exclamation icon and a single Ok button under the title "Calculator".
        QCOMPARE(box.icon, MessageIcon::Exclamation);
        QCOMPARE(box.buttons, MessageButtons::Ok);
    }
    QCOMPARE(form->Readout->text(), readout);
}

// Widths given as a share of what the text needs at the designed size, so that the rows
// hold whatever font stands in for the designed one.
void TestForm4::readoutFitsItsWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("share");
    QTest::addColumn<QString>("outcome");
    const QString long23 = QStringLiteral("12345678901234567890123.");
    // The four outcomes are: designed size, a smaller font with the whole text, the minimum size
    // with the middle cut out, and the minimum size with only the head and the exponent left.
    QTest::newRow("room enough") << long23 << 1.0 << "designed";
    QTest::newRow("a little short") << long23 << 0.9 << "shrunk";
    QTest::newRow("down to the minimum") << long23 << 0.7 << "shrunk";
    QTest::newRow("typed number beyond the minimum") << long23 << 0.4 << "elided";
    QTest::newRow("negative typed number") << "-" + long23 << 0.4 << "elided";
    QTest::newRow("exponent form") << QStringLiteral("-1.23456789012346E+22") << 0.4 << "elided";
    QTest::newRow("fraction") << QStringLiteral("0.333333333333333") << 0.3 << "elided";
    // At a tenth of the width not even one digit fits beside the exponent, so only the sign, the
    // first digit, the ellipsis and "E+99" are left.
    QTest::newRow("as short as it gets") << QStringLiteral("-1.5E+99") << 0.1 << "shortest";
}

void TestForm4::readoutFitsItsWidth()
{
    QFETCH(QString, text);
    QFETCH(double, share);
    QFETCH(QString, outcome);
    Form4 *form = openCalculator();
    const QFont designed = form->Readout->font();
    // For example, a text 200 pixels wide at the designed size gets 140 pixels for a share of 0.7.
    const qreal width = QFontMetricsF(designed, form->Readout).horizontalAdvance(text) * share;
    const ReadoutFit fit = fitReadout(text, designed, width, form->Readout);
    const qreal drawn = QFontMetricsF(fit.font, form->Readout).horizontalAdvance(fit.text);
    const qreal size = fit.font.pointSizeF();
    // The fit never makes the font larger than designed and never goes below
    // ReadoutFit::MinimumPointSize.
    QVERIFY2(size >= ReadoutFit::MinimumPointSize && size <= designed.pointSizeF(),
             qPrintable(QString::number(size)));
    if (outcome == "designed") {
        QCOMPARE(fit.text, text);
        QCOMPARE(size, designed.pointSizeF());
    } else if (outcome == "shrunk") {
        QCOMPARE(fit.text, text);
        QVERIFY(size < designed.pointSizeF());
        QVERIFY(drawn <= width);
        // No more than one step smaller than it had to be.
        QFont larger = fit.font;
        // The size steps by half a point, so the font one step larger than the chosen one must not
        // fit; a fit that shrank more than it had to fails here.
        larger.setPointSizeF(size + 0.5);
        QVERIFY(size == designed.pointSizeF() ||
                QFontMetricsF(larger, form->Readout).horizontalAdvance(text) > width);
    } else {
        // Elided texts are drawn at the minimum size, and it is the text that is cut from there
        // on.
        QCOMPARE(size, ReadoutFit::MinimumPointSize);
        const qsizetype exponentAt = text.indexOf(u'E');
        const QString exponent = exponentAt < 0 ? QString() : text.sliced(exponentAt);
        // The head is the sign and the first digit: "-1" for "-1.23456789012346E+22", and "1" for
        // the 23 typed digits.
        const QString head = text.first(text.startsWith(u'-') ? 2 : 1);
        const QString ellipsis(QChar(0x2026));
        QVERIFY2(fit.text.startsWith(head + ellipsis), qPrintable(fit.text));
        QVERIFY2(fit.text.endsWith(exponent), qPrintable(fit.text));
        // kept is everything after the head and the ellipsis, for example "6E+22" in "-1…6E+22".
        // It must be a tail of the whole text, so digits are dropped only from the middle.
        const QString kept = fit.text.sliced(head.size() + 1);
        QVERIFY2(text.endsWith(kept), qPrintable(fit.text));
        if (outcome == "elided") {
            QVERIFY2(drawn <= width, qPrintable(fit.text));
            // An elided text keeps at least one digit before the exponent, while the shortest form
            // keeps the exponent alone.
            QVERIFY(kept.size() > exponent.size());
        } else {
            QCOMPARE(kept, exponent);
        }
    }
}

// Through the window: long results and long typed numbers are shown with their sign and
// first digit, and a screen reader always reads the whole text.
void TestForm4::readoutShowsLongNumbersWhole_data()
{
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<bool>("elided");
    const QString digits23 = QStringLiteral("12345678901234567890123");
    // 23 digits plus 1 give a result in exponent form, which fits without eliding.
    QTest::newRow("large sum") << digits23 + " + 1 ="
                               << "1.23456789012346E+22" << false;
    QTest::newRow("its negative") << "- " + digits23 + " + 1 ="
                                  << "-1.23456789012346E+22" << false;
    QTest::newRow("23 typed digits") << digits23 << digits23 + "." << false;
    // 310 digits cannot fit even at the minimum size, so they are shown elided, while text() and
    // the accessible value stay whole.
    QTest::newRow("310 typed digits") << QString(310, u'9') << QString(310, u'9') + "." << true;
    QTest::newRow("310 typed digits, negative")
        << "- " + QString(310, u'9') << "-" + QString(310, u'9') + "." << true;
}

void TestForm4::readoutShowsLongNumbersWhole()
{
    QFETCH(QString, clicks);
    QFETCH(QString, whole);
    QFETCH(bool, elided);
    Form4 *form = openCalculator();
    click(form, clicks);
    ReadoutLabel *readout = form->Readout;
    QCOMPARE(readout->text(), whole);
    QCOMPARE(QAccessible::queryAccessibleInterface(readout)->text(QAccessible::Value), whole);
    const ReadoutFit &shown = readout->shown();
    // shown() is what the label draws, while text() is the whole readout.
    QCOMPARE(shown.text != whole, elided);
    QVERIFY2(shown.text.startsWith(whole.first(whole.startsWith(u'-') ? 2 : 1)),
             qPrintable(shown.text));
    // Whatever is drawn fits inside the label's contents rectangle at the font chosen for it.
    QVERIFY2(QFontMetrics(shown.font, readout).horizontalAdvance(shown.text) <=
                 readout->contentsRect().width(),
             qPrintable(shown.text));
}

void TestForm4::cancelPutsTheWindowBack()
{
    Form4 *form = openCalculator();
    // The placement set in init(), 1200 and 600, converted by Twips::toPixels into the form's
    // position.
    const QPoint opened = Twips::toPixels(1200, 600, 0, 0).topLeft();
    QCOMPARE(form->pos(), opened);
    click(form, "4 + 2");
    // The form is moved away first, so Cancel has a position to restore.
    form->move(opened + QPoint(90, 45));
    form->Cancel->click();
    // Cancel returns the form to where it opened, clears the readout and zeroes the first operand
    // in the registers. It leaves the calculator open and its stored placement as it was.
    QCOMPARE(form->pos(), opened);
    QCOMPARE(form->Readout->text(), QStringLiteral("0."));
    QCOMPARE(m_registers.FirstOperand, OperandValue(qint16(0)));
    QVERIFY(m_state.CalculatorOpen);
    QCOMPARE(m_state.CalculatorPlacement.Left, qint16(1200));
}

// Nothing is clipped by the frame and no button lies over another.
void TestForm4::controlsFitTheWindow()
{
    Form4 *form = openCalculator();
    const QRect client = form->contentsRect();
    const QList<QWidget *> all = controls(form);
    // The readout plus every push button under the form; a button added or lost changes this
    // count.
    QCOMPARE(all.size(), 20);
    for (QWidget *control : all) {
        // mapTo(form) gives each control's place in the form's own coordinates, which can be
        // compared with contentsRect().
        const QRect place(control->mapTo(form, QPoint(0, 0)), control->size());
        QVERIFY2(client.contains(place), qPrintable(control->objectName()));
        QVERIFY2(control->isVisibleTo(form), qPrintable(control->objectName()));
        // Every pair is checked both ways, which is 380 checks for 20 controls.
        for (QWidget *other : all) {
            if (other != control) {
                const QRect otherPlace(other->mapTo(form, QPoint(0, 0)), other->size());
                QVERIFY2(!place.intersects(otherPlace),
                         qPrintable(control->objectName() + " over " + other->objectName()));
            }
        }
    }
}

void TestForm4::controlsHaveAccessibleNames()
{
    Form4 *form = openCalculator();
    QSet<QString> names;
    for (QWidget *control : controls(form)) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible);
        const QString name = accessible->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(control->objectName()));
        names.insert(name);
        if (control != form->Readout) {
            QCOMPARE(accessible->role(), QAccessible::Button);
            QVERIFY(accessible->actionInterface());
            QVERIFY(accessible->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::pressAction()));
        }
    }
    // All 20 names differ, so no two controls read the same to a screen reader.
    QCOMPARE(names.size(), 20);
    // Clicking 4 puts "4." in the readout, and the accessible value follows.
    form->Number[4]->click();
    QAccessibleInterface *readout = QAccessible::queryAccessibleInterface(form->Readout);
    QCOMPARE(readout->text(QAccessible::Value), QStringLiteral("4."));
}

// A screen reader reads the readout through its text interface (that it hears each change
// is shown end to end, where the toolkit's accessibility is on).
void TestForm4::readoutReadsAsText()
{
    Form4 *form = openCalculator();
    typeKeys(form->Number[5], QStringLiteral("1 2 + 3 ="));
    QAccessibleTextInterface *text =
        QAccessible::queryAccessibleInterface(form->Readout)->textInterface();
    QVERIFY(text);
    // 12 + 3 = 15, which is two characters.
    QCOMPARE(text->characterCount(), 2);
    QCOMPARE(text->text(0, 2), QStringLiteral("15"));
    // An end past the last character is cut to the text's end, so 1 to 5 reads "5".
    QCOMPARE(text->text(1, 5), QStringLiteral("5"));
}

// Through the main window: the window is destroyed on close, and the one opened next starts
// afresh where the last one was closed but works on with its operands.
void TestForm4::reopenedWindowCarriesTheOperandsOn()
{
    // The data file is written before ReadDataFile reads it, so the main window starts from a
    // known desk state, one value per CRLF line.
    QFile file(m_state.DataFilePath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Undefined\r\n\r\n\r\n\r\nUndefined\r\n\r\n\r\n\r\n\r\n\r\n01000\r\n"
               "120\r\n120\r\n4245\r\n4470\r\n600\r\n1200\r\n4500\r\n120\r\n"
               "1200\r\n2400\r\n3300\r\n5400\r\n600\r\n1500\r\n9000\r\n12000\r\n\r\n");
    file.close();
    Module1::ReadDataFile(m_state);
    m_main = new MDIForm1(m_state);
    MDIForm1 *main = m_main;
    main->MDIForm_Load();
    main->show();
    main->activateWindow();
    // Waiting until the main window is active lets its keyboard shortcuts reach it.
    QVERIFY(QTest::qWaitForWindowActive(main));

    // After MDIForm_Load the main window already holds a calculator, opened from the desk state
    // just read.
    QPointer<ChildForm> first = main->childWindow(ChildWindowKind::Calculator);
    QVERIFY(first);
    auto *calculator = qobject_cast<Form4 *>(first.data());
    click(calculator, "4 + 7");
    // The main window's shortcuts still reach it while the calculator has the focus.
    QTest::keyClick(calculator->Number[5], Qt::Key_N, Qt::ControlModifier);
    // Ctrl+N sent to a calculator button opens the Notes window.
    QVERIFY(main->childWindow(ChildWindowKind::Notes));
    const QPoint closedAt(150, 60);
    calculator->move(closedAt);
    calculator->close();
    // The QPointer becomes null once the form is destroyed, which can happen after close()
    // returns, so QTRY waits for it.
    QTRY_VERIFY(!first);
    // Closing records in the desk state that the calculator is shut.
    QVERIFY(!m_state.CalculatorOpen);

    main->OpenChildWindow(int(ChildWindowKind::Calculator));
    auto *second = qobject_cast<Form4 *>(main->childWindow(ChildWindowKind::Calculator));
    QVERIFY(second);
    // The new window opens where the last one was closed, at 150, 60.
    QCOMPARE(second->pos(), closedAt);
    QCOMPARE(second->Readout->text(), QStringLiteral("0."));
    QCOMPARE(second->engine().pendingOperator(), CalculatorEngine::Operation::None);
    // "%" counts an operand without taking one, so "=" multiplies the closed window's 4.
    click(second, "5 0 % 2 =");
    // 4 × 2 = 8, using the 4 kept from the closed window.
    QCOMPARE(second->Readout->text(), QStringLiteral("8"));
}

QTEST_MAIN(TestForm4)
#include "tst_form4.moc"
