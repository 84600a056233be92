#include "notes/softbreaks.h"

#include <QTest>

namespace {
// Words of 11 bytes: "abcdefghij " again and again.
QByteArray words(qsizetype size)
{
    QByteArray text;
    while (text.size() < size)
        text += "abcdefghij ";
    text.truncate(size);
    return text;
}

QByteArray repeated(const QByteArray &unit, qsizetype size)
{
    QByteArray text;
    while (text.size() + unit.size() <= size)
        text += unit;
    return text;
}

bool isContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}
} // namespace

class TestSoftBreaks : public QObject {
    Q_OBJECT

private slots:
    void placesKeepCharactersWhole_data();
    void placesKeepCharactersWhole();
    void placesFollowTheLinesShown();
    void positionsMapBothWays();
    void changesMoveTheBreaks();
};

void TestSoftBreaks::placesKeepCharactersWhole_data()
{
    QTest::addColumn<QByteArray>("text");
    // Where a break may go: 0 anywhere between characters, 1 only after a space.
    QTest::addColumn<bool>("afterSpace");
    QTest::newRow("words") << words(100'000) << true;
    QTest::newRow("no space") << QByteArray(100'000, 'x') << false;
    QTest::newRow("two-byte letters") << repeated("\xC3\xA4", 100'000) << false;
    QTest::newRow("letters outside the basic plane")
        << repeated("\xF0\x9F\x98\x80", 100'000) << false;
    // e with a combining acute accent, and a family emoji joined by zero-width joiners.
    QTest::newRow("combining marks") << repeated("e\xCC\x81", 100'000) << false;
    QTest::newRow("joined emoji")
        << repeated("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7",
                    100'000)
        << false;
    QTest::newRow("lines around a long one")
        << QByteArray("short\r\n") + words(50'000) + "\r\nshort\r" + words(40'000) + "\n"
        << true;
}

void TestSoftBreaks::placesKeepCharactersWhole()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, afterSpace);

    const std::vector<qsizetype> places = SoftBreaks::placesIn(text);
    QVERIFY(!places.empty());
    qsizetype pieceStart = 0;
    for (const qsizetype place : places) {
        QVERIFY(place > pieceStart && place < text.size());
        QVERIFY2(!isContinuation(text[place]), qPrintable(QString::number(place)));
        // No mark, joiner or line end either side.
        QVERIFY(text[place] != '\r' && text[place] != '\n' && text[place - 1] != '\r' &&
                text[place - 1] != '\n');
        QVERIFY(!text.sliced(place).startsWith("\xCC\x81"));
        QVERIFY(!text.first(place).endsWith("\xE2\x80\x8D"));
        QVERIFY(!text.sliced(place).startsWith("\xE2\x80\x8D"));
        if (afterSpace)
            QCOMPARE(text[place - 1], ' ');
        const qsizetype lineStart = text.lastIndexOf('\n', place) + 1;
        const qsizetype piece =
            place - std::max({pieceStart, lineStart, text.lastIndexOf('\r', place) + 1});
        QVERIFY2(piece >= SoftBreaks::PieceBytes && piece < SoftBreaks::PieceBytes + 300,
                 qPrintable(QString::number(piece)));
        pieceStart = place;
    }

    QByteArray shown = text;
    const std::vector<qsizetype> breaks = SoftBreaks::putIn(shown, places);
    QCOMPARE(shown.size(), text.size() + qsizetype(breaks.size()));
    for (qsizetype k = qsizetype(breaks.size()) - 1; k >= 0; --k) {
        QCOMPARE(shown[breaks[size_t(k)]], '\n');
        shown.remove(breaks[size_t(k)], 1);
    }
    QCOMPARE(shown, text);
}

void TestSoftBreaks::placesFollowTheLinesShown()
{
    // Lines up to the longest stay whole; the one beyond it is cut, its last piece never
    // shorter than half a piece.
    QVERIFY(SoftBreaks::placesIn(words(SoftBreaks::LongestLine)).empty());
    const QByteArray line = QByteArray(SoftBreaks::LongestLine + 1, 'x');
    const std::vector<qsizetype> places = SoftBreaks::placesIn(line);
    QCOMPARE(places.size(), size_t(3));
    QVERIFY(line.size() - places.back() >= SoftBreaks::PieceBytes / 2);

    // What comes before the text in its line counts towards the first piece.
    const QByteArray pasted(3 * SoftBreaks::PieceBytes, 'x');
    QVERIFY(SoftBreaks::placesIn(pasted).empty());
    const std::vector<qsizetype> after =
        SoftBreaks::placesIn(pasted, SoftBreaks::LongestLine - SoftBreaks::PieceBytes);
    QVERIFY(!after.empty());
    QCOMPARE(after.front(), qsizetype(1));
}

void TestSoftBreaks::positionsMapBothWays()
{
    SoftBreaks breaks;
    // Shown: "ab\ncd\n\nef": breaks at 2, 5 and 6 (two side by side after an edit).
    breaks.reset({2, 5, 6});
    const QList<qsizetype> stored = {0, 1, 2, 2, 3, 4, 4, 4, 5, 6};
    for (qsizetype display = 0; display < stored.size(); ++display)
        QCOMPARE(breaks.toStored(display), stored[display]);
    QCOMPARE(breaks.toDisplay(2), qsizetype(2));
    QCOMPARE(breaks.toDisplay(2, true), qsizetype(3));
    QCOMPARE(breaks.toDisplay(4), qsizetype(5));
    QCOMPARE(breaks.toDisplay(4, true), qsizetype(7));
    QCOMPARE(breaks.toDisplay(6), qsizetype(9));
    QVERIFY(breaks.isBreak(5) && !breaks.isBreak(4));
}

// Each change below counts as one in the undo history, as the box's component records it.
void TestSoftBreaks::changesMoveTheBreaks()
{
    using Origin = SoftBreaks::Origin;
    SoftBreaks breaks;
    breaks.reset({10, 20, 30});
    const auto positions = [&breaks] {
        return QList<qsizetype>(breaks.positions().begin(), breaks.positions().end());
    };

    // 1: typing before the first break moves all three.
    breaks.inserted(5, 2, Origin::User);
    QCOMPARE(positions(), (QList<qsizetype>{12, 22, 32}));
    // 2: a deletion across two breaks takes them.
    breaks.deleted(11, 15, Origin::User);
    QCOMPARE(positions(), (QList<qsizetype>{17}));
    // 3: a paste with a break of its own.
    breaks.inserted(0, 8, Origin::User, {4});
    QCOMPARE(positions(), (QList<qsizetype>{4, 25}));

    // Undo of 3 takes the paste; undo of 2 puts the text back with its breaks; undo of 1.
    breaks.deleted(0, 8, Origin::Undo);
    breaks.inserted(11, 15, Origin::Undo);
    QCOMPARE(positions(), (QList<qsizetype>{12, 22, 32}));
    breaks.deleted(5, 2, Origin::Undo);
    QCOMPARE(positions(), (QList<qsizetype>{10, 20, 30}));

    // Redo brings each back as it was.
    breaks.inserted(5, 2, Origin::Redo);
    breaks.deleted(11, 15, Origin::Redo);
    breaks.inserted(0, 8, Origin::Redo);
    QCOMPARE(positions(), (QList<qsizetype>{4, 25}));

    // A new change after undo drops what was left to redo: the text that comes back with a
    // later redo is another change's.
    breaks.deleted(0, 8, Origin::Undo);
    breaks.inserted(11, 15, Origin::Undo);
    breaks.inserted(0, 3, Origin::User);
    QCOMPARE(positions(), (QList<qsizetype>{15, 25, 35}));
    breaks.deleted(0, 3, Origin::Undo);
    breaks.inserted(0, 3, Origin::Redo);
    QCOMPARE(positions(), (QList<qsizetype>{15, 25, 35}));

    // A change that the history does not record is not counted: the undo of the deletion
    // after it finds the deletion's breaks.
    breaks.inserted(50, 1, Origin::Unrecorded, {0});
    QCOMPARE(positions(), (QList<qsizetype>{15, 25, 35, 50}));
    breaks.deleted(14, 12, Origin::User);
    QCOMPARE(positions(), (QList<qsizetype>{23, 38}));
    breaks.inserted(14, 12, Origin::Undo);
    QCOMPARE(positions(), (QList<qsizetype>{15, 25, 35, 50}));
}

QTEST_GUILESS_MAIN(TestSoftBreaks)
#include "tst_softbreaks.moc"
