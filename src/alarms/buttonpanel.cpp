/*
 * The widget gives dialog keys to plain buttons: Enter clicks the focused button or else the
 * default, and Escape clicks the cancel button.
 */
#include "buttonpanel.h"

#include <QKeyEvent>
#include <QPushButton>

void ButtonPanel::setDefaultButton(QPushButton *button)
{
    if (m_default)
        m_default->setDefault(false);
    m_default = button;
    if (m_default)
        m_default->setDefault(true);
}

void ButtonPanel::setCancelButton(QPushButton *button)
{
    m_cancel = button;
}

void ButtonPanel::keyPressEvent(QKeyEvent *event)
{
    QPushButton *pressed = nullptr;
    // The keypad modifier is allowed so the keypad's Enter counts as well.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            auto *focused = qobject_cast<QPushButton *>(focusWidget());
            pressed = focused ? focused : m_default.data();
        } else if (event->key() == Qt::Key_Escape) {
            pressed = m_cancel;
        }
    }
    // If there is no button, or it is hidden, disabled or deleted, the key goes to the base
    // handler.
    if (pressed && pressed->isVisible() && pressed->isEnabled()) {
        pressed->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
