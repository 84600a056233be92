#pragma once

#include <QString>

// The About window's hidden greeting: the keys typed in the window are collected as long as
// they spell the start of the greeting word, exactly and case-sensitively.
namespace Greeting {
inline const QString Word = QStringLiteral("Hollyhock");

// What stays collected after `typed`: the collected text plus the key while that is still
// a prefix of the word, otherwise nothing (the key is dropped with the rest).
QString track(const QString &collected, QChar typed);
} // namespace Greeting
