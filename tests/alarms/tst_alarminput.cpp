/*
 * Checks the AlarmInput validators row by row: which time and date strings are accepted, and which
 * Fault checkDated reports at a fixed moment. The time rows also go through checkWeekly, so a time
 * text that isTimeText accepts must give no fault there, and any other text must give Fault::Time.
 * The date rows check isDateText alone, including real calendar limits such as leap days and month
 * lengths.
 */
#include "alarms/alarminput.h"

#include <QTest>

using Fault = AlarmInput::Fault;
using OptionalFault = std::optional<Fault>;
// Registering std::optional<Fault> lets addColumn and QFETCH store it in the row table, where an
// empty optional means no fault.
Q_DECLARE_METATYPE(OptionalFault)

class TestAlarmInput : public QObject {
    Q_OBJECT

private slots:
    void timeText_data();
    void timeText();
    void dateText_data();
    void dateText();
    void datedAlarm_data();
    void datedAlarm();
};

void TestAlarmInput::timeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // Accepted times have exactly two ASCII digits per field in HH:mm:ss, hours 00 to 23 and
    // minutes and seconds 00 to 59, with nothing before or after.
    QTest::newRow("midnight") << "00:00:00" << true;
    QTest::newRow("last second of the day") << "23:59:59" << true;
    QTest::newRow("hour 24") << "24:00:00" << false;
    QTest::newRow("minute 60") << "12:60:00" << false;
    QTest::newRow("second 60") << "12:00:60" << false;
    QTest::newRow("hour without its leading zero") << "8:00:00" << false;
    QTest::newRow("no seconds") << "08:00" << false;
    QTest::newRow("a line break after it") << "08:00:00\n" << false;
    QTest::newRow("a blank before it") << " 08:00:00" << false;
    QTest::newRow("twelve-hour clock") << "08:00:00 PM" << false;
    QTest::newRow("digits of another script") << QString::fromUtf8("٠٨:٠٠:٠٠") << false;
    QTest::newRow("signs among the digits") << "+8:-0:00" << false;
    QTest::newRow("a letter among the digits") << "12:3x:00" << false;
    QTest::newRow("fields in another form") << "123:4:56" << false;
    // The word an empty alarm slot holds as its time must never pass as a time.
    QTest::newRow("the word the slot keeps when empty") << "Undefined" << false;
    QTest::newRow("empty") << "" << false;
}

void TestAlarmInput::timeText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(AlarmInput::isTimeText(text), valid);
    // checkWeekly looks only at the time, so its fault follows isTimeText on every row.
    QCOMPARE(AlarmInput::checkWeekly(text), valid ? OptionalFault() : OptionalFault(Fault::Time));
}

void TestAlarmInput::dateText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("Christmas Eve") << "12-24-2026" << true;
    QTest::newRow("leap day of a leap year") << "02-29-2000" << true;
    // 1900 divides by 100 but not by 400, so it has no 29 February; 2000 divides by 400 and has
    // one.
    QTest::newRow("leap day of a century that is no leap year") << "02-29-1900" << false;
    QTest::newRow("the 31st of April") << "04-31-2026" << false;
    QTest::newRow("month 13") << "13-01-2026" << false;
    QTest::newRow("day 0") << "01-00-2026" << false;
    QTest::newRow("year 0, which no calendar has") << "01-01-0000" << false;
    QTest::newRow("slashes") << "12/24/2026" << false;
    QTest::newRow("two-digit year") << "12-24-26" << false;
    QTest::newRow("year first") << "2026-12-24" << false;
    QTest::newRow("a line break after it") << "12-24-2026\n" << false;
}

void TestAlarmInput::dateText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(AlarmInput::isDateText(text), valid);
}

void TestAlarmInput::datedAlarm_data()
{
    // Checked at 09:00:00.300 on 24 December 1998.
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");
    QTest::addColumn<OptionalFault>("fault");
    QTest::newRow("the next second") << "09:00:01"
                                     << "12-24-1998" << OptionalFault();
    QTest::newRow("tomorrow, earlier in the day") << "08:00:00"
                                                  << "12-25-1998" << OptionalFault();
    // 09:00:00 is 300 ms before the checked moment, so the alarm for the clock's current second
    // counts as passed; 09:00:01 is the earliest time accepted that day.
    QTest::newRow("this second, already shown") << "09:00:00"
                                                << "12-24-1998" << OptionalFault(Fault::Passed);
    QTest::newRow("yesterday, later in the day") << "10:00:00"
                                                 << "12-23-1998" << OptionalFault(Fault::Passed);
    // With both texts bad the time is reported, so the time is checked before the date.
    QTest::newRow("time before date") << "9:00"
                                      << "24-12-1998" << OptionalFault(Fault::Time);
    QTest::newRow("date") << "09:00:01"
                          << "24-12-1998" << OptionalFault(Fault::Date);
}

void TestAlarmInput::datedAlarm()
{
    QFETCH(QString, time);
    QFETCH(QString, date);
    QFETCH(OptionalFault, fault);
    const QDateTime now(QDate(1998, 12, 24), QTime(9, 0, 0, 300));
    QCOMPARE(AlarmInput::checkDated(time, date, now), fault);
}

QTEST_GUILESS_MAIN(TestAlarmInput)
#include "tst_alarminput.moc"
