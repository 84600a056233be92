#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Positions and sizes are kept in twips (1440 per inch) and shown in logical pixels of the
// primary screen; this is the one place where the two meet.
namespace Twips {
// The largest distance a window system takes in pixels: X11 coordinates are 16-bit.
inline constexpr int MaxPixels = 32767;
double perPixel();
// Rounded to the nearest pixel and clamped to +-MaxPixels.
int toPixels(double twips);
double fromPixels(int pixels);
QRect toPixels(double left, double top, double width, double height);
QSize toPixels(double width, double height);
} // namespace Twips
