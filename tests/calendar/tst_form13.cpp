/*
 * Tests the calendar child window of the main MDI form the way a user meets it. Each test opens
 * the calendar under a manual clock, picks years and months through the lists' pop-ups or keys,
 * and checks the 42 day captions, the year list's range, the placement kept in the desk state,
 * accessible texts, text fit and the today frame. init builds a fresh temporary desk, a clock set
 * to noon on 12 December 2026 and a shown main form for each test. openCalendar sets the clock
 * before the main form opens the calendar, and every expected date follows that clock. Tick tests
 * call the main form's Timer1_Timer directly, so only those calls can move the today mark.
 */
#include "alarms/clocktext.h"
#include "app/mdiform1.h"
#include "calendar/form13.h"
#include "calendar/monthgrid.h"
#include "calendar/todaymark.h"
#include "state/deskstate.h"
#include "support/manualclock.h"
#include "support/testdesk.h"
#include "support/textroom.h"
#include "ui/busypointer.h"
#include "ui/twips.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {
// A fixed noon on the given date; tests that need a time near midnight build their QDateTime
// directly.
QDateTime noonOn(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(12, 0));
}

// What the 42 captions read for a month that starts in `firstCell` and has `length` days.
QStringList expectedCaptions(int firstCell, int length)
{
    QStringList captions;
    // Cell k shows day k - firstCell + 1 when that day lies in the month. With firstCell 2 and
    // length 31, cell 1 is blank, cell 2 reads "1", cell 32 reads "31" and cells 33 to 42 are
    // blank.
    for (int k = 1; k <= MonthGrid::CellCount; ++k) {
        const int day = k - firstCell + 1;
        captions << (day >= 1 && day <= length ? QString::number(day) : QString());
    }
    return captions;
}

// Reads cells 1 to CellCount; Label10[0] is skipped because it is a hidden label outside the grid
// (see cellsPlacedAndColoured).
QStringList captions(const Form13 *form)
{
    QStringList list;
    for (int k = 1; k <= MonthGrid::CellCount; ++k)
        list << form->Label10[k]->text();
    return list;
}

// Takes the first cell and length from MonthGrid itself, for years such as 0 or 32740 where
// counting by hand is impractical.
QStringList monthCaptions(int year, int month)
{
    return expectedCaptions(MonthGrid::firstWeekday(year, month),
                            MonthGrid::daysInMonth(year, month));
}

// Chooses an entry as the user does: opens the list, moves to the entry and takes it.
void choose(QComboBox *list, const QString &text)
{
    const int index = list->findText(text);
    // A failed check here leaves only this helper, but the running test is still marked as failed.
    QVERIFY2(index >= 0, qPrintable(text));
    // Opening the pop-up and pressing Return on its view takes the entry through the combo box's
    // own activation path, as a mouse or keyboard choice would, rather than setting the index from
    // code.
    list->showPopup();
    QAbstractItemView *view = list->view();
    QVERIFY(view->isVisible());
    view->setCurrentIndex(view->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    // The pop-up must close once the entry is taken.
    QVERIFY(!view->isVisible());
}

// The cell that the today mark frames, or 0 when it frames none; -1 when the frame and the
// cells' accessible descriptions disagree.
int markedCell(const Form13 *form)
{
    // A second match turns the count into -1, and -1 stays put because it is non-zero. For
    // example, "today" on cells 13 and 20 gives -1.
    int described = 0;
    for (int k = 1; k <= MonthGrid::CellCount; ++k) {
        if (form->Label10[k]->accessibleDescription() == QLatin1String("today"))
            described = described ? -1 : k;
    }
    int framed = 0;
    // Only a visible frame counts; a cell counts when its whole geometry lies inside the frame's.
    for (int k = 1; k <= MonthGrid::CellCount && form->Today->isVisible(); ++k) {
        if (form->Today->geometry().contains(form->Label10[k]->geometry()))
            framed = framed ? -1 : k;
    }
    // Both 0 means no mark at all. A hidden frame with one "today" description, or a frame around
    // a cell that is not described as today, gives -1.
    return described == framed ? framed : -1;
}
} // namespace

// Each private slot is a Qt Test case; a slot ending in _data supplies the rows that its namesake
// reads with QFETCH.
class TestForm13 : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensOnToday_data();
    void opensOnToday();
    void choosingAYear_data();
    void choosingAYear();
    void choosingAMonthKeepsTheYear();
    void reopensOnTodayAtClosingPlace();
    void cellsPlacedAndColoured();
    void controlsHaveAccessibleNames();
    void textsFitTheirControls_data();
    void textsFitTheirControls();
    void todayIsMarked_data();
    void todayIsMarked();
    void todayMarkFollowsTheTickAcrossMidnight_data();
    void todayMarkFollowsTheTickAcrossMidnight();
    void todayMarkShowsInLightAndDarkPalettes_data();
    void todayMarkShowsInLightAndDarkPalettes();

private:
    Form13 *openCalendar(const QDateTime &now);

    // Holds the desk files, so each test starts from an empty folder.
    QTemporaryDir m_dir;
    // Guarded pointer that becomes null if the main form is destroyed.
    QPointer<MDIForm1> m_main;
    // Optional, so init can build a new desk for each test and cleanup can drop it.
    std::optional<TestDesk> m_desk;
    // Created in init and deleted in cleanup; the tests move it with set and advanceMs.
    ManualClock *m_clock = nullptr;
};

void TestForm13::init()
{
    QVERIFY(m_dir.isValid());
    m_desk.emplace(m_dir.path());
    // Placement is stored in twips: 450 and 600 reappear as Twips::toPixels(450) and
    // Twips::toPixels(600) in reopensOnTodayAtClosingPlace.
    m_desk->state.CalendarPlacement.Top.setFloat(450);
    m_desk->state.CalendarPlacement.Left = 600;
    m_clock = new ManualClock(noonOn(2026, 12, 12));
    m_main = new MDIForm1(m_desk->state);
    m_main->show();
}

void TestForm13::cleanup()
{
    m_desk.reset();
    delete m_clock;
}

// The clock must be set before opening, because the window opens on the clock's date.
Form13 *TestForm13::openCalendar(const QDateTime &now)
{
    m_clock->set(now);
    m_main->OpenChildWindow(int(ChildWindowKind::Calendar));
    // Null when no calendar is open or the child is of another type; each caller checks with
    // QVERIFY(form).
    return qobject_cast<Form13 *>(m_main->childWindow(ChildWindowKind::Calendar));
}

void TestForm13::opensOnToday_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("firstYear");
    QTest::addColumn<QString>("lastYear");
    QTest::addColumn<QString>("month");
    QTest::addColumn<int>("firstCell");
    QTest::addColumn<int>("length");

    // 12 December 2026 opens a year list of 1976 to 2076, 50 years on each side. December 1 falls
    // in cell 2, the Tuesday column of a Monday-first grid.
    QTest::newRow("12 December 2026") << noonOn(2026, 12, 12) << "1976"
                                      << "2076"
                                      << "December" << 2 << 31;
    // Selecting the month that is already the list's first entry still fills the grid.
    QTest::newRow("January, the list's first entry") << noonOn(2027, 1, 20) << "1977"
                                                     << "2077"
                                                     << "January" << 5 << 31;
    QTest::newRow("February of a leap year") << noonOn(1996, 2, 29) << "1946"
                                             << "2046"
                                             << "February" << 4 << 29;
}

void TestForm13::opensOnToday()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, firstYear);
    QFETCH(QString, lastYear);
    QFETCH(QString, month);
    QFETCH(int, firstCell);
    QFETCH(int, length);

    Form13 *form = openCalendar(now);
    QVERIFY(form);
    QVERIFY(m_desk->state.CalendarOpen);
    QVERIFY(!BusyPointer::isBusy());
    // 101 entries with the current year at index 50.
    QCOMPARE(form->Combo1->count(), 101);
    QCOMPARE(form->Combo1->itemText(0), firstYear);
    QCOMPARE(form->Combo1->itemText(100), lastYear);
    QCOMPARE(form->Combo1->currentIndex(), 50);
    QCOMPARE(form->Combo1->currentText(), QString::number(now.date().year()));
    QCOMPARE(form->shownYear(), now.date().year());
    QCOMPARE(form->Combo2->currentText(), month);
    QCOMPARE(form->firstWeekday(), firstCell);
    QCOMPARE(captions(form), expectedCaptions(firstCell, length));
}

void TestForm13::choosingAYear_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("shownYear");
    QTest::addColumn<QString>("firstYear");
    QTest::addColumn<QString>("lastYear");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("rebuilt");

    // Choosing 1948 from a list running from 1948 to 2048 rebuilds the list centred on 1948, from
    // 1898 to 1998.
    QTest::newRow("1948 from 1948..2048 re-centres")
        << noonOn(1998, 6, 15) << "1948" << 1948 << "1898"
        << "1998"
        << "1948" << true;
    QTest::newRow("the shown year changes nothing")
        << noonOn(1998, 6, 15) << "1998" << 1998 << "1948"
        << "2048"
        << "1998" << false;
    // A year opened on 30 has a list starting at -20, so years 0 and -20 can be reached. Year 0 is
    // shown, but -20 is refused, and the selection goes back to "30" without a rebuild.
    QTest::newRow("year 0 shows its month") << noonOn(30, 1, 2) << "0" << 0 << "-50"
                                            << "50"
                                            << "0" << true;
    QTest::newRow("a year below 0 is ignored, the list back on the grid's year")
        << noonOn(30, 1, 2) << "-20" << 30 << "-20"
        << "80"
        << "30" << false;
    // Centring on 32740 would run to 32790, so the list stops at 32767. Choosing 32767 gives 32717
    // to 32767, only 51 entries.
    QTest::newRow("near the top the list ends at 32767")
        << noonOn(32700, 3, 1) << "32740" << 32740 << "32690"
        << "32767"
        << "32740" << true;
    QTest::newRow("the top year stays selected")
        << noonOn(32740, 3, 1) << "32767" << 32767 << "32717"
        << "32767"
        << "32767" << true;
}

void TestForm13::choosingAYear()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, choice);
    QFETCH(int, shownYear);
    QFETCH(QString, firstYear);
    QFETCH(QString, lastYear);
    QFETCH(QString, selected);
    QFETCH(bool, rebuilt);

    Form13 *form = openCalendar(now);
    QVERIFY(form);
    const QString month = form->Combo2->currentText();
    const QStringList before = captions(form);
    // A rebuild removes the list's rows, so an empty spy means the entries were kept.
    QSignalSpy resets(form->Combo1->model(), &QAbstractItemModel::rowsRemoved);

    choose(form->Combo1, choice);

    QCOMPARE(form->shownYear(), shownYear);
    QCOMPARE(form->Combo1->itemText(0), firstYear);
    QCOMPARE(form->Combo1->itemText(form->Combo1->count() - 1), lastYear);
    QCOMPARE(form->Combo1->currentText(), selected);
    QCOMPARE(resets.isEmpty(), !rebuilt);
    QCOMPARE(form->Combo2->currentText(), month);
    // The month stays at today's month; only the year changes the captions.
    QCOMPARE(captions(form), monthCaptions(shownYear, now.date().month()));
    if (!rebuilt)
        QCOMPARE(captions(form), before);
}

// February 2000 is a leap month starting in cell 2, so it has 29 captions from there; March 2000
// starts in cell 3.
void TestForm13::choosingAMonthKeepsTheYear()
{
    Form13 *form = openCalendar(noonOn(2026, 12, 12));
    QVERIFY(form);
    choose(form->Combo1, QStringLiteral("2000"));
    QCOMPARE(form->Combo2->currentText(), QStringLiteral("December"));
    QSignalSpy resets(form->Combo1->model(), &QAbstractItemModel::rowsRemoved);

    choose(form->Combo2, QStringLiteral("February"));
    QCOMPARE(form->shownYear(), 2000);
    QCOMPARE(form->Combo1->currentText(), QStringLiteral("2000"));
    QVERIFY(resets.isEmpty());
    QCOMPARE(captions(form), expectedCaptions(2, 29));

    // The keyboard steps through the lists as the mouse chooses.
    QTest::keyClick(form->Combo2, Qt::Key_Down);
    QCOMPARE(form->Combo2->currentText(), QStringLiteral("March"));
    QCOMPARE(captions(form), expectedCaptions(3, 31));
    // Stepping the year list down to 2001 recentres it, so its first entry becomes 1951.
    QTest::keyClick(form->Combo1, Qt::Key_Down);
    QCOMPARE(form->shownYear(), 2001);
    QCOMPARE(form->Combo1->itemText(0), QStringLiteral("1951"));
    QCOMPARE(captions(form), monthCaptions(2001, 3));
}

void TestForm13::reopensOnTodayAtClosingPlace()
{
    Form13 *form = openCalendar(noonOn(2026, 12, 12));
    QVERIFY(form);
    // The designed size, wider where the font needs more room for a month's name.
    const QSize loadSize = form->size();
    // The width may grow with the font, but the height must be exactly 3600 twips, and the
    // position comes from init's placement.
    QVERIFY(loadSize.width() >= Twips::toPixels(4260));
    QCOMPARE(loadSize.height(), Twips::toPixels(3600));
    QCOMPARE(form->pos(), QPoint(Twips::toPixels(600), Twips::toPixels(450)));

    choose(form->Combo1, QStringLiteral("1998"));
    choose(form->Combo2, QStringLiteral("March"));
    // Moves the window to 90, 30 pixels and enlarges it by 60 by 45 pixels before closing.
    form->setGeometry(QRect(QPoint(90, 30), loadSize + QSize(60, 45)));
    form->close();
    // Polls until the main form no longer reports a calendar child.
    QTRY_VERIFY(!m_main->childWindow(ChildWindowKind::Calendar));
    QVERIFY(!m_desk->state.CalendarOpen);
    // The position is saved in twips: 90 and 30 pixels come back as 1350 and 450, at 15 twips to a
    // pixel.
    QCOMPARE(m_desk->state.CalendarPlacement.Left, qint16(1350));
    QCOMPARE(m_desk->state.CalendarPlacement.Top.toFloat(), 450.0f);

    // Reopening keeps the saved position but not the enlarged size. It shows the clock's January
    // 2027, starting in cell 5, not the March 1998 left at closing.
    form = openCalendar(noonOn(2027, 1, 3));
    QVERIFY(form);
    QCOMPARE(form->pos(), QPoint(90, 30));
    QCOMPARE(form->size(), loadSize);
    QCOMPARE(form->Combo1->currentText(), QStringLiteral("2027"));
    QCOMPARE(form->Combo2->currentText(), QStringLiteral("January"));
    QCOMPARE(captions(form), expectedCaptions(5, 31));
}

void TestForm13::cellsPlacedAndColoured()
{
    Form13 *form = openCalendar(noonOn(1998, 2, 1));
    QVERIFY(form);
    QWidget *client = form->widget();
    // The hidden label's text colour serves as the plain reference colour for the other cells.
    const QColor plain = form->Label10[0]->palette().color(QPalette::WindowText);
    QVERIFY(form->Label10[0]->isHidden());
    QCOMPARE(form->Label10[0]->pos(), QPoint(Twips::toPixels(4200), Twips::toPixels(120)));
    for (int k = 1; k <= MonthGrid::CellCount; ++k) {
        const QLabel *cell = form->Label10[k];
        // Row r counts from 0 and column c from 1 to 7. Cell 8 gives r 1 and c 1, so it sits at
        // 120 and 1320 twips in the window's client widget.
        const int r = (k - 1) / 7;
        const int c = k - 7 * r;
        const QPoint place(Twips::toPixels(120 + 600 * (c - 1)),
                           Twips::toPixels(600 + 360 * (r + 1)));
        QCOMPARE(cell->mapTo(client, QPoint()), place);
        QVERIFY(cell->isVisible());
        // Only column seven of the first five rows is red; cell 42 keeps the plain colour.
        const bool red = k == 7 || k == 14 || k == 21 || k == 28 || k == 35;
        QCOMPARE(cell->palette().color(QPalette::WindowText), red ? QColor(255, 0, 0) : plain);
    }
    const QStringList headings = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    // The last two headings sit at 3000 and 3600 twips, off the 600-twip step that the first five
    // follow.
    const QList<double> headingX = {120, 720, 1320, 1920, 2520, 3000, 3600};
    for (int i = 0; i < 7; ++i) {
        auto *heading = client->findChild<QLabel *>(QStringLiteral("Label%1").arg(i + 3));
        QVERIFY(heading);
        QCOMPARE(heading->text(), headings[i]);
        QCOMPARE(heading->pos(), QPoint(Twips::toPixels(headingX[i]), Twips::toPixels(600)));
    }

    // February 1998 starts on a Sunday: day 1 stands in red in cell 7.
    QCOMPARE(form->Label10[7]->text(), QStringLiteral("1"));
    // With 28 days starting in cell 7, the last day lands in cell 7 + 27 = 34.
    QCOMPARE(form->Label10[34]->text(), QStringLiteral("28"));

    const QStringList before = captions(form);
    // Double-clicking a day leaves the captions and both lists unchanged.
    QTest::mouseDClick(form->Label10[7], Qt::LeftButton);
    QCOMPARE(captions(form), before);
    QCOMPARE(form->Combo1->currentText(), QStringLiteral("1998"));
    QCOMPARE(form->Combo2->currentText(), QStringLiteral("February"));
}

void TestForm13::controlsHaveAccessibleNames()
{
    Form13 *form = openCalendar(noonOn(2026, 12, 12));
    QVERIFY(form);
    const QList<QWidget *> controls = form->widget()->findChildren<QWidget *>();
    QVERIFY(controls.size() >= 56);
    for (QWidget *control : controls) {
        // The lists' pop-ups are children of the client widget but sit in windows of their own, so
        // they are skipped.
        if (control->window() != form->window())
            continue; // the lists' pop-ups
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible);
        QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
    }
    const auto name = [](QObject *object) {
        return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
    };
    for (QComboBox *list : {form->Combo1, form->Combo2}) {
        // Each list must have exactly one accessible label relation, and that label's name carries
        // the colon.
        const auto labels =
            QAccessible::queryAccessibleInterface(list)->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->text(QAccessible::Name),
                 list == form->Combo1 ? QStringLiteral("Year:") : QStringLiteral("Month:"));
    }
    // The list's own name has no colon, unlike its label.
    QCOMPARE(form->Combo1->accessibleName(), QStringLiteral("Year"));
    QCOMPARE(name(form->Grid), QStringLiteral("December 2026"));
    // December 2026 runs from cell 2 to cell 32.
    QCOMPARE(name(form->Label10[2]), QStringLiteral("1"));
    QCOMPARE(name(form->Label10[32]), QStringLiteral("31"));

    choose(form->Combo1, QStringLiteral("1998"));
    choose(form->Combo2, QStringLiteral("February"));
    QCOMPARE(name(form->Grid), QStringLiteral("February 1998"));
    QCOMPARE(name(form->Label10[7]), QStringLiteral("1"));
    // February 1998 starts in cell 7, so cell 2 is blank and is named "Blank".
    QCOMPARE(name(form->Label10[2]), QStringLiteral("Blank"));
}

// Every text shows whole in the toolkit's own font: the lists with their widest entries, the
// headings, and day cells with one and two digits.
void TestForm13::textsFitTheirControls_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QDateTime>("now");
    // In December 2026, cells 2 and 32 hold "1" and "31", covering one and two digits.
    for (const char *control :
         {"Label1", "Combo1", "Label2", "Combo2", "Label3", "Label4", "Label5", "Label6", "Label7",
          "Label8", "Label9", "Label10_2", "Label10_32"})
        QTest::addRow("%s", control) << control << noonOn(2026, 12, 12);
    // The year list holds what the window opens on; any year can be reached from there.
    QTest::addRow("Combo1, years of five digits") << "Combo1" << noonOn(10000, 1, 1);
    QTest::addRow("Combo1, the top years") << "Combo1" << noonOn(32740, 3, 1);
    // Opening on year 30 fills the list with years from -20, so the minus sign must fit too.
    QTest::addRow("Combo1, years below 0") << "Combo1" << noonOn(30, 1, 2);
}

void TestForm13::textsFitTheirControls()
{
    QFETCH(QString, control);
    QFETCH(QDateTime, now);
    Form13 *form = openCalendar(now);
    QVERIFY(form);
    auto *widget = form->widget()->findChild<QWidget *>(control);
    QVERIFY(widget);
    // TextRoom::fault returns an empty string when the text fits, otherwise a message that the
    // check prints.
    const QString fault = TextRoom::fault(widget, form->widget());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestForm13::todayIsMarked_data()
{
    QTest::addColumn<QDateTime>("now");
    // What the user then chooses, in order: "Year 2025", "Month November".
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<int>("cell");

    // 12 December 2026 is a Saturday in the second row.
    QTest::newRow("opens on today") << noonOn(2026, 12, 12) << QStringList() << 13;
    // 1 February 1998 is a Sunday in cell 7, and 1 October 2026 is a Thursday in cell 4. 31 March
    // 1998 falls in cell 37, since that month starts in cell 7.
    QTest::newRow("a Sunday in red") << noonOn(1998, 2, 1) << QStringList() << 7;
    QTest::newRow("the first day in the first row") << noonOn(2026, 10, 1) << QStringList() << 4;
    QTest::newRow("the last day in the sixth row") << noonOn(1998, 3, 31) << QStringList() << 37;
    QTest::newRow("another month of this year")
        << noonOn(2026, 12, 12) << QStringList{"Month November"} << 0;
    QTest::newRow("this month of another year")
        << noonOn(2026, 12, 12) << QStringList{"Year 2025"} << 0;
    // Coming back through other months and years to December 2026 brings the mark back to cell 13.
    QTest::newRow("back to today's month")
        << noonOn(2026, 12, 12)
        << QStringList{"Month November", "Year 2025", "Year 2026", "Month December"} << 13;
}

void TestForm13::todayIsMarked()
{
    QFETCH(QDateTime, now);
    QFETCH(QStringList, choices);
    QFETCH(int, cell);

    Form13 *form = openCalendar(now);
    QVERIFY(form);
    for (const QString &choice : choices) {
        const QStringList words = choice.split(QLatin1Char(' '));
        // The first word picks the list: "Year" picks Combo1, anything else picks Combo2.
        choose(words[0] == QLatin1String("Year") ? form->Combo1 : form->Combo2, words[1]);
    }

    // 0 is expected whenever the shown month is not today's month.
    QCOMPARE(markedCell(form), cell);
    if (cell) {
        // Drawn whole: no side of the frame lies beyond the grid.
        QVERIFY(form->Grid->rect().contains(form->Today->geometry()));
        QCOMPARE(form->Label10[cell]->text(), QString::number(now.date().day()));
        QCOMPARE(QAccessible::queryAccessibleInterface(form->Label10[cell])
                     ->text(QAccessible::Description),
                 QStringLiteral("today"));
    }
    // The other cells keep their weekday as description.
    QCOMPARE(form->Label10[cell == 1 ? 8 : 1]->accessibleDescription(), QStringLiteral("Monday"));
}

// Only the clock tick moves the mark: the window reads no clock of its own meanwhile, and the
// month it shows stays as the user left it.
void TestForm13::todayMarkFollowsTheTickAcrossMidnight_data()
{
    QTest::addColumn<QDateTime>("evening");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");

    // Within December, the mark moves from 12 December in cell 13 to 13 December in cell 14.
    QTest::newRow("within the month")
        << QDateTime(QDate(2026, 12, 12), QTime(23, 59, 59)) << 13 << 14;
    // In February 1998, starting in cell 7, the 6th sits in cell 12 and the 7th in cell 13.
    QTest::newRow("Saturday to Sunday in red")
        << QDateTime(QDate(1998, 2, 6), QTime(23, 59, 59)) << 12 << 13;
    // The next day is in January, while the grid keeps December, so the mark disappears.
    QTest::newRow("into the next month")
        << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)) << 32 << 0;
}

void TestForm13::todayMarkFollowsTheTickAcrossMidnight()
{
    QFETCH(QDateTime, evening);
    QFETCH(int, before);
    QFETCH(int, after);

    Form13 *form = openCalendar(evening);
    QVERIFY(form);
    // The first tick places the mark for the evening time.
    m_main->Timer1_Timer();
    QCOMPARE(markedCell(form), before);
    const QStringList shown = captions(form);

    // Moving the clock past midnight and letting events run for 20 ms must not move the mark
    // before the next tick.
    m_clock->advanceMs(1000);
    QTest::qWait(20);
    QCOMPARE(markedCell(form), before);

    m_main->Timer1_Timer();
    QCOMPARE(markedCell(form), after);
    QCOMPARE(captions(form), shown);
    // MonthNames is indexed by month number, so the month list still shows the evening's month.
    QCOMPARE(form->Combo2->currentText(), MonthNames[evening.date().month()]);
    QCOMPARE(form->shownYear(), evening.date().year());
}

// The frame stands out from the window's background whether the palette is light or dark.
void TestForm13::todayMarkShowsInLightAndDarkPalettes_data()
{
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("highlight");

    QTest::newRow("light") << QColor(239, 239, 239) << QColor(Qt::black) << QColor(48, 140, 198);
    QTest::newRow("dark") << QColor(42, 42, 42) << QColor(Qt::white) << QColor(42, 130, 218);
}

void TestForm13::todayMarkShowsInLightAndDarkPalettes()
{
    QFETCH(QColor, window);
    QFETCH(QColor, text);
    QFETCH(QColor, highlight);

    // QPalette's two-colour constructor takes the window text colour first, then the window
    // colour.
    QPalette palette(text, window);
    palette.setColor(QPalette::Highlight, highlight);
    m_main->setPalette(palette);
    Form13 *form = openCalendar(noonOn(2026, 12, 12));
    QVERIFY(form);
    // Renders the grid to an image so that pixels around the frame can be read.
    const QImage grid = form->Grid->grab().toImage();

    const QRect frame = form->Today->geometry();
    QVERIFY(frame.isValid());
    // Across the frame's left side at half its height: background, frame, background.
    const int y = frame.center().y();
    // The sum of the channel differences. For the light palette, highlight against the window
    // gives 191 + 99 + 41 = 331, well above 120.
    const auto distance = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    };
    // Two pixels left of the frame show the background, one pixel inside shows the line and four
    // pixels inside show the background again, which bounds the line's thickness.
    QCOMPARE(grid.pixelColor(frame.left() - 2, y), window);
    QVERIFY(distance(grid.pixelColor(frame.left() + 1, y), window) > 120);
    QCOMPARE(grid.pixelColor(frame.left() + 4, y), window);
}

// Creates the application object and runs each slot; the moc include is needed because the class
// is declared in this file.
QTEST_MAIN(TestForm13)
#include "tst_form13.moc"
