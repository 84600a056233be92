#pragma once

// The application-wide mouse pointer: busy or normal. It is one setting, not a stack, so
// whoever ends a slow step sets it back to normal however many steps set it busy.
namespace BusyPointer {
void set(bool busy);
bool isBusy();
} // namespace BusyPointer
