/*
 * Busy sets one wait cursor only when no override is already set, and normal pops every override
 * there is.
 */
#include "busypointer.h"

#include <QCursor>
#include <QGuiApplication>

void BusyPointer::set(bool busy)
{
    if (busy) {
        if (!isBusy())
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        return;
    }
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

bool BusyPointer::isBusy()
{
    return QGuiApplication::overrideCursor() != nullptr;
}
