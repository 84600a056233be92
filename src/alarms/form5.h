#pragma once

// The alarms window: the dated and the weekly alarm slot of the desk, one row each, with
// Remove for each row and Add/Replace, which opens the add-alarm dialog. The rows hold no
// data of their own; they are rewritten from the slots whenever a slot changes, by the
// window itself, the alarm engine and the dialog, through the main window's Define and Week.

#include "form6.h"
#include "ui/childform.h"

#include <QPointer>

class AlarmHost;
class ChildWindowHost;
class QLabel;
class QLineEdit;
class QPushButton;

class Form5 : public ChildForm {
    Q_OBJECT

public:
    // `windows` shows the add-alarm dialog, which rewrites the rows through `alarms`.
    Form5(DeskState &desk, ChildWindowHost &windows, AlarmHost &alarms);

    // What the main window's Define and Week write into the two rows.
    void showDefinedRow();
    void showWeeklyRow();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    // The add-alarm dialog while it is open.
    Form6 *addAlarmDialog() const { return m_dialog; }

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLineEdit *Text1;
    QLineEdit *Text2;
    QLineEdit *Text3;
    QLineEdit *Text4;
    QLineEdit *Text5;
    QLineEdit *Text6;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;
    QPushButton *Command4;

protected:
    void loadContents() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ChildWindowHost &m_windows;
    AlarmHost &m_alarmHost;
    QPointer<Form6> m_dialog;
};

// The when-texts of the two rows: time then date for the dated alarm, the weekday's first
// three letters then the time for the weekly one.
QString definedWhenText(const DefinedAlarmSlot &slot);
QString weeklyWhenText(const WeeklyAlarmSlot &slot);
