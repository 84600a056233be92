/*
 * Gives the file dialog's icons and type names from a file's extension alone. Roots and folders
 * get the stock drive and folder entries. Any other file gets its MIME type's themed icon or
 * comment, or the generic file when no type matches.
 */
#include "nameonlyiconprovider.h"

#include <QFileInfo>
#include <QIcon>

QMimeType NameOnlyIconProvider::mimeType(const QFileInfo &info) const
{
    // Only the name is handed over, so the database has no path to open.
    return m_mimeTypes.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

QIcon NameOnlyIconProvider::icon(const QFileInfo &info) const
{
    if (info.isRoot())
        return icon(Drive);
    if (info.isDir())
        return icon(Folder);
    const QMimeType type = mimeType(info);
    if (!type.isDefault()) {
        const QIcon themed =
            QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
        if (!themed.isNull())
            return themed;
    }
    return icon(File);
}

QString NameOnlyIconProvider::type(const QFileInfo &info) const
{
    if (info.isRoot())
        return QStringLiteral("Drive");
    if (info.isDir())
        return QStringLiteral("Folder");
    const QMimeType type = mimeType(info);
    return type.isDefault() ? QStringLiteral("File") : type.comment();
}
