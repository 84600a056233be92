#include "menushortcuts.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

MenuShortcuts::MenuShortcuts(QWidget *window, QList<QAction *> actions)
    : QObject(window), m_window(window), m_actions(std::move(actions))
{
    // The focused control is asked first whether it wants a key; only a filter on the
    // application sees that question for every control of the window.
    QCoreApplication::instance()->installEventFilter(this);
}

bool MenuShortcuts::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
        return false;
    if (static_cast<QWidget *>(watched)->window() != m_window)
        return false;
    const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
    for (const QAction *action : std::as_const(m_actions)) {
        // Swallowing the question unanswered leaves the key to the shortcut.
        if (action->isEnabled() && action->shortcut() == pressed)
            return true;
    }
    return false;
}
