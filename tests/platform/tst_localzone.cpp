/*
 * Checks that LocalZone, given a localtime path, reports wall time in the zone that path held when
 * it was first read. It moves to a changed zone only once a query lies RecheckMs or more from the
 * time it last read the file, whether later or earlier. The file is changed three ways: relinked,
 * replaced by rename, or rewritten in place. A TZ set in the environment wins over the file and is
 * left as it was. init requires the system zoneinfo data and clears TZ, and cleanup removes the
 * link and resets the C library's zone.
 */
#include "platform/localzone.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

namespace {
const QString ZoneInfo = QStringLiteral("/usr/share/zoneinfo/");
const QString Tokyo = ZoneInfo + QStringLiteral("Asia/Tokyo");
const QString NewYork = ZoneInfo + QStringLiteral("America/New_York");
// Noon in the middle of January, when neither zone keeps summer time: 21:00 in Tokyo, 07:00
// in New York.
const qint64 Noon = QDateTime(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch();

// How the Tokyo file becomes New York between the two reads; Relink also serves the clock-set-back
// row.
enum class Change { Relink, ReplaceFile, RewriteFile };
} // namespace

// Lets Change travel in a QTest data column and come out through QFETCH.
Q_DECLARE_METATYPE(Change)

class TestLocalZone : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newZoneShowsAtTheNextCheck_data();
    void newZoneShowsAtTheNextCheck();
    void zoneSetByTheEnvironmentStays();

private:
    QString zoneFile() const { return m_dir.filePath(QStringLiteral("localtime")); }

    QTemporaryDir m_dir;
};

void TestLocalZone::init()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFile::exists(Tokyo) && QFile::exists(NewYork), "the time-zone data is missing");
    // A TZ inherited from the environment would decide the zone instead of the file under test.
    qunsetenv("TZ");
}

void TestLocalZone::cleanup()
{
    QFile::remove(zoneFile());
    qunsetenv("TZ");
    // tzset after clearing TZ makes the C library drop the zone the case left behind before the
    // next case.
    tzset();
}

void TestLocalZone::newZoneShowsAtTheNextCheck_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<qint64>("checkAfterMs");
    QTest::newRow("link to another zone") << Change::Relink << LocalZone::RecheckMs;
    QTest::newRow("file replaced by another") << Change::ReplaceFile << LocalZone::RecheckMs;
    QTest::newRow("file rewritten in place") << Change::RewriteFile << LocalZone::RecheckMs;
    // A negative interval stands for the clock moving backwards; the recheck must come as far
    // before the first query as after it.
    QTest::newRow("clock set back") << Change::Relink << -LocalZone::RecheckMs;
}

void TestLocalZone::newZoneShowsAtTheNextCheck()
{
    QFETCH(Change, change);
    QFETCH(qint64, checkAfterMs);
    if (change == Change::Relink)
        QVERIFY(QFile::link(Tokyo, zoneFile()));
    else
        QVERIFY(QFile::copy(Tokyo, zoneFile()));

    LocalZone zone(zoneFile());
    // Noon UTC reads as 21:00 in Tokyo; this first query fixes the time the recheck is counted
    // from.
    QCOMPARE(zone.at(Noon).time(), QTime(21, 0));

    switch (change) {
    case Change::Relink:
        QVERIFY(QFile::remove(zoneFile()));
        QVERIFY(QFile::link(NewYork, zoneFile()));
        break;
    case Change::ReplaceFile: {
        const QString next = m_dir.filePath(QStringLiteral("next"));
        QVERIFY(QFile::copy(NewYork, next));
        QVERIFY(QFile::remove(zoneFile()));
        // The path now names a different file with the same name.
        QVERIFY(QFile::rename(next, zoneFile()));
        break;
    }
    case Change::RewriteFile: {
        QFile source(NewYork);
        QFile file(zoneFile());
        QVERIFY(source.open(QIODevice::ReadOnly));
        // The same file stays at the path, so only its contents differ.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.write(source.readAll()) > 0);
        break;
    }
    }

    // Until the next check the zone as first read still holds; from then on the new one.
    const qint64 beforeCheck = checkAfterMs > 0 ? checkAfterMs - 1 : checkAfterMs + 1;
    // Both queries are shifted by the same offset, so the expected time is 21:00 or 07:00 plus
    // that offset; RecheckMs - 1 still shows Tokyo.
    QCOMPARE(zone.at(Noon + beforeCheck).time(), QTime(21, 0).addMSecs(beforeCheck));
    QCOMPARE(zone.at(Noon + checkAfterMs).time(), QTime(7, 0).addMSecs(checkAfterMs));
}

void TestLocalZone::zoneSetByTheEnvironmentStays()
{
    QVERIFY(QFile::link(NewYork, zoneFile()));
    // The colon form of TZ names the Tokyo file, while the watched file links to New York.
    qputenv("TZ", Tokyo.toLocal8Bit().prepend(':'));
    {
        LocalZone zone(zoneFile());
        QCOMPARE(zone.at(Noon).time(), QTime(21, 0));
        // Even a full RecheckMs later the zone stays Tokyo, because TZ overrides the file.
        QCOMPARE(zone.at(Noon + LocalZone::RecheckMs).time(),
                 QTime(21, 0).addMSecs(LocalZone::RecheckMs));
    }
    // LocalZone's lifetime, which ended with the block, must leave TZ exactly as set.
    QCOMPARE(qgetenv("TZ"), Tokyo.toLocal8Bit().prepend(':'));
}

QTEST_GUILESS_MAIN(TestLocalZone)
#include "tst_localzone.moc"
