#include "caretblink.h"

#include <Qsci/qsciscintillabase.h>

#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

CaretBlink::CaretBlink(QsciScintillaBase *box) : QObject(box), m_box(box)
{
    m_stop.setSingleShot(true);
    m_stop.setInterval(DefaultBlinkFor);
    // A period of nothing shows the caret steadily.
    connect(&m_stop, &QTimer::timeout, this, [this] { setPeriod(0); });
    connect(box, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (updated &
            (QsciScintillaBase::SC_UPDATE_SELECTION | QsciScintillaBase::SC_UPDATE_CONTENT))
            restart();
    });
    // A new rate from the desktop holds from now on, not from the next key.
    connect(QGuiApplication::styleHints(), &QStyleHints::cursorFlashTimeChanged, this, [this] {
        if (m_stop.isActive())
            restart();
    });
    box->installEventFilter(this);
    restart();
}

bool CaretBlink::isBlinking() const
{
    return m_box->SendScintilla(QsciScintillaBase::SCI_GETCARETPERIOD) > 0;
}

std::chrono::milliseconds CaretBlink::blinksFor() const
{
    return std::chrono::milliseconds(m_stop.isActive() ? m_stop.remainingTime() : 0);
}

bool CaretBlink::eventFilter(QObject *watched, QEvent *event)
{
    // Before the box takes the focus, so that it starts its caret with the period set here.
    if (event->type() == QEvent::FocusIn)
        restart();
    return QObject::eventFilter(watched, event);
}

void CaretBlink::restart()
{
    // The desktop gives a whole cycle, on and off; no time at all means a caret that never
    // blinks.
    setPeriod(QGuiApplication::styleHints()->cursorFlashTime() / 2);
    m_stop.start();
}

void CaretBlink::setPeriod(int milliseconds)
{
    // Setting the period restarts the blink with the caret shown.
    if (m_box->SendScintilla(QsciScintillaBase::SCI_GETCARETPERIOD) != milliseconds)
        m_box->SendScintilla(QsciScintillaBase::SCI_SETCARETPERIOD, ulong(milliseconds));
}
