#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// The layouts of the Window menu that the multiple-document area lacks, as plain geometry.
namespace Arrange {
// Tile Horizontally: full-width bands stacked from top to bottom.
QList<QRect> stacked(const QSize &area, int count);
// Tile Vertically: full-height columns side by side from left to right.
QList<QRect> sideBySide(const QSize &area, int count);
// Arrange Icons: minimised windows in rows along the bottom edge, left to right, a new row
// above when one is full.
QList<QPoint> iconsAlongBottom(const QSize &area, const QList<QSize> &icons);
} // namespace Arrange
