#include "form9.h"

#include <QWidget>

Form9::Form9() : ChildForm(ChildWindowKind::Database, Frame::FixedDialog)
{
    setWidget(new QWidget);
    setFixedTwipsSize(5550, 3300, SizeOf::Client);
}
