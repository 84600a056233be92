#include "form13.h"

#include <QWidget>

Form13::Form13() : ChildForm(ChildWindowKind::Calendar, Frame::Sizable)
{
    setWidget(new QWidget);
    setLoadSize(4260, 3600);
}
