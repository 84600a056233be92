/*
 * Builds the add-alarm dialog as one panel holding two option buttons, two pages (dated and
 * weekly) stacked at the same place, and Cancel. `loadContents` resets the dialog to the dated
 * page, fills the boxes from the desk's two slots where they are set, and disables the alarms
 * window. Each Done checks its time (and date) with AlarmInput; on a fault it reports it and
 * selects the box at fault, otherwise it writes the slot, has the host rewrite the rows, and
 * closes. `beforeUnload` re-enables the alarms window and brings it forward.
 */
#include "form6.h"

#include "alarmhost.h"
#include "alarminput.h"
#include "buttonpanel.h"
#include "clocktext.h"
#include "form5.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "state/deskstate.h"
#include "ui/textfit.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// A control of the dialog at its designed place in twips, in the layout of its container.
struct TwipsRect {
    // Doubles, as `TextFit::Layout::add` takes them; the values are the designed twips, not
    // pixels.
    double left, top, width, height;
};

// The accessible name is set apart from any shown text, so a box can carry a spoken name such as
// "Dated alarm time (hh:mm:ss)" while showing a time.
template <typename Control>
Control *place(QWidget *parent, TextFit::Layout &layout, const char *name,
               const QString &accessibleName, const TwipsRect &at)
{
    auto *control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setAccessibleName(accessibleName);
    layout.add(control, at.left, at.top, at.width, at.height);
    return control;
}

QLabel *label(QWidget *parent, TextFit::Layout &layout, const char *name, const QString &text,
              const TwipsRect &at)
{
    auto *label = ::place<QLabel>(parent, layout, name, text, at);
    label->setText(text);
    return label;
}

QGroupBox *page(QWidget *parent, const char *name, const QString &title)
{
    auto *frame = new QGroupBox(title, parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setAccessibleName(title);
    return frame;
}

QPushButton *button(QWidget *parent, TextFit::Layout &layout, const char *name,
                    const QString &caption, const QString &accessibleName, const TwipsRect &at)
{
    auto *button = ::place<QPushButton>(parent, layout, name, accessibleName, at);
    button->setText(caption);
    return button;
}

// Starting texts for boxes whose slot is undefined; `loadContents` replaces them with the slot's
// values when it is set.
const QString TimeStart = QStringLiteral("00:00:00");
const QString MessageStart = QStringLiteral("Write your message here.");
const QString CommentStart = QStringLiteral("Write a small comment here.");

// The list's positions 0 to 6, Monday first, and the two letters that pick each.
const QStringList ListedWeekdays = {QStringLiteral("Monday"),    QStringLiteral("Tuesday"),
                                    QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
                                    QStringLiteral("Friday"),    QStringLiteral("Saturday"),
                                    QStringLiteral("Sunday")};
} // namespace

Form6::Form6(Form5 *alarms, DeskState &desk, AlarmHost &host)
    : ChildForm(QStringLiteral("Add alarm"), Frame::FixedDialog), m_alarms(alarms), m_desk(desk),
      m_host(host)
{
    setObjectName(QStringLiteral("Form6"));

    m_panel = new ButtonPanel;
    m_panel->setObjectName(QStringLiteral("AddAlarmPanel"));
    m_panel->setAccessibleName(QStringLiteral("Add alarm"));
    // Holds the option buttons, both frames and Cancel; the controls inside the frames go into
    // `pages` instead.
    TextFit::Layout panel;
    // The two pages stand at one place and share one layout, so their columns stay where
    // they are when the option buttons switch them.
    TextFit::Layout pages;

    Option1 = place<QRadioButton>(m_panel, panel, "Option1", QStringLiteral("Define time"),
                                  {120, 120, 1215, 255});
    Option1->setText(QStringLiteral("Define time"));
    Option2 = place<QRadioButton>(m_panel, panel, "Option2", QStringLiteral("Weekly message"),
                                  {1320, 120, 1575, 255});
    Option2->setText(QStringLiteral("Weekly message"));

    Frame1 = page(m_panel, "Frame1", QStringLiteral("Define time"));
    Label1 =
        label(Frame1, pages, "Label1", QStringLiteral("Time: (hh:mm:ss)"), {240, 360, 1215, 255});
    Text1 = place<QLineEdit>(Frame1, pages, "Text1", QStringLiteral("Dated alarm time (hh:mm:ss)"),
                             {1680, 360, 735, 285});
    // Eight characters fit exactly "hh:mm:ss", the form the label asks for.
    Text1->setMaxLength(8);
    Label8 =
        label(Frame1, pages, "Label8", QStringLiteral("Date: (mm-dd-yyyy)"), {240, 720, 1335, 255});
    Text2 =
        place<QLineEdit>(Frame1, pages, "Text2", QStringLiteral("Dated alarm date (mm-dd-yyyy)"),
                         {1680, 720, 975, 285});
    // Ten characters fit exactly "mm-dd-yyyy".
    Text2->setMaxLength(10);
    Command3 = button(Frame1, pages, "Command3", QStringLiteral("Today"), QStringLiteral("Today"),
                      {2760, 720, 735, 255});
    Label2 = label(Frame1, pages, "Label2", QStringLiteral("Message:"), {240, 1080, 735, 255});
    Text3 = place<QLineEdit>(Frame1, pages, "Text3", QStringLiteral("Dated alarm message"),
                             {1680, 1080, 1935, 285});
    Label3 = label(Frame1, pages, "Label3", QStringLiteral("Comments:"), {240, 1440, 855, 255});
    Text4 = place<QLineEdit>(Frame1, pages, "Text4", QStringLiteral("Dated alarm comment"),
                             {1680, 1440, 2175, 285});
    Command1 = button(Frame1, pages, "Command1", QStringLiteral("Done"),
                      QStringLiteral("Done, store the dated alarm"), {2880, 1920, 975, 375});

    Frame2 = page(m_panel, "Frame2", QStringLiteral("Weekly message"));
    Label4 =
        label(Frame2, pages, "Label4", QStringLiteral("Time: (hh:mm:ss)"), {240, 360, 1215, 255});
    Text5 = place<QLineEdit>(Frame2, pages, "Text5", QStringLiteral("Weekly alarm time (hh:mm:ss)"),
                             {1680, 360, 735, 285});
    Text5->setMaxLength(8);
    Label5 = label(Frame2, pages, "Label5", QStringLiteral("Weekday:"), {240, 720, 1215, 255});
    Combo1 = place<QComboBox>(Frame2, pages, "Combo1", QStringLiteral("Weekly alarm weekday"),
                              {1680, 720, 1215, 315});
    Combo1->addItems(ListedWeekdays);
    Label6 = label(Frame2, pages, "Label6", QStringLiteral("Message:"), {240, 1080, 855, 255});
    Text6 = place<QLineEdit>(Frame2, pages, "Text6", QStringLiteral("Weekly alarm message"),
                             {1680, 1080, 1935, 285});
    Label7 = label(Frame2, pages, "Label7", QStringLiteral("Comments:"), {240, 1440, 855, 255});
    Text7 = place<QLineEdit>(Frame2, pages, "Text7", QStringLiteral("Weekly alarm comment"),
                             {1680, 1440, 2175, 285});
    Command2 = button(Frame2, pages, "Command2", QStringLiteral("Done"),
                      QStringLiteral("Done, store the weekly alarm"), {2880, 1920, 975, 375});

    Command4 = button(m_panel, panel, "Command4", QStringLiteral("Cancel"),
                      QStringLiteral("Cancel"), {3240, 3240, 975, 375});
    m_panel->setCancelButton(Command4);

    Text1->setText(TimeStart);
    Text2->setText(QStringLiteral("00-00-0000"));
    Text3->setText(MessageStart);
    Text4->setText(CommentStart);
    Text5->setText(TimeStart);
    Text6->setText(MessageStart);
    Text7->setText(CommentStart);

    // `pages` must be applied before the frames are added: its growth is passed to `panel.add`, so
    // each frame grows by what its contents grew. Both frames receive the same rectangle and the
    // same growth.
    const QSize pagesGrown = pages.apply();
    panel.add(Frame1, 120, 480, 4095, 2655, pagesGrown);
    panel.add(Frame2, 120, 480, 4095, 2655, pagesGrown);
    const QSize grown = panel.apply();
    // The filter goes on every box, so any of them selects its text on focus.
    for (QLineEdit *text : {Text1, Text2, Text3, Text4, Text5, Text6, Text7})
        text->installEventFilter(this);

    connect(Option1, &QRadioButton::clicked, this, &Form6::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &Form6::Option2_Click);
    connect(Command1, &QPushButton::clicked, this, &Form6::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form6::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form6::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form6::Command4_Click);

    setWidget(m_panel);
    // The designed outer size, 4485 by 4110 twips, plus the pixels the texts added, converted back
    // to twips.
    setFixedTwipsSize(4485 + Twips::fromPixels(grown.width()),
                      4110 + Twips::fromPixels(grown.height()), SizeOf::Frame);
}

void Form6::loadContents()
{
    // Each load starts on Monday and on the dated page, whatever the dialog showed before.
    Combo1->setCurrentIndex(0);
    Option1->setChecked(true);
    // `setChecked` does not emit `clicked`, so the page switch is called directly.
    Option1_Click();

    // Exact comparisons here, unlike the alarm checks: a slot whose time is empty rather than
    // "Undefined" fills its page with empty boxes.
    const DefinedAlarmSlot &dated = m_desk.DefinedAlarm;
    if (dated.Time != UndefinedSentinel) {
        Text1->setText(dated.Time);
        Text2->setText(dated.Date);
        Text3->setText(dated.Message);
        Text4->setText(dated.Comment);
    }
    const WeeklyAlarmSlot &weekly = m_desk.WeeklyAlarm;
    if (weekly.Time != UndefinedSentinel) {
        Text5->setText(weekly.Time);
        Text6->setText(weekly.Message);
        Text7->setText(weekly.Comment);
        // Two letters are needed because one letter cannot tell Tuesday from Thursday or Saturday
        // from Sunday; a stored "Thursday" matches "Th" at index 3. With no match the list stays
        // on Monday.
        for (int i = 0; i < ListedWeekdays.size(); ++i) {
            if (weekly.Weekday.left(2) == ListedWeekdays[i].left(2)) {
                Combo1->setCurrentIndex(i);
                break;
            }
        }
    }
    // A box keeps its cursor after a text it was given, which scrolls a text wider than the box
    // to its end; the user reads each box from its start.
    for (QLineEdit *text : {Text1, Text2, Text3, Text4, Text5, Text6, Text7})
        text->setCursorPosition(0);

    // `m_alarms` is a QPointer, so it is null here if the alarms window has been destroyed.
    if (m_alarms)
        m_alarms->setEnabled(false);
}

void Form6::Option1_Click()
{
    Frame1->setVisible(true);
    Frame2->setVisible(false);
    // The default button follows the visible page, so Enter runs the Done of the page in sight.
    m_panel->setDefaultButton(Command1);
}

void Form6::Option2_Click()
{
    Frame1->setVisible(false);
    Frame2->setVisible(true);
    m_panel->setDefaultButton(Command2);
}

void Form6::Command1_Click()
{
    // The time and date are checked against the clock's current moment before anything is stored,
    // so a refused alarm leaves the slot as it was.
    if (const std::optional<AlarmInput::Fault> fault =
            AlarmInput::checkDated(Text1->text(), Text2->text(), Clock::current().now())) {
        // A moment gone by today lies in its time, on another day in its date.
        const bool inTime =
            *fault == AlarmInput::Fault::Time ||
            (*fault == AlarmInput::Fault::Passed && Text2->text() == CurrentDateText());
        // A Time fault selects the time box, as does a Passed fault whose date is today's; a
        // Passed fault on another date, or any other fault, selects the date box.
        refuse(*fault, inTime ? Text1 : Text2);
        return;
    }
    // All four fields are written before `Define`, so it works from the new values.
    DefinedAlarmSlot &dated = m_desk.DefinedAlarm;
    dated.Time = Text1->text();
    dated.Date = Text2->text();
    dated.Message = Text3->text();
    dated.Comment = Text4->text();
    m_host.Define();
    close();
}

void Form6::Command2_Click()
{
    // Only the time is checked: the weekday comes from a fixed list and message and comment are
    // free text.
    if (const std::optional<AlarmInput::Fault> fault = AlarmInput::checkWeekly(Text5->text())) {
        refuse(*fault, Text5);
        return;
    }
    WeeklyAlarmSlot &weekly = m_desk.WeeklyAlarm;
    weekly.Time = Text5->text();
    // The full listed name is stored, such as "Wednesday"; the alarms window shows only its first
    // three letters.
    weekly.Weekday = Combo1->currentText();
    weekly.Message = Text6->text();
    weekly.Comment = Text7->text();
    m_host.Week();
    close();
}

// The dialog stays open with the box at fault selected, so that typing replaces its text.
void Form6::refuse(AlarmInput::Fault fault, QLineEdit *box)
{
    Dialogs::current().messageBox(this, AlarmInput::message(fault), QStringLiteral("Add alarm"),
                                  MessageIcon::Exclamation, MessageButtons::Ok);
    // Focus comes before `selectAll`: taking the focus runs this dialog's filter, which selects as
    // well.
    box->setFocus();
    box->selectAll();
}

void Form6::Command3_Click()
{
    // The same text `Command1_Click` compares the date box with, so a time passed earlier today is
    // blamed on the time box.
    Text2->setText(CurrentDateText());
}

void Form6::Command4_Click()
{
    close();
}

void Form6::beforeUnload()
{
    // With no alarms window to restore there is nothing to do.
    if (!m_alarms)
        return;
    // Re-enabling comes first: a disabled window cannot be brought forward for use.
    m_alarms->setEnabled(true);
    m_alarms->bringForward();
}

// Typing replaces a box's text: it is all selected whenever the box takes the focus, also
// by a click, whose own cursor placement comes first.
bool Form6::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto *text = qobject_cast<QLineEdit *>(watched)) {
            // Selecting at once covers focus taken by Tab; the queued call runs after the event
            // loop has handled the rest of a click, which would otherwise leave only a cursor.
            text->selectAll();
            QMetaObject::invokeMethod(text, &QLineEdit::selectAll, Qt::QueuedConnection);
        }
    }
    // Returns the parent's answer, so the focus event still reaches the box.
    return ChildForm::eventFilter(watched, event);
}
