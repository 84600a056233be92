#pragma once

class QWidget;

// The Tab key's way through a window's controls is the way its page is read: line by line
// from the top, each line from left to right. Controls stand where their twips put them, not
// where they were created, so the order in which the code made them says nothing.
namespace ReadingOrder {
// Orders the controls of `container` that Tab reaches, wherever they stand among its
// descendants; the rest of the window's order is left as it is.
void apply(QWidget *container);
} // namespace ReadingOrder
