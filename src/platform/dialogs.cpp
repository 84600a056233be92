#include "dialogs.h"

QList<FileFilterEntry> parseFileFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QList<FileFilterEntry> entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries.append({parts[i], parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)});
    return entries;
}

namespace {
// Nothing below the windows can make a box, so until the application installs its dialogs
// every box is answered as if cancelled, and said so where a developer looks.
class UnansweredDialogs final : public Dialogs {
public:
    MessageResult messageBox(QWidget *, const QString &text, const QString &, MessageIcon,
                             MessageButtons) override
    {
        qWarning("No dialogs installed; a message box went unanswered: %s", qUtf8Printable(text));
        return MessageResult::Cancel;
    }

    std::optional<FileDialogAnswer> fileDialog(QWidget *, const FileDialogRequest &) override
    {
        qWarning("No dialogs installed; a file dialog went unanswered");
        return std::nullopt;
    }
};

UnansweredDialogs unanswered;
Dialogs *installed = &unanswered;
} // namespace

Dialogs &Dialogs::current()
{
    return *installed;
}

void Dialogs::install(Dialogs *dialogs)
{
    installed = dialogs ? dialogs : &unanswered;
}
