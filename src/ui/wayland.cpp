/*
 * Tells whether Qt's platform plugin name starts with "wayland".
 */
#include "wayland.h"

#include <QGuiApplication>

bool Wayland::isPlatform()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
