#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

class QsciScintillaBase;

// The caret of a text box blinks at the desktop's rate while the user works in the box, and
// after a while without input stays shown without blinking, as the desktop's own text fields
// do. A blink repaints the caret's whole line, text and all: in a suite kept open all day,
// a line of text redrawn twice a second for nobody would be most of what the idle suite does.
//
// The blinking starts again whenever the box gets the focus, its text changes or the caret or
// the selection moves, by the user or by a command such as Find, once the box has painted the
// change.
class CaretBlink : public QObject {
    Q_OBJECT

public:
    // How long the caret blinks after the last input; the desktop's text fields stop after
    // the same time.
    static constexpr std::chrono::milliseconds DefaultBlinkFor = std::chrono::seconds(10);

    explicit CaretBlink(QsciScintillaBase *box);

    void setBlinkFor(std::chrono::milliseconds blinkFor) { m_stop.setInterval(blinkFor); }
    // Whether the caret blinks while the box has the focus, and for how long it goes on
    // (nothing when it does not).
    bool isBlinking() const;
    std::chrono::milliseconds blinksFor() const;
    // Starts the blinking again, for a change the box tells no notice of, such as a new text.
    void restart();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setPeriod(int milliseconds);

    QsciScintillaBase *m_box;
    QTimer m_stop;
};
