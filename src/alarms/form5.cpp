#include "form5.h"

#include "alarmengine.h"
#include "buttonpanel.h"
#include "form6.h"
#include "ui/childwindowhost.h"
#include "ui/textfit.h"
#include "ui/twips.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {
// The client area draws the grid's thin lines itself: they are not controls. They follow
// the columns and rows where the texts pushed them.
class AlarmGrid final : public ButtonPanel {
public:
    using ButtonPanel::ButtonPanel;

    TextFit::Layout layout;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        for (const int y : {360, 720, 1080})
            painter.drawLine(layout.x(120), layout.y(y), layout.x(5760), layout.y(y));
        for (const int x : {1560, 3360})
            painter.drawLine(layout.x(x), layout.y(120), layout.x(x), layout.y(1080));
    }
};

template <typename Control>
Control *place(AlarmGrid *grid, const char *name, const QString &accessibleName, const QRect &twips,
               const QStringList &texts = {})
{
    auto *control = new Control(grid);
    control->setObjectName(QString::fromLatin1(name));
    control->setAccessibleName(accessibleName);
    grid->layout.add(control, twips.x(), twips.y(), twips.width(), twips.height(), texts);
    return control;
}

// A read-only box leaves its cursor after the text, which scrolls a text wider than the
// box to its end; the rows are read from their start.
void showFromStart(QLineEdit *box, const QString &text)
{
    box->setText(text);
    box->setCursorPosition(0);
}
} // namespace

Form5::Form5(DeskState &desk, ChildWindowHost &windows, AlarmHost &alarms)
    : ChildForm(desk, ChildWindowKind::Alarms, Frame::Sizable), m_windows(windows),
      m_alarmHost(alarms)
{
    setObjectName(QStringLiteral("Form5"));
    auto *grid = new AlarmGrid;
    grid->setObjectName(QStringLiteral("AlarmGrid"));
    grid->setAccessibleName(QStringLiteral("Alarms"));

    const auto label = [grid](const char *name, const QString &text, const QRect &place) {
        auto *heading = ::place<QLabel>(grid, name, text, place);
        heading->setText(text);
        return heading;
    };
    Label1 = label("Label1", QStringLiteral("What:"), {120, 120, 495, 255});
    Label2 = label("Label2", QStringLiteral("When:"), {1680, 120, 855, 255});
    Label3 = label("Label3", QStringLiteral("Comment:"), {3480, 120, 975, 255});

    QPalette grey = palette();
    grey.setColor(QPalette::Base, QColor(192, 192, 192));
    grey.setColor(QPalette::Text, Qt::black);
    const auto box = [&](const char *name, const QString &accessibleName, const QRect &place,
                         const QStringList &texts = {}) {
        auto *text = ::place<QLineEdit>(grid, name, accessibleName, place, texts);
        text->setReadOnly(true);
        // A click still lands on a box and moves on to Add/Replace; Tab passes the boxes by,
        // or it would come back to Add/Replace from every one and never reach Remove.
        text->setFocusPolicy(Qt::ClickFocus);
        text->setFrame(false);
        text->setPalette(grey);
        text->installEventFilter(this);
        return text;
    };
    Text1 = box("Text1", QStringLiteral("Dated alarm"), {120, 480, 1335, 225});
    // The when-boxes are filled at Load: they are sized for the longest text a well-formed
    // alarm gives them, "Wed" being the widest weekday.
    Text3 = box("Text3", QStringLiteral("Dated alarm, when"), {1680, 480, 1575, 225},
                {QStringLiteral("00:00:00 00-00-0000")});
    Text5 = box("Text5", QStringLiteral("Dated alarm, comment"), {3480, 480, 2175, 225});
    Text2 = box("Text2", QStringLiteral("Weekly alarm"), {120, 840, 1335, 225});
    Text4 = box("Text4", QStringLiteral("Weekly alarm, when"), {1680, 840, 1575, 225},
                {QStringLiteral("Wed 00:00:00")});
    Text6 = box("Text6", QStringLiteral("Weekly alarm, comment"), {3480, 840, 2175, 225});
    showFromStart(Text1, QStringLiteral("Defined time"));
    showFromStart(Text2, QStringLiteral("Weekly message"));

    const auto button = [grid](const char *name, const QString &caption,
                               const QString &accessibleName, const QRect &place) {
        auto *command = ::place<QPushButton>(grid, name, accessibleName, place);
        command->setText(caption);
        return command;
    };
    Command2 = button("Command2", QStringLiteral("Remove"), QStringLiteral("Remove dated alarm"),
                      {5880, 360, 855, 375});
    Command4 = button("Command4", QStringLiteral("Remove"), QStringLiteral("Remove weekly alarm"),
                      {5880, 720, 855, 375});
    Command1 = button("Command1", QStringLiteral("Add/Replace"), QStringLiteral("Add/Replace"),
                      {4320, 1200, 1215, 375});
    Command3 = button("Command3", QStringLiteral("Close"), QStringLiteral("Close"),
                      {5640, 1200, 1095, 375});
    grid->setDefaultButton(Command3);

    connect(Command1, &QPushButton::clicked, this, &Form5::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form5::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form5::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form5::Command4_Click);

    setWidget(grid);
    // Opens at the designed size unless the texts pushed the grid wider or taller.
    const QSize grown = grid->layout.apply();
    setLoadSize(6855 + Twips::fromPixels(grown.width()), 2055 + Twips::fromPixels(grown.height()));
}

void Form5::loadContents()
{
    showDefinedRow();
    showWeeklyRow();
}

void Form5::showDefinedRow()
{
    showFromStart(Text3, definedWhenText(desk().DefinedAlarm));
    showFromStart(Text5, desk().DefinedAlarm.Comment);
}

void Form5::showWeeklyRow()
{
    showFromStart(Text4, weeklyWhenText(desk().WeeklyAlarm));
    showFromStart(Text6, desk().WeeklyAlarm.Comment);
}

void Form5::Command1_Click()
{
    m_dialog = new Form6(this, desk(), m_alarmHost);
    m_windows.showChildWindow(m_dialog);
}

void Form5::Command2_Click()
{
    Module1::EmptyAlarmSlot(desk().DefinedAlarm);
    showDefinedRow();
}

void Form5::Command3_Click()
{
    close();
}

void Form5::Command4_Click()
{
    Module1::EmptyAlarmSlot(desk().WeeklyAlarm);
    showWeeklyRow();
}

// The boxes never keep the focus or show a caret: it moves on to Add/Replace.
bool Form5::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && qobject_cast<QLineEdit *>(watched)) {
        Command1->setFocus();
        return false;
    }
    return ChildForm::eventFilter(watched, event);
}

QString definedWhenText(const DefinedAlarmSlot &slot)
{
    return slot.Time + QLatin1Char(' ') + slot.Date;
}

QString weeklyWhenText(const WeeklyAlarmSlot &slot)
{
    return slot.Weekday.left(3) + QLatin1Char(' ') + slot.Time;
}
