#include "notes/notestextbox.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

namespace {
using Sci = QsciScintillaBase;

QByteArray words(qsizetype size)
{
    QByteArray text;
    while (text.size() < size)
        text += "lorem ipsum \xC3\xA4rger dolor ";
    text.truncate(size);
    return text;
}

long lineCount(const NotesTextBox &box)
{
    return box.SendScintilla(Sci::SCI_GETLINECOUNT);
}

qsizetype longestLine(const NotesTextBox &box)
{
    qsizetype longest = 0;
    for (long line = 0; line < lineCount(box); ++line)
        longest = std::max(longest, qsizetype(box.SendScintilla(Sci::SCI_GETLINEENDPOSITION,
                                                                static_cast<unsigned long>(line)) -
                                              box.SendScintilla(Sci::SCI_POSITIONFROMLINE,
                                                                static_cast<unsigned long>(line))));
    return longest;
}

void caretTo(NotesTextBox &box, qsizetype position)
{
    box.SendScintilla(Sci::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(position));
}

void select(NotesTextBox &box, qsizetype from, qsizetype to)
{
    box.SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(from), long(to));
}

// The first break after `from`, shown.
qsizetype breakAfter(const NotesTextBox &box, qsizetype from)
{
    const std::vector<qsizetype> &breaks = box.breaks().positions();
    const auto found = std::upper_bound(breaks.begin(), breaks.end(), from);
    return found == breaks.end() ? -1 : *found;
}
} // namespace

class TestLongLines : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void textStaysWhole_data();
    void textStaysWhole();
    void editsAcrossPiecesUndoAndRedo();
    void typingPastTheLongestLineBreaksIt();
    void clipboardGetsTheTextItself();
    void lineCommandsAreNone_data();
    void lineCommandsAreNone();
    void readerReadsAcrossBreaks();

private:
    NotesTextBox *m_box = nullptr;
};

void TestLongLines::init()
{
    m_box = new NotesTextBox;
    m_box->resize(600, 400);
    m_box->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_box));
}

void TestLongLines::cleanup()
{
    delete m_box;
    m_box = nullptr;
}

void TestLongLines::textStaysWhole_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("one line") << words(100'000);
    QTest::newRow("one line of megabytes, put in on a worker") << words(3 * 1024 * 1024);
    QTest::newRow("among short lines")
        << QByteArray("first\r\n") + words(40'000) + "\nmiddle\r" + words(30'000) + "\r\nlast";
    QTest::newRow("outside the basic plane")
        << QByteArray(20'000, 'x') + "\xF0\x9F\x98\x80" + QByteArray(20'000, 'y');
}

// Saving, the data file and the clipboard read copies; assistive technology reads characters.
void TestLongLines::textStaysWhole()
{
    QFETCH(QByteArray, text);
    m_box->setText(text);
    m_box->finishReplacing();

    QVERIFY(!m_box->breaks().isEmpty());
    QCOMPARE(lineCount(*m_box), text.count('\n') + text.count('\r') - text.count("\r\n") + 1 +
                                    m_box->breaks().count());
    QVERIFY(longestLine(*m_box) <= SoftBreaks::LongestLine);
    QCOMPARE(m_box->storedLength(), text.size());
    QCOMPARE(m_box->utf8(), text);
    QByteArray copy;
    QCOMPARE(m_box->view(copy), QByteArrayView(text));
    QByteArray into("former text");
    m_box->copyTo(into);
    QCOMPARE(into, text);

    const QString characters = QString::fromUtf8(text);
    QCOMPARE(m_box->text(), characters);
    QCOMPARE(m_box->characterCount(), characters.size());
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(m_box);
    QVERIFY(accessible && accessible->textInterface());
    QCOMPARE(accessible->textInterface()->characterCount(), characters.size());
    const int step = int(characters.size() / 37);
    for (int offset = 0; offset + step <= characters.size(); offset += step) {
        const qsizetype position = m_box->positionAt(offset);
        QCOMPARE(m_box->offsetAt(position), offset);
        QCOMPARE(m_box->textBetween(position, m_box->positionAt(offset + step)),
                 characters.mid(offset, step));
        QCOMPARE(accessible->textInterface()->text(offset, offset + step),
                 characters.mid(offset, step));
    }
}

// Each edit is checked against the same edit of the text itself; undo then takes the box
// back through each text to the first, with its pieces as they were, and redo forwards.
void TestLongLines::editsAcrossPiecesUndoAndRedo()
{
    const QByteArray original = words(60'000);
    m_box->setText(original);
    m_box->finishReplacing();
    const long piecesAtFirst = lineCount(*m_box);
    const SoftBreaks &breaks = m_box->breaks();
    QList<QByteArray> texts = {original};
    QByteArray text = original;
    const auto check = [&](const char *what) {
        texts << text;
        QVERIFY2(m_box->utf8() == text, what);
    };

    // A selection across a break, deleted.
    qsizetype at = breakAfter(*m_box, 10'000);
    select(*m_box, at - 5, at + 6);
    QTest::keyClick(m_box, Qt::Key_Delete);
    text.remove(breaks.toStored(at - 5), 10);
    check("a deletion across a break");

    // Backspace at the start of a piece takes the character before the break; Delete at the
    // end of one, the character after it.
    at = breakAfter(*m_box, 20'000);
    const qsizetype before = breaks.toStored(at);
    caretTo(*m_box, at + 1);
    QTest::keyClick(m_box, Qt::Key_Backspace);
    text.remove(before - 1, 1);
    check("backspace at the start of a piece");
    at = breakAfter(*m_box, 30'000);
    const qsizetype after = breaks.toStored(at);
    caretTo(*m_box, at);
    QTest::keyClick(m_box, Qt::Key_Delete);
    text.remove(after, 1);
    check("delete at the end of a piece");

    // Typing, and a paste of long lines, which go in in pieces, their line end made CR LF as
    // in any paste.
    caretTo(*m_box, breakAfter(*m_box, 40'000) + 1);
    const qsizetype typedAt = breaks.toStored(m_box->SendScintilla(Sci::SCI_GETCURRENTPOS));
    QTest::keyClicks(m_box, QStringLiteral("new"));
    text.insert(typedAt, "new");
    check("typing");
    const QByteArray pasted = QByteArray(50'000, 'p') + '\n' + QByteArray(30'000, 'q');
    QApplication::clipboard()->setText(QString::fromLatin1(pasted));
    // Over a selection across a break.
    at = breakAfter(*m_box, 2000);
    select(*m_box, at - 10, at + 11);
    const qsizetype pastedAt = breaks.toStored(at - 10);
    m_box->SendScintilla(Sci::SCI_PASTE);
    text.replace(pastedAt, 20, QByteArray(pasted).replace("\n", "\r\n"));
    check("a paste of a long line");
    QVERIFY(longestLine(*m_box) <= SoftBreaks::LongestLine);
    QCoreApplication::processEvents();
    QCOMPARE(m_box->utf8(), text);

    // Undo: each step takes the box back one text; the deletions bring back their breaks.
    texts.removeLast();
    while (m_box->SendScintilla(Sci::SCI_CANUNDO)) {
        m_box->SendScintilla(Sci::SCI_UNDO);
        QVERIFY(!texts.isEmpty());
        QCOMPARE(m_box->utf8(), texts.takeLast());
    }
    QVERIFY(texts.isEmpty());
    QCOMPARE(m_box->utf8(), original);
    QCOMPARE(lineCount(*m_box), piecesAtFirst);
    while (m_box->SendScintilla(Sci::SCI_CANREDO))
        m_box->SendScintilla(Sci::SCI_REDO);
    QCOMPARE(m_box->utf8(), text);
    QVERIFY(longestLine(*m_box) <= SoftBreaks::LongestLine);
}

// The line grows past the longest a line stays whole, key by key: once the event loop comes
// round it is shown in pieces, in a step of its own that undo takes first.
void TestLongLines::typingPastTheLongestLineBreaksIt()
{
    const QByteArray original = words(SoftBreaks::LongestLine - 2);
    m_box->setText(original);
    m_box->finishReplacing();
    QVERIFY(m_box->breaks().isEmpty());
    caretTo(*m_box, m_box->length());
    QTest::keyClicks(m_box, QStringLiteral("abcd"));
    QCoreApplication::processEvents();
    QVERIFY(!m_box->breaks().isEmpty());
    QVERIFY(longestLine(*m_box) <= SoftBreaks::LongestLine);
    QCOMPARE(m_box->utf8(), original + "abcd");
    m_box->SendScintilla(Sci::SCI_UNDO);
    QVERIFY(m_box->breaks().isEmpty());
    QCOMPARE(m_box->utf8(), original + "abcd");
    m_box->SendScintilla(Sci::SCI_UNDO);
    QCOMPARE(m_box->utf8(), original);
}

void TestLongLines::clipboardGetsTheTextItself()
{

    const QByteArray text = words(50'000);
    m_box->setText(text);
    m_box->finishReplacing();
    const qsizetype at = breakAfter(*m_box, 5000);
    const qsizetype until = breakAfter(*m_box, at) + 3;
    const QByteArray expected =
        text.sliced(m_box->breaks().toStored(at - 3),
                    m_box->breaks().toStored(until) - m_box->breaks().toStored(at - 3));
    select(*m_box, at - 3, until);
    m_box->SendScintilla(Sci::SCI_COPY);
    QCOMPARE(QApplication::clipboard()->text().toUtf8(), expected);

    // Cut and paste back where it was: the text is as before.
    m_box->SendScintilla(Sci::SCI_CUT);
    QCOMPARE(m_box->storedLength(), text.size() - expected.size());
    m_box->SendScintilla(Sci::SCI_PASTE);
    QCOMPARE(m_box->utf8(), text);
}

void TestLongLines::lineCommandsAreNone_data()
{
    QTest::addColumn<QKeyCombination>("keys");
    QTest::newRow("small letters") << (Qt::CTRL | Qt::Key_U);
    QTest::newRow("capital letters") << (Qt::CTRL | Qt::SHIFT | Qt::Key_U);
    QTest::newRow("lines swapped") << (Qt::CTRL | Qt::Key_T);
    QTest::newRow("line copied") << (Qt::CTRL | Qt::SHIFT | Qt::Key_T);
    QTest::newRow("line cut") << (Qt::CTRL | Qt::Key_L);
    QTest::newRow("line deleted") << (Qt::CTRL | Qt::SHIFT | Qt::Key_L);
    QTest::newRow("selection doubled") << (Qt::CTRL | Qt::Key_D);
}

// The component's commands on lines and letter case would take a break for a line end of
// the text; the box has none of them.
void TestLongLines::lineCommandsAreNone()
{
    QFETCH(QKeyCombination, keys);
    const QByteArray text = words(20'000);
    m_box->setText(text);
    m_box->finishReplacing();
    QApplication::clipboard()->setText(QStringLiteral("before"));
    const qsizetype at = breakAfter(*m_box, 5000);
    select(*m_box, at - 4, at + 5);
    QTest::keyClick(m_box, keys.key(), keys.keyboardModifiers());
    QCOMPARE(m_box->utf8(), text);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
}

// A screen reader asking for the character or the word at an offset gets it whole where a
// piece ends within it.
void TestLongLines::readerReadsAcrossBreaks()
{
    QByteArray text = QByteArray(30'000, 'x');
    const std::vector<qsizetype> places = SoftBreaks::placesIn(text);
    const qsizetype place = places[2];
    text.replace(place - 3, 8, ".abcdef.");
    QCOMPARE(SoftBreaks::placesIn(text), places);
    m_box->setText(text);
    m_box->finishReplacing();
    QVERIFY(m_box->breaks().isBreak(m_box->breaks().toDisplay(place)));

    QAccessibleTextInterface *reader =
        QAccessible::queryAccessibleInterface(m_box)->textInterface();
    int start = 0;
    int end = 0;
    // Offsets are characters of the text: all ASCII here, so the bytes.
    // "c" is the first character of its piece.
    QCOMPARE(reader->textAtOffset(int(place), QAccessible::CharBoundary, &start, &end),
             QStringLiteral("c"));
    QCOMPARE(std::pair(start, end), std::pair(int(place), int(place) + 1));
    for (const int offset : {int(place) - 2, int(place), int(place) + 3}) {
        QCOMPARE(reader->textAtOffset(offset, QAccessible::WordBoundary, &start, &end),
                 QStringLiteral("abcdef"));
        QCOMPARE(std::pair(start, end), std::pair(int(place) - 2, int(place) + 4));
    }
    QCOMPARE(reader->textAfterOffset(int(place) - 1, QAccessible::CharBoundary, &start, &end),
             QStringLiteral("c"));
    QCOMPARE(reader->textBeforeOffset(int(place), QAccessible::CharBoundary, &start, &end),
             QStringLiteral("b"));
}

QTEST_MAIN(TestLongLines)
#include "tst_longlines.moc"
