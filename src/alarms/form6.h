#pragma once

// The add-alarm dialog: a child window of the main window, opened only by the alarms
// window's Add/Replace, in which the user sets or replaces the dated or the weekly alarm.
// It stores what was typed once AlarmInput finds that the alarm can ring, and keeps the
// alarms window disabled while it is open.

#include "alarminput.h"
#include "ui/childform.h"

#include <QPointer>

class AlarmHost;
class ButtonPanel;
class Form5;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Form6 : public ChildForm {
    Q_OBJECT

public:
    // `alarms` is the alarms window that opened the dialog; it stays disabled until the
    // dialog closes. The dialog sets the slots of `desk`, and `host` rewrites the alarms
    // window's rows from them.
    Form6(Form5 *alarms, DeskState &desk, AlarmHost &host);

    void Option1_Click();
    void Option2_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    QRadioButton *Option1;
    QRadioButton *Option2;
    QGroupBox *Frame1;
    QGroupBox *Frame2;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label5;
    QLabel *Label6;
    QLabel *Label7;
    QLabel *Label8;
    QLineEdit *Text1;
    QLineEdit *Text2;
    QLineEdit *Text3;
    QLineEdit *Text4;
    QLineEdit *Text5;
    QLineEdit *Text6;
    QLineEdit *Text7;
    QComboBox *Combo1;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;
    QPushButton *Command4;

protected:
    void loadContents() override;
    void beforeUnload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refuse(AlarmInput::Fault fault, QLineEdit *box);

    ButtonPanel *m_panel;
    QPointer<Form5> m_alarms;
    DeskState &m_desk;
    AlarmHost &m_host;
};
