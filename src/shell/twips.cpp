/*
 * Converts between twips and pixels, using the primary screen's logical horizontal DPI for both
 * axes and falling back to 96 dpi.
 */
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

double Twips::perPixel()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    // At 96 dpi one pixel is 15 twips, so 1440 twips round to 96 pixels.
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int Twips::toPixels(double twips)
{
    return int(std::lround(twips / perPixel()));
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
