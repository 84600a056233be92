#pragma once

#include "state/deskstate.h"

class ChildForm;

// Creates the child window of a kind, not yet loaded or shown.
ChildForm *createChildForm(ChildWindowKind kind);
