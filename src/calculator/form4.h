#pragma once

// The pocket calculator, worked with the mouse; its window keeps only its position.

#include "shell/childform.h"

class Form4 : public ChildForm {
    Q_OBJECT

public:
    Form4();
};
