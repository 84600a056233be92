#pragma once

// The calculator subsystem: a four-function pocket calculator in a child window.
// CalculatorEngine does all the work on the readout text and the form-level values; its
// operands and the readout taken at the last operator key live in CalculatorRegisters, one
// object for the whole run that the kind table hands every new window. Form4 only lays out
// the readout and the buttons, forwards each click (or the key that stands for it) to the
// engine as its key, shows the readout and the engine's alerts, and keeps its position in the
// desk.

#include "calculatorengine.h"
#include "ui/childform.h"

#include <QTimer>

#include <array>

class QAbstractButton;
class QPushButton;
class ReadoutLabel;

class Form4 : public ChildForm {
    Q_OBJECT

public:
    Form4(DeskState &desk, CalculatorRegisters &registers);

    void Number_Click(int index);
    void Operator_Click(int index);
    void Decimal_Click();
    void Percent_Click();
    void Cancel_Click();
    void CancelEntry_Click();

    const CalculatorEngine &engine() const { return m_engine; }
    // The button of a key, which a key typed on the keyboard shows pressed.
    QAbstractButton *button(CalculatorKey key) const;

    ReadoutLabel *Readout;
    std::array<QPushButton *, 10> Number{};
    std::array<QPushButton *, 5> Operator{};
    QPushButton *Decimal;
    QPushButton *Percent;
    QPushButton *Cancel;
    QPushButton *CancelEntry;

protected:
    void loadContents() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void press(CalculatorKey key);
    void showReadout();
    void showAlert(CalculatorEngine::Alert alert);
    void clickFromKeyboard(QAbstractButton *button);
    void releaseKeyboardButton();

    CalculatorEngine m_engine;
    std::array<QAbstractButton *, CalculatorKeyCount> m_buttons{};
    QAbstractButton *m_keyboardButton = nullptr;
    QTimer m_keyboardRelease;
};
