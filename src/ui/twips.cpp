#include "twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

double Twips::perPixel()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int Twips::toPixels(double twips)
{
    // A saved placement may hold any number. Clamping before the rounding keeps a huge one
    // from wrapping into a small one of the other sign, and the window system from
    // wrapping a coordinate beyond its 16 bits.
    return int(std::lround(std::clamp(twips / perPixel(), double(-MaxPixels), double(MaxPixels))));
}

double Twips::fromPixels(int pixels)
{
    return pixels * perPixel();
}

QRect Twips::toPixels(double left, double top, double width, double height)
{
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}

QSize Twips::toPixels(double width, double height)
{
    return {toPixels(width), toPixels(height)};
}
