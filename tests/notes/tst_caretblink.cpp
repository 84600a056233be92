/*
 * Checks CaretBlink, which NotesTextBox keeps as a child. After input, the caret blinks at half
 * the desktop's cursor flash time; once the time given by setBlinkFor has run out, the period
 * drops to 0. init builds a fresh window with the box and a line edit that can take the focus,
 * fixes the desktop rate and shortens the blink time, and cleanup destroys the window. Each test
 * reads the period straight from the editor. stopBlinking gives a test a still caret that only its
 * own input can set blinking again.
 */
#include "notes/caretblink.h"
#include "notes/notestextbox.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {
using Sci = QsciScintillaBase;
using namespace std::chrono_literals;

// Short, so the tests that wait for blinking to end finish quickly. Bound is the longest any such
// wait may take, in milliseconds.
constexpr auto BlinkFor = 500ms;
constexpr int Bound = 5000;
// The desktop's rate is a whole cycle; the box's period is the half of it that the caret
// shows or hides, here not the component's own default.
constexpr int FlashTime = 1200;
// Worked: 1200 / 2 = 600 ms while the caret blinks.
constexpr long Period = FlashTime / 2;

long caretPeriod(const NotesTextBox &box)
{
    // 0 means the caret does not blink.
    return box.SendScintilla(Sci::SCI_GETCARETPERIOD);
}
} // namespace

class TestCaretBlink : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Set first, so each test starts from 1200 ms even after followsTheDesktopsSetting has
        // changed it.
        QGuiApplication::styleHints()->setCursorFlashTime(FlashTime);
        m_window = std::make_unique<QWidget>();
        // The layout parents both widgets to the window, so destroying the window destroys them
        // too.
        auto *layout = new QVBoxLayout(m_window.get());
        m_box = new NotesTextBox;
        m_other = new QLineEdit;
        layout->addWidget(m_box);
        layout->addWidget(m_other);
        m_box->setText("first line\r\nsecond line\r\n");
        // init fails here if the box has no CaretBlink child.
        m_blink = m_box->findChild<CaretBlink *>();
        QVERIFY(m_blink);
        m_blink->setBlinkFor(BlinkFor);
        m_window->show();
        m_window->activateWindow();
        // Keyboard focus needs an active window.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_box->setFocus();
        QTRY_VERIFY(m_box->hasFocus());
    }

    // After this the raw pointers must not be used until init sets them again.
    void cleanup() { m_window.reset(); }

    void blinksAtTheDesktopsRateThenStays()
    {
        m_blink->restart();
        QCOMPARE(caretPeriod(*m_box), Period);
        QTRY_VERIFY_WITH_TIMEOUT(!m_blink->isBlinking(), Bound);
        QCOMPARE(caretPeriod(*m_box), 0);
    }

    // The time runs from the last input, not the first.
    void blinksOnAfterEachInput()
    {
        m_blink->setBlinkFor(1h);
        m_blink->restart();
        // Worked: after 1.5 s with no input, less than 1 h - 1.5 s is left, so only a restart by
        // the key can lift it above 1 h - 1 s.
        QTest::qWait(1500);
        QTest::keyClick(m_box, Qt::Key_X);
        QTRY_VERIFY_WITH_TIMEOUT(m_blink->blinksFor() > 1h - 1s, Bound);
    }

    void blinksAgainAfter_data()
    {
        QTest::addColumn<std::function<void(NotesTextBox &, QWidget &)>>("input");
        QTest::newRow("a key typed") << std::function(
            [](NotesTextBox &box, QWidget &) { QTest::keyClick(&box, Qt::Key_X); });
        QTest::newRow("the caret moved by a key") << std::function(
            [](NotesTextBox &box, QWidget &) { QTest::keyClick(&box, Qt::Key_Down); });
        QTest::newRow("a click in the text") << std::function([](NotesTextBox &box, QWidget &) {
            QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(40, 25));
        });
        // A selection set by a message, not by keyboard or mouse, also counts as input.
        QTest::newRow("a selection made by a command") << std::function(
            [](NotesTextBox &box, QWidget &) { box.SendScintilla(Sci::SCI_SETSEL, 6UL, 10L); });
        QTest::newRow("a new text")
            << std::function([](NotesTextBox &box, QWidget &) { box.setText("another text"); });
        QTest::newRow("the focus back in the box")
            << std::function([](NotesTextBox &box, QWidget &other) {
                   // The focus really leaves the box before it comes back.
                   other.setFocus();
                   QTRY_VERIFY(other.hasFocus());
                   box.setFocus();
                   QTRY_VERIFY(box.hasFocus());
               });
    }

    void blinksAgainAfter()
    {
        QFETCH(std::function<void(NotesTextBox &, QWidget &)>, input);
        stopBlinking();
        input(*m_box, *m_other);
        // The period must come back to 600 ms within Bound.
        QTRY_COMPARE_WITH_TIMEOUT(caretPeriod(*m_box), Period, Bound);
        // Shortened again, so the blinking that the input started ends on its own.
        m_blink->setBlinkFor(BlinkFor);
        QTRY_VERIFY_WITH_TIMEOUT(!m_blink->isBlinking(), Bound);
    }

    // What is no input leaves a caret that has stopped as it is.
    void staysStillThrough_data()
    {
        QTest::addColumn<std::function<void(NotesTextBox &)>>("event");
        QTest::newRow("a repaint")
            << std::function([](NotesTextBox &box) { box.viewport()->repaint(); });
        // Scrolls the view sideways by 30 pixels without moving the caret.
        QTest::newRow("a scroll") << std::function(
            [](NotesTextBox &box) { box.SendScintilla(Sci::SCI_SETXOFFSET, 30UL); });
        QTest::newRow("Shift pressed")
            << std::function([](NotesTextBox &box) { QTest::keyClick(&box, Qt::Key_Shift); });
    }

    void staysStillThrough()
    {
        QFETCH(std::function<void(NotesTextBox &)>, event);
        stopBlinking();
        event(*m_box);
        // Gives any queued reaction time to restart the blinking before the check.
        QTest::qWait(300);
        QVERIFY(!m_blink->isBlinking());
    }

    void followsTheDesktopsSetting_data()
    {
        QTest::addColumn<int>("flashTime");
        QTest::addColumn<long>("period");
        // Worked: 800 / 2 = 400, and a flash time of 0 gives a period of 0.
        QTest::newRow("a faster blink") << 800 << 400L;
        QTest::newRow("no blinking at all") << 0 << 0L;
    }

    void followsTheDesktopsSetting()
    {
        QFETCH(int, flashTime);
        QFETCH(long, period);
        // Blinking for an hour, so that only the new setting can change the period.
        m_blink->setBlinkFor(1h);
        m_blink->restart();
        QCOMPARE(caretPeriod(*m_box), Period);
        QGuiApplication::styleHints()->setCursorFlashTime(flashTime);
        // Checked at once with no wait, so the box must follow the setting as soon as it changes.
        QCOMPARE(caretPeriod(*m_box), period);
    }

private:
    // Stops the blinking at once; once started again it goes on for an hour, so only the
    // input under test can have started it and a slow machine cannot miss it.
    void stopBlinking()
    {
        // A blink time of 0 ends the blinking.
        m_blink->setBlinkFor(0ms);
        QTRY_VERIFY_WITH_TIMEOUT(!m_blink->isBlinking(), Bound);
        m_blink->setBlinkFor(1h);
    }

    // Owns each test's widget tree, into which the raw pointers below point.
    std::unique_ptr<QWidget> m_window;
    NotesTextBox *m_box = nullptr;
    QLineEdit *m_other = nullptr;
    CaretBlink *m_blink = nullptr;
};

QTEST_MAIN(TestCaretBlink)
#include "tst_caretblink.moc"
