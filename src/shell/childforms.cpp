/*
 * Maps a window kind to its concrete form. Each call allocates a new window with new, which the
 * caller must load and show; a kind outside the enum is undefined.
 */
#include "childforms.h"

#include "addressbook/form9.h"
#include "alarms/form5.h"
#include "calculator/form4.h"
#include "calendar/form13.h"
#include "notes/form2.h"

ChildForm *createChildForm(ChildWindowKind kind)
{
    switch (kind) {
    case ChildWindowKind::Notes:
        return new Form2;
    case ChildWindowKind::Calculator:
        return new Form4;
    case ChildWindowKind::Alarms:
        return new Form5;
    case ChildWindowKind::Calendar:
        return new Form13;
    case ChildWindowKind::Database:
        return new Form9;
    }
    Q_UNREACHABLE();
}
