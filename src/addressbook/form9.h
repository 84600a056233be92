#pragma once

// The address book: one record at a time of the address table in "database.mdb".

#include "shell/childform.h"

class Form9 : public ChildForm {
    Q_OBJECT

public:
    Form9();
};
