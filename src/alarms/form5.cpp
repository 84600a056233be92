#include "form5.h"

#include <QWidget>

Form5::Form5() : ChildForm(ChildWindowKind::Alarms, Frame::Sizable)
{
    setWidget(new QWidget);
    setLoadSize(6855, 2055);
}
