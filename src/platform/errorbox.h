#pragma once

#include <QString>

namespace Module1 {
// The suite's error box: title "Error " and the number, the description, the critical icon.
void ShowErrorBox(const QString &description, int number);
} // namespace Module1
