#include "form13.h"

#include "alarms/clocktext.h"
#include "monthgrid.h"
#include "platform/clock.h"
#include "todaymark.h"
#include "ui/textfit.h"
#include "ui/twips.h"
#include "yearlist.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>

namespace {
struct Heading {
    const char *text;
    const char *weekday;
    double x;
};
// Saturday and Sunday stand 120 twips left of their cell columns.
constexpr std::array<Heading, 7> Headings = {{{"Mon", "Monday", 120},
                                              {"Tue", "Tuesday", 720},
                                              {"Wed", "Wednesday", 1320},
                                              {"Thu", "Thursday", 1920},
                                              {"Fri", "Friday", 2520},
                                              {"Sat", "Saturday", 3000},
                                              {"Sun", "Sunday", 3600}}};

// Where the grid's box starts in the client area: the top left of cell 1.
constexpr double GridLeft = 120;
constexpr double GridTop = 960;

QLabel *label(QWidget *parent, const QString &name, const QString &text, double x, double y)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(Twips::toPixels(x), Twips::toPixels(y));
    label->adjustSize();
    return label;
}

QComboBox *dropDownList(QWidget *parent, const QString &name)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    list->setAccessibleName(name == QLatin1String("Combo1") ? QStringLiteral("Year")
                                                            : QStringLiteral("Month"));
    list->setMaxVisibleItems(12);
    return list;
}
} // namespace

Form13::Form13(DeskState &desk) : ChildForm(desk, ChildWindowKind::Calendar, Frame::Sizable)
{
    auto *client = new QWidget;
    client->setObjectName(QStringLiteral("Form13Client"));
    client->setAccessibleName(QStringLiteral("Calendar"));
    setWidget(client);

    // On Linux a screen reader names a list by the label that it is the buddy of.
    QLabel *label1 = label(client, QStringLiteral("Label1"), QStringLiteral("Year:"), 120, 120);
    Combo1 = dropDownList(client, QStringLiteral("Combo1"));
    label1->setBuddy(Combo1);
    QLabel *label2 = label(client, QStringLiteral("Label2"), QStringLiteral("Month:"), 1920, 120);
    Combo2 = dropDownList(client, QStringLiteral("Combo2"));
    label2->setBuddy(Combo2);
    Combo2->addItems(MonthNames.mid(1));
    // The month list grows where the font needs more room for a month's name, and the window
    // with it; the year list, filled at Load and at every year chosen, can come to hold years
    // of five digits, whichever digits they are.
    QStringList years;
    for (char digit = '0'; digit <= '9'; ++digit)
        years.append(QString(5, QLatin1Char(digit)));
    TextFit::Layout top;
    top.add(label1, 120, 120, 375, 195);
    top.add(Combo1, 720, 120, 855, 315, years);
    top.add(label2, 1920, 120, 495, 195);
    top.add(Combo2, 2760, 120, 1335, 315);
    const QSize grown = top.apply();
    setLoadSize(4260 + Twips::fromPixels(grown.width()), 3600 + Twips::fromPixels(grown.height()));
    // Like a freshly filled list of the form's design, the month list starts with no
    // selection; Load makes the first one.
    Combo2->setCurrentIndex(-1);

    for (int i = 0; i < 7; ++i) {
        QLabel *heading = label(client, QStringLiteral("Label%1").arg(i + 3),
                                QString::fromLatin1(Headings[i].text), Headings[i].x, 600);
        heading->setAccessibleName(QString::fromLatin1(Headings[i].weekday));
    }

    auto *line1 = new QFrame(client);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setAccessibleName(QStringLiteral("Rule"));
    line1->setFrameShape(QFrame::HLine);
    line1->setFrameShadow(QFrame::Sunken);
    const int lineY = Twips::toPixels(840);
    line1->setGeometry(Twips::toPixels(120), lineY - 1, Twips::toPixels(4080 - 120), 2);

    Label10[0] = new QLabel(client);
    Label10[0]->setObjectName(QStringLiteral("Label10_0"));
    Label10[0]->setAccessibleName(QStringLiteral("Day cell pattern"));
    Label10[0]->setGeometry(Twips::toPixels(4200, 120, 180, 195));
    Label10[0]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label10[0]->hide();

    Grid = new QWidget(client);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setGeometry(Twips::toPixels(GridLeft, GridTop, 4140 - GridLeft, 3195 - GridTop));
    Today = new TodayMark(Grid);

    // The handlers answer only the user's choice. The window's own selections call them
    // itself (select()), so filling a list raises no click, and selecting the entry that is
    // already current still raises one.
    connect(Combo1, &QComboBox::activated, this, &Form13::Combo1_Click);
    connect(Combo2, &QComboBox::activated, this, &Form13::Combo2_Click);
}

void Form13::loadContents()
{
    const QDate today = Clock::current().now().date();
    ShownYear = qint16(today.year());
    fillYearList();
    MakeGrid();
    select(Combo1, YearList::CentreIndex, &Form13::Combo1_Click);
    ShownYear = qint16(Combo1->currentText().toInt());
    select(Combo2, today.month() - 1, &Form13::Combo2_Click);
}

void Form13::fillYearList()
{
    Combo1->clear();
    Combo1->addItems(YearList::texts(ShownYear));
    Combo1->setCurrentIndex(-1);
}

void Form13::select(QComboBox *list, int index, void (Form13::*click)())
{
    list->setCurrentIndex(index);
    (this->*click)();
}

void Form13::MakeGrid()
{
    const QLabel *pattern = Label10[0];
    // A day number keeps the pattern's size unless the font needs more room for it.
    QSize size = pattern->size();
    for (int day = 10; day <= 31; ++day)
        size = size.expandedTo(pattern->fontMetrics().size(0, QString::number(day)));

    for (int r = 0; r < 6; ++r) {
        for (int c = 1; c <= 7; ++c) {
            const int k = 7 * r + c;
            auto *cell = new QLabel(Grid);
            cell->setObjectName(QStringLiteral("Label10_%1").arg(k));
            cell->setFont(pattern->font());
            cell->setPalette(pattern->palette());
            cell->setAlignment(pattern->alignment());
            cell->setAccessibleDescription(QString::fromLatin1(Headings[c - 1].weekday));
            cell->setGeometry(Twips::toPixels(120 + 600 * (c - 1)) - Twips::toPixels(GridLeft),
                              Twips::toPixels(600 + 360 * (r + 1)) - Twips::toPixels(GridTop),
                              size.width(), size.height());
            cell->installEventFilter(this);
            cell->show();
            if (k % 7 == 0 && k <= 35) {
                QPalette red = cell->palette();
                red.setColor(QPalette::WindowText, QColor(255, 0, 0));
                cell->setPalette(red);
            }
            Label10[k] = cell;
        }
    }
}

void Form13::ShowMonth()
{
    const int month = MonthNames.indexOf(Combo2->currentText());
    // Before Load picks the month, the list has nothing selected.
    if (month < 1)
        return;
    FirstWeekday = qint16(MonthGrid::firstWeekday(ShownYear, month));
    const MonthGrid::Cells days = MonthGrid::cells(ShownYear, month);
    for (int k = 1; k <= MonthGrid::CellCount; ++k) {
        const int day = days[k - 1];
        Label10[k]->setText(day ? QString::number(day) : QString());
        Label10[k]->setAccessibleName(day ? QString::number(day) : QStringLiteral("Blank"));
    }
    Grid->setAccessibleName(QStringLiteral("%1 %2").arg(MonthNames[month]).arg(ShownYear));
    markToday();
}

void Form13::markToday()
{
    const QDate today = Clock::current().now().date();
    const int cell = MonthGrid::cellOf(ShownYear, MonthNames.indexOf(Combo2->currentText()),
                                       today.year(), today.month(), today.day());
    for (int k = 1; k <= MonthGrid::CellCount; ++k) {
        const QString weekday = QString::fromLatin1(Headings[(k - 1) % 7].weekday);
        const QString description = k == cell ? QStringLiteral("today") : weekday;
        if (Label10[k]->accessibleDescription() != description)
            Label10[k]->setAccessibleDescription(description);
    }
    Today->frame(cell ? Label10[cell] : nullptr);
}

void Form13::Combo1_Click()
{
    const int year = Combo1->currentText().toInt();
    if (year == ShownYear)
        return;
    // A year below 0 is not shown; the list goes back to the year the grid shows.
    if (year < 0) {
        Combo1->setCurrentIndex(Combo1->findText(QString::number(ShownYear)));
        return;
    }
    ShownYear = qint16(year);
    ShowMonth();
    fillYearList();
    select(Combo1, YearList::CentreIndex, &Form13::Combo1_Click);
}

void Form13::Combo2_Click()
{
    ShowMonth();
}

void Form13::Label10_DblClick(int)
{
    // The day cells carry no action.
}

bool Form13::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        const auto cell = std::find(Label10.begin() + 1, Label10.end(), watched);
        if (cell != Label10.end())
            Label10_DblClick(int(cell - Label10.begin()));
    }
    return ChildForm::eventFilter(watched, event);
}
