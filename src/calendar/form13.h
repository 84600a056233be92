#pragma once

// The month calendar, weeks from Monday to Sunday; it opens on today's month.

#include "shell/childform.h"

class Form13 : public ChildForm {
    Q_OBJECT

public:
    Form13();
};
