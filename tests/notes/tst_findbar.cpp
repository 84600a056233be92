/*
 * Exercises the notes window's find bar and the TextSearch behind it: stepping through matches,
 * the status each step leaves, single replacement and Replace All with undo, the bar's layout
 * under the text box, and its accessible names. Searches run in slices while the event loop goes
 * on, and answer through a callback that searchToTheEnd waits for. The slice tests place matches
 * across slice edges. Others put text on one long line that the box shows in pieces, and map
 * positions back to the stored text through breaks().toStored. init gives each test a fresh desk
 * and main window, and openNotes opens the notes window over a given text.
 */
#include "app/mdiform1.h"
#include "notes/findbar.h"
#include "notes/form2.h"
#include "notes/notestextbox.h"
#include "notes/textsearch.h"
#include "support/testdesk.h"
#include "ui/twips.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {
using Sci = QsciScintillaBase;

// The selection as "start-end" in characters, and the text it selects.
QString selection(NotesTextBox *box)
{
    // offsetAt turns editor positions into character offsets, so rows with letters beyond ASCII
    // still read in characters.
    const auto start = qsizetype(box->SendScintilla(Sci::SCI_GETSELECTIONSTART));
    const auto end = qsizetype(box->SendScintilla(Sci::SCI_GETSELECTIONEND));
    return QStringLiteral("%1-%2").arg(box->offsetAt(start)).arg(box->offsetAt(end));
}

void select(NotesTextBox *box, qsizetype start, qsizetype end)
{
    // SCI_SETSEL takes anchor then caret; equal values leave just a caret.
    box->SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(start), static_cast<long>(end));
}

// Runs a search to its end, the event loop going on meanwhile.
std::optional<TextSearch::Match> searchToTheEnd(TextSearch &search, const SearchRequest &request,
                                                TextSearch::Direction direction, qsizetype from)
{
    // Two layers: the outer stays empty until the callback runs, and the inner is the answer,
    // which may be no match.
    std::optional<std::optional<TextSearch::Match>> answer;
    search.find(request, direction, from,
                [&answer](const std::optional<TextSearch::Match> &match) { answer = match; });
    // answer is captured by reference, so the function must not return before the callback has
    // run. Each turn handles events for up to 50 ms.
    while (!answer)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return *answer;
}

// The statuses the bar shows after a search wraps round the end or the start.
const QString PassedTheEnd =
    QStringLiteral("Passed the end of the notes, continued from the start");
const QString PassedTheStart =
    QStringLiteral("Passed the start of the notes, continued from the end");
} // namespace

class TestFindBar : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void findsAndSaysWhereItWent_data();
    void findsAndSaysWhereItWent();
    void keysFromAnywhereInTheWindow();
    void viewShortcutsStayTheMainWindows();
    void replaceTakesOnlyAMatch();
    void replaceAllIsOneUndoStep_data();
    void replaceAllIsOneUndoStep();
    void textBoxLeavesTheBarRoom();
    void slicesMissNoMatch_data();
    void slicesMissNoMatch();
    void replaceAllJudgesWholeWordsAfterEachReplacement();
    void searchReadsPiecesAsOneLine_data();
    void searchReadsPiecesAsOneLine();
    void replaceAllOverPieces();
    void wholeWordAtTheEndOfASliceInPieces();
    void longSearchLetsTheEventLoopRun();
    void controlsAreNamed();

private:
    Form2 *openNotes(const QString &text);

    QTemporaryDir m_dir;
    std::optional<TestDesk> m_desk;
    // A QPointer becomes null if the window is destroyed, instead of pointing at freed memory.
    QPointer<MDIForm1> m_main;
};

void TestFindBar::init()
{
    QVERIFY(m_dir.isValid());
    m_desk.emplace(m_dir.path());
    m_main = new MDIForm1(m_desk->state);
    m_main->show();
}

void TestFindBar::cleanup()
{
    m_desk.reset();
}

Form2 *TestFindBar::openNotes(const QString &text)
{
    m_main->OpenChildWindow(int(ChildWindowKind::Notes));
    auto *form = qobject_cast<Form2 *>(m_main->childWindow(ChildWindowKind::Notes));
    // Every caller checks for nullptr with QVERIFY.
    if (!form)
        return nullptr;
    form->setText(text.toUtf8());
    // In these tests, finishReplacing follows every setText before any search.
    form->Text1->finishReplacing();
    // Access keys work in the active window only.
    QApplication::setActiveWindow(m_main);
    // The text box takes the keys the tests press.
    form->Text1->setFocus();
    return form;
}

// Each step is a key: "F3" next, "S-F3" previous; what is then selected (characters) and what
// the status line says.
void TestFindBar::findsAndSaysWhereItWent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("selections");
    QTest::addColumn<QStringList>("statuses");

    // Worked: "two" stands at 4-7 and 12-15. After 12-15, F3 comes round to 4-7 and says so.
    const QString text = QStringLiteral("one two one two");
    QTest::newRow("forwards, round the end")
        << text << "two" << false << false << QStringList{"F3", "F3", "F3"}
        << QStringList{"4-7", "12-15", "4-7"} << QStringList{"", "", PassedTheEnd};
    QTest::newRow("backwards, round the start")
        << text << "one" << false << false << QStringList{"S-F3", "S-F3", "S-F3"}
        << QStringList{"8-11", "0-3", "8-11"} << QStringList{"", "", PassedTheStart};
    // Shift+F3 from 12-15 goes back to 4-7 without passing an end, so there is no status.
    QTest::newRow("there and back")
        << text << "two" << false << false << QStringList{"F3", "F3", "S-F3"}
        << QStringList{"4-7", "12-15", "4-7"} << QStringList{"", "", ""};
    QTest::newRow("letter case ignored")
        << "Two two TWO"
        << "two" << false << false << QStringList{"F3", "F3", "F3", "F3"}
        << QStringList{"0-3", "4-7", "8-11", "0-3"} << QStringList{"", "", "", PassedTheEnd};
    // Only the lower-case word at 4-7 matches, so the second F3 wraps round to the same match.
    QTest::newRow("letter case matched")
        << "Two two TWO"
        << "two" << true << false << QStringList{"F3", "F3"} << QStringList{"4-7", "4-7"}
        << QStringList{"", PassedTheEnd};
    // "oft" at 6-9 and in "oft-en" at 10-13 are whole words, the hyphen ending the word. "often"
    // and "soft" are not.
    QTest::newRow("whole words") << "often oft oft-en soft"
                                 << "oft" << false << true << QStringList{"F3", "F3", "F3"}
                                 << QStringList{"6-9", "10-13", "6-9"}
                                 << QStringList{"", "", PassedTheEnd};
    // Offsets count characters even though these letters take more bytes. All four spellings
    // match, and four steps never wrap.
    QTest::newRow("letters beyond ASCII in a word of mixed case")
        << QStringLiteral("ÖL öl Öl öL") << QStringLiteral("öl") << false << false
        << QStringList{"F3", "F3", "F3", "F3"} << QStringList{"0-2", "3-5", "6-8", "9-11"}
        << QStringList{"", "", "", ""};
    QTest::newRow("letters beyond ASCII, case matched")
        << QStringLiteral("Ärger ärger") << QStringLiteral("ärger") << true << false
        << QStringList{"F3", "F3"} << QStringList{"6-11", "6-11"} << QStringList{"", PassedTheEnd};
    // Offsets count as a QString does, so the emoji takes two units. "Ärger, ärger " fills 0-12,
    // the emoji 13 and 14, a space 15, which puts the last word at 16-21.
    QTest::newRow("letters beyond ASCII, either case")
        << QStringLiteral("Ärger, ärger \U0001F600 ÄRGER") << QStringLiteral("ärger") << false
        << false << QStringList{"F3", "F3", "F3", "F3"}
        << QStringList{"0-5", "7-12", "16-21", "0-5"} << QStringList{"", "", "", PassedTheEnd};
    // With no match the caret stays at 0-0.
    QTest::newRow("not found") << text << "three" << false << false << QStringList{"F3", "S-F3"}
                               << QStringList{"0-0", "0-0"}
                               << QStringList{"not found", "not found"};
}

void TestFindBar::findsAndSaysWhereItWent()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, selections);
    QFETCH(QStringList, statuses);

    Form2 *form = openNotes(text);
    QVERIFY(form);
    FindBar *bar = form->findBar;
    bar->txtFind->setText(find);
    bar->chkMatchCase->setChecked(matchCase);
    bar->chkWholeWord->setChecked(wholeWord);
    // Backwards from the end, forwards from the start.
    if (keys.first() == QLatin1String("S-F3"))
        select(form->Text1, form->Text1->length(), form->Text1->length());
    else
        select(form->Text1, 0, 0);

    for (int i = 0; i < keys.size(); ++i) {
        QTest::keyClick(form->Text1, Qt::Key_F3,
                        keys[i] == QLatin1String("S-F3") ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(selection(form->Text1), selections[i]);
        QCOMPARE(bar->status(), statuses[i]);
        // The status label shows only while there is a status.
        QCOMPARE(bar->lblStatus->isVisible(), !statuses[i].isEmpty());
    }
    // Finding never changes the text.
    QCOMPARE(form->Text1->text(), text);
}

// The keys work wherever the focus is in the notes window, and Escape hands it back.
void TestFindBar::keysFromAnywhereInTheWindow()
{
    Form2 *form = openNotes(QStringLiteral("alpha beta\r\nalpha gamma beta"));
    QVERIFY(form);
    FindBar *bar = form->findBar;
    QVERIFY(!bar->isVisible());
    // Selects "beta", characters 6 to 10.
    select(form->Text1, 6, 10);

    // Ctrl+F shows the bar in find mode, with the selected text put into the find box and selected
    // there.
    QTest::keyClick(form->Text1, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(bar->isVisible());
    QVERIFY(!bar->txtReplace->isVisible());
    QCOMPARE(QApplication::focusWidget(), bar->txtFind);
    QCOMPARE(bar->txtFind->text(), QStringLiteral("beta"));
    QCOMPARE(bar->txtFind->selectedText(), QStringLiteral("beta"));

    // Enter finds on, Shift+Enter back, and the focus stays in the box for more typing.
    QTest::keyClick(bar->txtFind, Qt::Key_Return);
    // Worked: "alpha beta\r\n" is 12 characters and "alpha gamma " another 12, so the next "beta"
    // is at 24-28.
    QCOMPARE(selection(form->Text1), QStringLiteral("24-28"));
    QTest::keyClick(bar->txtFind, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(selection(form->Text1), QStringLiteral("6-10"));
    QCOMPARE(QApplication::focusWidget(), bar->txtFind);

    QTest::keyClick(bar->txtFind, Qt::Key_H, Qt::ControlModifier);
    QVERIFY(bar->txtReplace->isVisible());
    QCOMPARE(QApplication::focusWidget(), bar->txtReplace);
    QTest::keyClicks(bar->txtReplace, QStringLiteral("delta"));
    // Enter in the replace box replaces the selected match at 6-10 and selects the next one.
    // "delta" is one character longer, so the other "beta" moves to 25-29.
    QTest::keyClick(bar->txtReplace, Qt::Key_Return);
    QCOMPARE(form->Text1->text(), QStringLiteral("alpha delta\r\nalpha gamma beta"));
    QCOMPARE(selection(form->Text1), QStringLiteral("25-29"));

    QTest::keyClick(bar->txtReplace, Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    QCOMPARE(QApplication::focusWidget(), form->Text1);
    // F3 from the text box finds the same text again, the bar showing for what it says.
    QTest::keyClick(form->Text1, Qt::Key_F3);
    QVERIFY(bar->isVisible());
    // The only match left is the one already selected, so F3 goes round the end back to it.
    QCOMPARE(bar->status(), PassedTheEnd);
    QCOMPARE(selection(form->Text1), QStringLiteral("25-29"));
    QCOMPARE(form->Text1->text(), QStringLiteral("alpha delta\r\nalpha gamma beta"));
    // The wrap is told in the bar, and no dialog was asked.
    QVERIFY(m_desk->dialogs.asked.isEmpty());
}

void TestFindBar::viewShortcutsStayTheMainWindows()
{
    Form2 *form = openNotes(QStringLiteral("text"));
    QVERIFY(form);
    QTest::keyClick(form->Text1, Qt::Key_F, Qt::ControlModifier);
    // Ctrl+L pressed in the find box still reaches the main window, which opens the calculator;
    // nothing is typed.
    QTest::keyClick(form->findBar->txtFind, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(m_main->childWindow(ChildWindowKind::Calculator));
    QCOMPARE(form->findBar->txtFind->text(), QString());
}

void TestFindBar::replaceTakesOnlyAMatch()
{
    Form2 *form = openNotes(QStringLiteral("cat dog cat"));
    QVERIFY(form);
    FindBar *bar = form->findBar;
    // Shows the bar with the replace box.
    bar->Replace();
    bar->txtFind->setText(QStringLiteral("cat"));
    bar->txtReplace->setText(QStringLiteral("cow"));
    select(form->Text1, 4, 7);

    // "dog" is not what is looked for: it stays, and the next match is selected.
    QTest::mouseClick(bar->cmdReplace, Qt::LeftButton);
    QCOMPARE(form->Text1->text(), QStringLiteral("cat dog cat"));
    QCOMPARE(selection(form->Text1), QStringLiteral("8-11"));
    // This time 8-11 is a match. It becomes "cow", and the search goes on round the end to 0-3.
    QTest::mouseClick(bar->cmdReplace, Qt::LeftButton);
    QCOMPARE(form->Text1->text(), QStringLiteral("cat dog cow"));
    QCOMPARE(selection(form->Text1), QStringLiteral("0-3"));
    QCOMPARE(bar->status(), PassedTheEnd);
    // Each replacement is an undo step of its own.
    form->Text1->SendScintilla(Sci::SCI_UNDO);
    QCOMPARE(form->Text1->text(), QStringLiteral("cat dog cat"));
}

void TestFindBar::replaceAllIsOneUndoStep_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("replaced");
    QTest::addColumn<QString>("status");

    QTest::newRow("either case") << "a cat, a Cat, a CAT"
                                 << "cat" << false << "dog"
                                 << "a dog, a dog, a dog"
                                 << "3 replaced";
    QTest::newRow("case matched") << "a cat, a Cat, a CAT"
                                  << "Cat" << true << "dog"
                                  << "a cat, a dog, a CAT"
                                  << "1 replaced";
    // The search goes on after each inserted replacement, so the "a"s it brings in are not found
    // again: two matches, two replacements.
    QTest::newRow("a replacement holding the text") << "aXa"
                                                    << "a" << true << "aa"
                                                    << "aaXaa"
                                                    << "2 replaced";
    QTest::newRow("with nothing") << "x-y-z"
                                  << "-" << true << ""
                                  << "xyz"
                                  << "2 replaced";
    // "\n" matches the line end inside "\r\n" as well as the lone one, so the "\r" stays.
    QTest::newRow("across line ends") << "a\r\nb\nc"
                                      << "\n"
                                      << true << " "
                                      << "a\r b c"
                                      << "2 replaced";
    // Each case of a letter beyond ASCII is its own spelling, their matches interleaved.
    QTest::newRow("beyond ASCII, either case") << "Über über ÜBER übers Über"
                                               << "über" << false << "x"
                                               << "x x x xs x"
                                               << "5 replaced";
    // The inserted "Ää" is not searched again: "äÄä" gives three replacements and the lone "Ä"
    // one.
    QTest::newRow("beyond ASCII, a longer replacement holding the text") << "äÄä, Ä"
                                                                         << "ä" << false << "Ää"
                                                                         << "ÄäÄäÄä, Ää"
                                                                         << "4 replaced";
    QTest::newRow("none there") << "abc"
                                << "x" << true << "y"
                                << "abc"
                                << "not found";
}

void TestFindBar::replaceAllIsOneUndoStep()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(bool, matchCase);
    QFETCH(QString, replacement);
    QFETCH(QString, replaced);
    QFETCH(QString, status);

    Form2 *form = openNotes(text);
    QVERIFY(form);
    FindBar *bar = form->findBar;
    bar->Replace();
    bar->txtFind->setText(find);
    bar->txtReplace->setText(replacement);
    bar->chkMatchCase->setChecked(matchCase);
    // An access key presses its button a moment later, as a click shows.
    QTest::keyClick(bar->txtReplace, Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(bar->status(), status);
    QCOMPARE(form->Text1->text(), replaced);
    // With nothing replaced there is no undo step to check.
    if (replaced == text)
        return;
    QVERIFY(form->Text1->SendScintilla(Sci::SCI_CANUNDO));
    form->Text1->SendScintilla(Sci::SCI_UNDO);
    QCOMPARE(form->Text1->text(), text);
    // After one undo nothing is left to undo: every replacement was a single step, and loading the
    // text left no step of its own.
    QVERIFY(!form->Text1->SendScintilla(Sci::SCI_CANUNDO));
}

// The bar stands under the text box, which is shorter by the bar's height while it shows.
void TestFindBar::textBoxLeavesTheBarRoom()
{
    Form2 *form = openNotes(QStringLiteral("text"));
    QVERIFY(form);
    form->resize(480, 360);
    // The expected height is the form's height less 435 twips, converted back to pixels, so it
    // rounds the same way each time.
    const int fullHeight = Twips::toPixels(Twips::fromPixels(form->height()) - 435);
    QCOMPARE(form->Text1->height(), fullHeight);

    for (const bool replace : {false, true}) {
        if (replace)
            form->findBar->Replace();
        else
            form->findBar->Find();
        const QRect bar = form->findBar->geometry();
        QVERIFY(bar.height() > 0);
        // The box also loses the bar's height, taken in twips.
        QCOMPARE(form->Text1->height(), Twips::toPixels(Twips::fromPixels(form->height()) - 435 -
                                                        Twips::fromPixels(bar.height())));
        // QRect::bottom is top + height - 1, so bottom() + 1 is the first row below: no gap and no
        // overlap.
        QCOMPARE(bar.top(), form->Text1->geometry().bottom() + 1);
        QCOMPARE(bar.width(), form->Text1->width());
        QCOMPARE(bar.left(), 0);
    }
    const int withReplace = form->findBar->height();
    form->findBar->Find();
    // Going back to find mode keeps the bar as high as it was with the replace box.
    QVERIFY(form->findBar->height() == withReplace);

    // After a resize the bar still sits under the box at the same width.
    form->resize(520, 400);
    QCOMPARE(form->findBar->geometry().top(), form->Text1->geometry().bottom() + 1);
    QCOMPARE(form->findBar->width(), form->Text1->width());

    form->findBar->CloseBar();
    // Once closed, the bar gives its height back to the box.
    QCOMPARE(form->Text1->height(), Twips::toPixels(Twips::fromPixels(form->height()) - 435));
}

// Each match stands across the edge of the first slice of the search that finds it, forwards
// and backwards; each is found, in order, and nothing else.
void TestFindBar::slicesMissNoMatch_data()
{
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QByteArray>("match");
    QTest::addColumn<QByteArray>("decoy");
    // Short lines, or one line of megabytes that the box shows in pieces.
    QTest::addColumn<char>("gap");
    // With '\n' the text is short lines. With ' ' it is a single line, which the check at the end
    // of slicesMissNoMatch finds shown in pieces.
    for (const char gap : {'\n', ' '}) {
        const char *lines = gap == ' ' ? "one line" : "lines";
        // Decoys that must not match: the upper-case word when case counts, a word one letter
        // short when it does not, and a longer word when only whole words count.
        QTest::addRow("case matched, %s", lines)
            << true << false << QByteArray("needle") << QByteArray("NEEDLE") << gap;
        QTest::addRow("either case, %s", lines)
            << false << false << QByteArray("NeEdLe") << QByteArray("needl") << gap;
        QTest::addRow("whole words, %s", lines)
            << true << true << QByteArray("needle") << QByteArray("needles") << gap;
    }
}

void TestFindBar::slicesMissNoMatch()
{
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(QByteArray, match);
    QFETCH(QByteArray, decoy);
    QFETCH(char, gap);

    constexpr qsizetype Slice = TextSearch::FirstSliceBytes;
    constexpr int Matches = 8;
    const SearchRequest request{QStringLiteral("needle"), matchCase, wholeWord};
    // Dots, with the gap byte at every 61st byte from 0.
    const auto filled = [gap](qsizetype size) {
        QByteArray text(size, '.');
        for (qsizetype i = 0; i < size; i += 61)
            text[i] = gap;
        return text;
    };
    // Writes the word with a space on each side, over the bytes just before and after it, so no
    // dot or gap byte touches it.
    const auto place = [](QByteArray &text, qsizetype at, const QByteArray &word) {
        text.replace(at - 1, word.size() + 2, ' ' + word + ' ');
    };

    // Forwards: the next match starts two bytes before the end of the first slice after the
    // last one, with a decoy in the slice before it.
    QByteArray text = filled((Matches + 1) * Slice);
    QList<qsizetype> expected;
    qsizetype from = 0;
    for (int i = 0; i < Matches; ++i) {
        // Worked: the first match starts at Slice - 2, so only two of its six bytes lie in the
        // first slice searched from 0.
        const qsizetype at = from + Slice - 2;
        // The decoy lies 100 bytes earlier, in the same slice.
        place(text, at - 100, decoy);
        place(text, at, match);
        expected << at;
        from = at + match.size();
    }
    NotesTextBox box;
    TextSearch search(&box);
    box.setText(text);
    box.finishReplacing();
    QList<qsizetype> found;
    from = 0;
    while (const std::optional<TextSearch::Match> next =
               searchToTheEnd(search, request, TextSearch::Direction::Forward, from)) {
        // After the last match the search comes round to the first, which ends the walk.
        if (next->wrapped)
            break;
        // Positions become offsets in the text that was set, as the expected list holds them, and
        // the match must still span six bytes.
        const qsizetype start = box.breaks().toStored(next->start);
        QCOMPARE(box.breaks().toStored(next->end) - start, match.size());
        found << start;
        from = next->end;
    }
    QCOMPARE(found, expected);
    // Only the single-line text is shown in pieces.
    QCOMPARE(box.breaks().isEmpty(), gap == '\n');

    // Backwards: the match before starts two bytes before the start of the first slice below
    // the last one.
    text = filled((Matches + 1) * Slice);
    expected.clear();
    from = text.size();
    for (int i = 0; i < Matches; ++i) {
        // Worked: the first match backwards starts at size - Slice - 2, two bytes below where the
        // last Slice bytes begin, and reaches four bytes into them.
        const qsizetype at = from - Slice - 2;
        // The decoy lies 100 bytes after the match, on the side the backward search meets first.
        place(text, at + 100, decoy);
        place(text, at, match);
        // Prepended so the list is ascending, the same way found is built.
        expected.prepend(at);
        from = at;
    }
    box.setText(text);
    box.finishReplacing();
    found.clear();
    from = text.size();
    while (const std::optional<TextSearch::Match> previous =
               searchToTheEnd(search, request, TextSearch::Direction::Backward, from)) {
        if (previous->wrapped)
            break;
        found.prepend(box.breaks().toStored(previous->start));
        // The next backward search starts at this match's start.
        from = previous->start;
    }
    QCOMPARE(found, expected);
}

// Two spellings of one word, each a whole word where the other ends. Replaced by a text that
// ends as the second begins, the first leaves the second no whole word.
void TestFindBar::replaceAllJudgesWholeWordsAfterEachReplacement()
{
    NotesTextBox box;
    TextSearch search(&box);
    box.setText("(\xC3\xBC(\xC3\x9C");
    box.finishReplacing();
    // Letter case is ignored and only whole words count.
    const SearchRequest request{QStringLiteral("(\u00FC"), false, true};
    QCOMPARE(search.replaceAll(request, QStringLiteral("(")), 1);
    // One replacement: the second spelling, now right after the inserted "(", stays.
    QCOMPARE(box.text(), QStringLiteral("((\u00DC"));
}

void TestFindBar::searchReadsPiecesAsOneLine_data()
{
    // What is put into a line of "x" without spaces, starting this many bytes before where a
    // piece ends.
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<qsizetype>("before");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("found");
    // Worked: "needle" starts 3 bytes before the piece ends and runs 3 bytes past it, between x's,
    // and is found while whole words are off.
    QTest::newRow("across a break") << QByteArray("xneedlex") << qsizetype(4) << false << true;
    QTest::newRow("whole word across a break")
        << QByteArray(".needle.") << qsizetype(4) << true << true;
    // The same place with whole words on: an x on each side means no match.
    QTest::newRow("no whole word across a break")
        << QByteArray("xneedlex") << qsizetype(4) << true << false;
    // Worked: ".needle." placed 7 bytes before the end puts "needle" last in its piece, followed
    // by a dot, so it is a whole word.
    QTest::newRow("whole word ending a piece")
        << QByteArray(".needle.") << qsizetype(7) << true << true;
    // "needle" again ends the piece, but the next stored byte is an x.
    QTest::newRow("no whole word though a piece ends after it")
        << QByteArray(".needle") << qsizetype(7) << true << false;
    // At the piece's start, "needle" follows an x in the stored text.
    QTest::newRow("no whole word though a piece starts with it")
        << QByteArray("needle.") << qsizetype(0) << true << false;
}

// Where the box shows a break, the text goes on: a match may run across it, and a word
// ends where the text says, not where a piece does.
void TestFindBar::searchReadsPiecesAsOneLine()
{
    QFETCH(QByteArray, word);
    QFETCH(qsizetype, before);
    QFETCH(bool, wholeWord);
    QFETCH(bool, found);

    QByteArray text(200'000, 'x');
    // Where the box will break this text; places[1] and places[2] each serve as a piece end.
    const std::vector<qsizetype> places = SoftBreaks::placesIn(text);
    QVERIFY(places.size() > 3);
    QList<qsizetype> needles;
    for (const qsizetype place : {places[1], places[2]}) {
        text.replace(place - before, word.size(), word);
        // The stored offset of "needle" in the word: 1 for the words that open with x or a dot,
        // and 0 for "needle.".
        needles << place - before + word.indexOf("needle");
    }
    // The words must not move the breaks, or they would not stand where each row says.
    QCOMPARE(SoftBreaks::placesIn(text), places);

    NotesTextBox box;
    TextSearch search(&box);
    box.setText(text);
    box.finishReplacing();
    const SoftBreaks &breaks = box.breaks();
    const SearchRequest request{QStringLiteral("needle"), false, wholeWord};
    QList<qsizetype> matched;
    for (const auto direction : {TextSearch::Direction::Forward, TextSearch::Direction::Backward}) {
        qsizetype from = direction == TextSearch::Direction::Forward ? 0 : box.length();
        while (const std::optional<TextSearch::Match> match =
                   searchToTheEnd(search, request, direction, from)) {
            if (match->wrapped)
                break;
            // Across a break, the box's text between the match ends still reads "needle".
            QCOMPARE(box.textBetween(match->start, match->end), QStringLiteral("needle"));
            // isMatch agrees with each match the search returned.
            QVERIFY(search.isMatch(request, match->start, match->end));
            matched << breaks.toStored(match->start);
            from = direction == TextSearch::Direction::Forward ? match->end : match->start;
        }
    }
    // Forwards the needles come in order and backwards in reverse, and there are none when the row
    // expects no match.
    const QList<qsizetype> expected = {needles[0], needles[1], needles[1], needles[0]};
    QCOMPARE(matched, found ? expected : QList<qsizetype>());
    // isMatch on the first needle by itself gives the row's answer too.
    QCOMPARE(search.isMatch(request, breaks.toDisplay(needles[0], true),
                            breaks.toDisplay(needles[0] + 6)),
             found);

    // Replace takes a break within the match with it.
    const qsizetype end = search.replace(breaks.toDisplay(needles[0], true),
                                         breaks.toDisplay(needles[0] + 6), QStringLiteral("pin"));
    // Worked: the end lands 3 bytes after the needle's start, the length of "pin".
    QCOMPARE(breaks.toStored(end), needles[0] + 3);
    // The stored text is the original with just those six bytes replaced.
    QCOMPARE(box.utf8(), QByteArray(text).replace(needles[0], 6, "pin"));
}

// Replace All over a line in pieces, with a text longer than what it replaces: the pieces
// grow past the longest a line stays whole, and are broken again afterwards; undo brings the
// text back.
void TestFindBar::replaceAllOverPieces()
{
    QByteArray text;
    // The 12-byte pattern repeated past 300,000 bytes, on one line with no line ends.
    while (text.size() < 300'000)
        text += "ab cde ab f ";
    NotesTextBox box;
    TextSearch search(&box);
    box.setText(text);
    box.finishReplacing();
    QVERIFY(!box.breaks().isEmpty());
    // "AB" matches each "ab", twice in every 12 bytes, and nothing in "cde" or "f".
    const SearchRequest request{QStringLiteral("AB"), false, true};
    // Each "ab" becomes 15 bytes, 13 more than before, which grows the pieces.
    QCOMPARE(search.replaceAll(request, QStringLiteral("[a longer text]")), text.count("ab"));
    const QByteArray replaced = QByteArray(text).replace("ab", "[a longer text]");
    QCOMPARE(box.utf8(), replaced);
    // Lets the box break the grown pieces again before the lines are measured.
    QCoreApplication::processEvents();
    // The longest line in the box by SCI_LINELENGTH, which counts bytes including any line end.
    const auto longest = [&box] {
        long most = 0;
        for (long line = 0; line < box.SendScintilla(Sci::SCI_GETLINECOUNT); ++line)
            most = std::max(
                most, box.SendScintilla(Sci::SCI_LINELENGTH, static_cast<unsigned long>(line)));
        return most;
    };
    // Breaking the pieces again leaves the stored text unchanged.
    QCOMPARE(box.utf8(), replaced);
    QVERIFY(longest() <= SoftBreaks::LongestLine + 1);
    // One undo takes the replacements and the breaks they needed; redo brings both.
    box.SendScintilla(Sci::SCI_UNDO);
    QCOMPARE(box.utf8(), text);
    QVERIFY(longest() <= SoftBreaks::LongestLine + 1);
    // Nothing else to undo, so the whole Replace All was one step.
    QVERIFY(!box.SendScintilla(Sci::SCI_CANUNDO));
    box.SendScintilla(Sci::SCI_REDO);
    QCOMPARE(box.utf8(), replaced);
    QVERIFY(longest() <= SoftBreaks::LongestLine + 1);
}

// The search of a slice reaches past its end by the length of a match, into the middle of a
// character of three bytes here: whether a match there ends a word goes by the whole
// character, a letter.
void TestFindBar::wholeWordAtTheEndOfASliceInPieces()
{
    constexpr qsizetype Slice = TextSearch::FirstSliceBytes;
    // Worked: x's fill up to Slice - 2, a space stands at Slice - 2, "needle" runs from Slice - 1
    // to Slice + 5, and the three-byte character starts at Slice + 5. Reaching six bytes past
    // Slice ends at Slice + 6, inside that character.
    const QByteArray text =
        QByteArray(Slice - 2, 'x') + " needle\xE4\xB8\xAD" + QByteArray(10'000, 'x');
    NotesTextBox box;
    TextSearch search(&box);
    box.setText(text);
    box.finishReplacing();
    // The line is long enough to be shown in pieces.
    QVERIFY(!box.breaks().isEmpty());
    const SearchRequest request{QStringLiteral("needle"), true, true};
    // The letter after "needle" joins it into a longer word, so there is no match and Replace All
    // replaces nothing.
    QCOMPARE(searchToTheEnd(search, request, TextSearch::Direction::Forward, 0), std::nullopt);
    QCOMPARE(search.replaceAll(request, QStringLiteral("pin")), 0);
}

// A search through megabytes gives the event loop its turns, and typing meanwhile ends it
// without an answer.
void TestFindBar::longSearchLetsTheEventLoopRun()
{
    // Lines of 64 bytes; the box would take long to lay out a single line of megabytes.
    const QString line = QString(62, QLatin1Char('a')) + QStringLiteral("\r\n");
    // Each line is 64 ASCII characters, so Filler / 64 lines fill exactly Filler bytes.
    constexpr qsizetype Filler = 16 * 1024 * 1024;
    Form2 *form = openNotes(line.repeated(Filler / 64) + QStringLiteral(" needle"));
    QVERIFY(form);
    FindBar *bar = form->findBar;
    bar->Find();
    bar->txtFind->setText(QStringLiteral("needle"));
    // Editor positions; with only ASCII text they equal stored byte offsets.
    const auto selected = [box = form->Text1] {
        return std::pair(box->SendScintilla(Sci::SCI_GETSELECTIONSTART),
                         box->SendScintilla(Sci::SCI_GETSELECTIONEND));
    };
    select(form->Text1, 0, 0);
    int turns = 0;
    std::function<void()> onTurn;
    QTimer ticking;
    // A 0 ms timer fires on each turn of the event loop. turns counts the turns, and onTurn runs
    // on the first only.
    connect(&ticking, &QTimer::timeout, this, [&] {
        if (++turns == 1 && onTurn)
            onTurn();
    });
    ticking.start(0);

    // FindNext returns before the search has ended.
    bar->FindNext();
    QCOMPARE(bar->status(), QStringLiteral("Searching\u2026"));
    // Worked: Filler bytes and then a space put "needle" at Filler + 1 to Filler + 7.
    QTRY_COMPARE(selected(), std::pair(long(Filler + 1), long(Filler + 7)));
    // The timer fired during the search, so the loop had its turns.
    QVERIFY(turns > 0);
    QCOMPARE(bar->status(), QString());

    select(form->Text1, 0, 0);
    turns = 0;
    bool typed = false;
    // On its first turn, this run types a key into the text box while the search goes on.
    onTurn = [&] {
        QTest::keyClick(form->Text1, Qt::Key_B);
        typed = true;
    };
    bar->FindNext();
    QCOMPARE(bar->status(), QStringLiteral("Searching\u2026"));
    QTRY_VERIFY(typed);
    // Typing ended the search and cleared its status.
    QCOMPARE(bar->status(), QString());
    // Nothing of the stopped search comes later.
    QTest::qWait(200);
    // The caret stays after the typed "b", so the stopped search never selected "needle".
    QCOMPARE(selected(), std::pair(1L, 1L));
    QCOMPARE(form->Text1->utf8().first(3), QByteArrayView("baa"));
}

void TestFindBar::controlsAreNamed()
{
    Form2 *form = openNotes(QString());
    QVERIFY(form);
    // Replace mode, so the replace box and its button are checked too.
    form->findBar->Replace();
    for (QWidget *control : form->findBar->findChildren<QWidget *>()) {
        // Hidden controls and controls in another top-level window are skipped.
        if (!control->isVisible() || control->window() != form->window())
            continue;
        const QString name =
            QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
        // The failure message gives the object name of the control with no accessible name.
        QVERIFY2(!name.isEmpty(), qPrintable(control->objectName()));
    }
    // The name of the first label that the control's Label relation gives, or an empty string if
    // there is none.
    const auto labelOf = [](QWidget *box) {
        const auto labels =
            QAccessible::queryAccessibleInterface(box)->relations(QAccessible::Label);
        return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
    };
    // The accessible name drops the ampersand that marks the access key.
    QCOMPARE(labelOf(form->findBar->txtFind), QStringLiteral("F&ind:").remove('&'));
    QCOMPARE(labelOf(form->findBar->txtReplace), QStringLiteral("Replace with:"));
}

QTEST_MAIN(TestFindBar)
#include "tst_findbar.moc"
