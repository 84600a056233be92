/*
 * Builds the calculator's child window: a readout label and nineteen buttons, placed in twips from
 * two tables and four single calls, each also filed under its key so the keyboard can find it.
 * Every click, from the mouse or from a typed key, goes through press(), which hands the key to
 * the engine, shows any alert in a message box and then shows the readout. C instead presses the
 * engine directly and runs Form_Load again. A keyboard key clicks its button at once and holds it
 * visibly down until a short single-shot timer releases it.
 */
#include "form4.h"

#include "keyboardkey.h"
#include "platform/dialogs.h"
#include "readoutlabel.h"
#include "ui/twips.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>

#include <utility>

namespace {
// A button's caption, accessible name, top-left corner in twips and the key it presses; the caller
// chooses the width.
struct ButtonPlace {
    const char *caption;
    const char *accessibleName;
    double left;
    double top;
    CalculatorKey key;
};

// In twips; every button is this tall, and this wide except the 0 key, which takes
// WideButtonWidth.
constexpr double ButtonSide = 480;
constexpr double WideButtonWidth = 1080;

// Element i of the Number array; 0 is the wide one.
constexpr std::array<ButtonPlace, 10> NumberPlaces = {{
    {"0", "0", 120, 2400, CalculatorKey::Digit0},
    {"1", "1", 120, 1800, CalculatorKey::Digit1},
    {"2", "2", 720, 1800, CalculatorKey::Digit2},
    {"3", "3", 1320, 1800, CalculatorKey::Digit3},
    {"4", "4", 120, 1200, CalculatorKey::Digit4},
    {"5", "5", 720, 1200, CalculatorKey::Digit5},
    {"6", "6", 1320, 1200, CalculatorKey::Digit6},
    {"7", "7", 120, 600, CalculatorKey::Digit7},
    {"8", "8", 720, 600, CalculatorKey::Digit8},
    {"9", "9", 1320, 600, CalculatorKey::Digit9},
}};

// Element i of the Operator array.
constexpr std::array<ButtonPlace, 5> OperatorPlaces = {{
    {"/", "Divide", 2640, 1800, CalculatorKey::Divide},
    {"+", "Add", 2040, 1200, CalculatorKey::Add},
    {"X", "Multiply", 2040, 1800, CalculatorKey::Multiply},
    {"-", "Subtract", 2640, 1200, CalculatorKey::Subtract},
    {"=", "Equals", 2040, 2400, CalculatorKey::Equals},
}};

// How long a button pressed from the keyboard shows pressed.
constexpr int KeyboardPressMs = 100;

QFont buttonFont()
{
    QFont font(QStringLiteral("System"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    return font;
}
} // namespace

// The engine takes the locale's decimal separator here, so the readout, the Decimal caption and
// keyboard matching all use the same separator for the window's life.
Form4::Form4(DeskState &desk, CalculatorRegisters &registers)
    : ChildForm(desk, ChildWindowKind::Calculator, Frame::FixedSingle),
      m_engine(registers, QLocale().decimalPoint())
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("Calculator"));

    Readout = new ReadoutLabel;
    Readout->setParent(content);
    Readout->setObjectName(QStringLiteral("Readout"));
    Readout->setAccessibleName(QStringLiteral("Display"));
    Readout->setGeometry(Twips::toPixels(120, 105, 3000, 375));
    // Without auto-fill the label would not paint the white Window colour set in the palette
    // below.
    Readout->setAutoFillBackground(true);
    QPalette palette = Readout->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    Readout->setPalette(palette);
    Readout->setFrameStyle(QFrame::Box | QFrame::Plain);
    Readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Readout->setFont(QFont(QStringLiteral("MS Sans Serif"), 12, QFont::Bold));
    // Shows the engine's freshly loaded readout, 0 followed by the separator, before any key is
    // pressed.
    Readout->showReadout(m_engine.readout());

    const QFont font = buttonFont();
    // Creates a button inside content, sizes it from twips with the common height, and files it
    // under its key in m_buttons, which button() and keyboard clicks read.
    auto makeButton = [&](const QString &caption, const QString &name,
                          const QString &accessibleName, double left, double top, double width,
                          CalculatorKey key) {
        auto *button = new QPushButton(caption, content);
        button->setObjectName(name);
        button->setAccessibleName(accessibleName);
        button->setFont(font);
        button->setGeometry(Twips::toPixels(left, top, width, ButtonSide));
        m_buttons[int(key)] = button;
        return button;
    };
    // Number[i] is digit i, so the array index, the NumberPlaces entry and the index the click
    // reports all agree; only index 0 gets the wide width.
    for (int i = 0; i < int(Number.size()); ++i) {
        const ButtonPlace &place = NumberPlaces[i];
        Number[i] = makeButton(QLatin1String(place.caption), QStringLiteral("Number%1").arg(i),
                               QLatin1String(place.accessibleName), place.left, place.top,
                               i == 0 ? WideButtonWidth : ButtonSide, place.key);
        connect(Number[i], &QPushButton::clicked, this, [this, i] { Number_Click(i); });
    }
    for (int i = 0; i < int(Operator.size()); ++i) {
        const ButtonPlace &place = OperatorPlaces[i];
        Operator[i] = makeButton(QLatin1String(place.caption), QStringLiteral("Operator%1").arg(i),
                                 QLatin1String(place.accessibleName), place.left, place.top,
                                 ButtonSide, place.key);
        // Operator_Click maps the index back through OperatorPlaces, so that table's order fixes
        // which key each Operator index presses.
        connect(Operator[i], &QPushButton::clicked, this, [this, i] { Operator_Click(i); });
    }
    // The point key types the user's own decimal separator, so it shows that.
    Decimal =
        makeButton(m_engine.separator(), QStringLiteral("Decimal"), QStringLiteral("Decimal point"),
                   1320, 2400, ButtonSide, CalculatorKey::Decimal);
    Percent = makeButton(QStringLiteral("%"), QStringLiteral("Percent"), QStringLiteral("Percent"),
                         2640, 2400, ButtonSide, CalculatorKey::Percent);
    Cancel = makeButton(QStringLiteral("C"), QStringLiteral("Cancel"), QStringLiteral("Clear"),
                        2040, 600, ButtonSide, CalculatorKey::Cancel);
    CancelEntry = makeButton(QStringLiteral("CE"), QStringLiteral("CancelEntry"),
                             QStringLiteral("Clear entry"), 2640, 600, ButtonSide,
                             CalculatorKey::CancelEntry);
    connect(Decimal, &QPushButton::clicked, this, &Form4::Decimal_Click);
    connect(Percent, &QPushButton::clicked, this, &Form4::Percent_Click);
    connect(Cancel, &QPushButton::clicked, this, &Form4::Cancel_Click);
    connect(CancelEntry, &QPushButton::clicked, this, &Form4::CancelEntry_Click);

    setWidget(content);
    // The client area of 3270 by 2970 twips holds the furthest button, which ends at 3120 across
    // and 2880 down.
    setFixedTwipsSize(3270, 2970, SizeOf::Client);

    // Single-shot: each keyboard press starts one release, KeyboardPressMs later.
    m_keyboardRelease.setSingleShot(true);
    m_keyboardRelease.setInterval(KeyboardPressMs);
    connect(&m_keyboardRelease, &QTimer::timeout, this, &Form4::releaseKeyboardButton);
}

void Form4::loadContents()
{
    // Resets only the engine's form-level state; the shared registers are untouched, so operands
    // carry into a reopened window.
    m_engine.load();
    showReadout();
}

void Form4::Number_Click(int index)
{
    press(NumberPlaces[index].key);
}

void Form4::Operator_Click(int index)
{
    press(OperatorPlaces[index].key);
}

void Form4::Decimal_Click()
{
    press(CalculatorKey::Decimal);
}

void Form4::Percent_Click()
{
    press(CalculatorKey::Percent);
}

// C runs Load again, which also puts the window back where it was when it was opened.
void Form4::Cancel_Click()
{
    // Goes to the engine directly rather than through press(), since C always returns no alert;
    // Form_Load follows.
    m_engine.press(CalculatorKey::Cancel);
    Form_Load();
}

void Form4::CancelEntry_Click()
{
    press(CalculatorKey::CancelEntry);
}

QAbstractButton *Form4::button(CalculatorKey key) const
{
    // Every key has a button, since the constructor makes one for each of the nineteen keys.
    return m_buttons[int(key)];
}

void Form4::press(CalculatorKey key)
{
    // The alert comes first, so the box shows over the old readout and the readout is updated once
    // it closes.
    showAlert(m_engine.press(key));
    showReadout();
}

void Form4::showReadout()
{
    Readout->showReadout(m_engine.readout());
}

// The box holds the handler, as a click would; the readout shows the unchanged result after.
void Form4::showAlert(CalculatorEngine::Alert alert)
{
    const QString title = QStringLiteral("Calculator");
    switch (alert) {
    case CalculatorEngine::Alert::None:
        return;
    case CalculatorEngine::Alert::DivisionByZero:
        Dialogs::current().messageBox(this, QStringLiteral("Can't divide by zero"), title,
                                      MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    case CalculatorEngine::Alert::Overflow:
        Dialogs::current().messageBox(this, QStringLiteral("Overflow"), title,
                                      MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
}

void Form4::keyPressEvent(QKeyEvent *event)
{
    const std::optional<CalculatorKey> key =
        keyboardKey(event->key(), event->modifiers(), event->text(), m_engine.separator());
    // A key that maps to no calculator key goes on to ChildForm's own handling instead of being
    // accepted here.
    if (!key) {
        ChildForm::keyPressEvent(event);
        return;
    }
    clickFromKeyboard(button(*key));
    event->accept();
}

// The click runs at once, so fast typing and key repeat lose no key and keep their order;
// the button then shows pressed for a moment, as under the mouse.
void Form4::clickFromKeyboard(QAbstractButton *button)
{
    // Any button still held from the previous key is released first, so only one button shows down
    // and the timer restarts for the new one.
    releaseKeyboardButton();
    button->click();
    button->setDown(true);
    m_keyboardButton = button;
    m_keyboardRelease.start();
}

void Form4::releaseKeyboardButton()
{
    m_keyboardRelease.stop();
    // std::exchange clears the member before setDown runs, so a second call, such as the timer
    // firing after a new press released it, finds nothing to release.
    if (m_keyboardButton)
        std::exchange(m_keyboardButton, nullptr)->setDown(false);
}
