#pragma once

// The alarms window: the dated and the weekly alarm slot of the desk, one row each.

#include "shell/childform.h"

class Form5 : public ChildForm {
    Q_OBJECT

public:
    Form5();
};
