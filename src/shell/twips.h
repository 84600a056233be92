#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Positions and sizes are kept in twips (1440 per inch) and shown in logical pixels of the
// primary screen; this is the one place where the two meet.
namespace Twips {
double perPixel();
int toPixels(double twips);
double fromPixels(int pixels);
QRect toPixels(double left, double top, double width, double height);
QSize toPixels(double width, double height);
} // namespace Twips
