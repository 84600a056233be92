/*
 * Shows a critical, OK-only error box titled with its number, through whichever dialogs are
 * installed.
 */
#include "errorbox.h"

#include "dialogs.h"

void Module1::ShowErrorBox(const QString &description, int number)
{
    Dialogs::current().messageBox(nullptr, description,
                                  QStringLiteral("Error ") + QString::number(number),
                                  MessageIcon::Critical, MessageButtons::Ok);
}
