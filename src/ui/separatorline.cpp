/*
 * Sets up a QFrame to draw as a sunken horizontal line.
 */
#include "separatorline.h"

SeparatorLine::SeparatorLine(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
}
