#include "form4.h"

#include <QWidget>

Form4::Form4() : ChildForm(ChildWindowKind::Calculator, Frame::FixedSingle)
{
    setWidget(new QWidget);
    setFixedTwipsSize(3270, 2970, SizeOf::Frame);
}
