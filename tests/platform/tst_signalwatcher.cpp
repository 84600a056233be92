/*
 * Checks that SignalWatcher turns SIGTERM, SIGHUP and SIGINT into its received signal, delivered
 * on the event loop rather than inside raise. A repeated signal is delivered again. It also checks
 * that takePending hands over a signal that came before the loop ran, after which no received
 * follows.
 */
#include "platform/signalwatcher.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>

class TestSignalWatcher : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void signalComesOnTheEventLoop_data();
    void signalComesOnTheEventLoop();
    void signalBeforeTheLoopIsTakenWithoutWaiting();
};

// raise() signals the calling thread alone, so blocking them here is enough.
void TestSignalWatcher::initTestCase()
{
    SignalWatcher::blockEndSignals();
}

void TestSignalWatcher::signalComesOnTheEventLoop_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
}

void TestSignalWatcher::signalComesOnTheEventLoop()
{
    QFETCH(int, signal);
    SignalWatcher watcher;
    QSignalSpy received(&watcher, &SignalWatcher::received);
    QCOMPARE(std::raise(signal), 0);
    // Nothing is delivered inside raise itself; the spy fills only when QTRY_COMPARE runs the
    // event loop.
    QVERIFY(received.isEmpty());
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received.at(0).at(0).toInt(), signal);
    // A signal delivered through received is no longer pending.
    QVERIFY(!watcher.takePending());

    // The next one comes as well: the suite decides what a second request means.
    QCOMPARE(std::raise(signal), 0);
    QTRY_COMPARE(received.size(), 2);
}

void TestSignalWatcher::signalBeforeTheLoopIsTakenWithoutWaiting()
{
    SignalWatcher watcher;
    QSignalSpy received(&watcher, &SignalWatcher::received);
    QVERIFY(!watcher.takePending());
    QCOMPARE(std::raise(SIGHUP), 0);
    QCOMPARE(watcher.takePending(), std::optional<int>(SIGHUP));
    QVERIFY(!watcher.takePending());
    QCoreApplication::processEvents();
    // A signal already taken with takePending is not delivered a second time through received.
    QVERIFY(received.isEmpty());
}

QTEST_GUILESS_MAIN(TestSignalWatcher)
#include "tst_signalwatcher.moc"
