/*
 * Maps the active window's caption to the File menu. Notes gets Close, Save and a plain Open;
 * Calculator, Alarms and Database get Close only; any other caption, or none, gets neither.
 */
#include "filemenu.h"

FileMenuSettings fileMenuFor(const std::optional<QString> &activeCaption)
{
    const QString openTextFile = QStringLiteral("&Open text-file");
    if (!activeCaption)
        return {false, openTextFile, false};
    if (*activeCaption == QLatin1String("Notes"))
        return {true, QStringLiteral("&Open"), true};
    if (*activeCaption == QLatin1String("Calculator") ||
        *activeCaption == QLatin1String("Alarms") || *activeCaption == QLatin1String("Database"))
        return {true, openTextFile, false};
    return {false, openTextFile, false};
}
