/*
 * Grows the collected prefix of Word by one key, or clears it.
 */
#include "greeting.h"

QString Greeting::track(const QString &collected, QChar typed)
{
    const QString next = collected + typed;
    return Word.startsWith(next) ? next : QString();
}
