#pragma once

class QMdiArea;

// The Window menu's arrangements applied to the child windows of an area. Minimised windows
// stay icons along the bottom edge; the others are laid out in the space above the icons.
namespace WindowArranger {
void tileHorizontally(QMdiArea *area);
void tileVertically(QMdiArea *area);
void cascade(QMdiArea *area);
void arrangeIcons(QMdiArea *area);
} // namespace WindowArranger
