#include "widgetdialogs.h"

#include "nameonlyiconprovider.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace {
// In the classic dialogs "*.*" names every file, also one without a dot.
QStringList filePatterns(const FileFilterEntry &entry)
{
    QStringList patterns;
    for (const QString &pattern : entry.patterns)
        patterns.append(pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    return patterns;
}

// A box sized to a short text is narrower than its own title, and the window manager then
// cuts the title down to a few letters ("H...ne"). The box lays itself out anew on every
// show and ignores a minimum width, so the room goes into its layout instead.
void keepTitleReadable(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    // The title bar's font is the window manager's; the box's own font is a fair stand-in,
    // and the room left and right of the title holds the frame's icon and buttons.
    const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 160;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}
} // namespace

MessageResult WidgetDialogs::messageBox(QWidget *parent, const QString &text, const QString &title,
                                        MessageIcon icon, MessageButtons buttons)
{
    QMessageBox box(parent);
    box.setText(text);
    box.setWindowTitle(title.isEmpty() ? SuiteTitle : title);
    switch (icon) {
    case MessageIcon::None:
        break;
    case MessageIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    }
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MessageButtons::SaveDiscardCancel:
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    keepTitleReadable(box);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MessageResult::Ok;
    case QMessageBox::Save:
        return MessageResult::Save;
    case QMessageBox::Discard:
        return MessageResult::Discard;
    default:
        return MessageResult::Cancel;
    }
}

std::optional<FileDialogAnswer> WidgetDialogs::fileDialog(QWidget *parent,
                                                          const FileDialogRequest &request)
{
    const bool open = request.kind == FileDialogKind::Open;
    // Outlives the dialog, which only borrows it.
    NameOnlyIconProvider icons;
    QFileDialog dialog(parent);
    dialog.setIconProvider(&icons);
    // Qt's own dialog, so that the patterns below reach its file list.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open && (request.flags & FileDialogFlags::FileMustExist)
                           ? QFileDialog::ExistingFile
                           : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite,
                     !(request.flags & FileDialogFlags::OverwritePrompt));

    const QList<FileFilterEntry> entries = parseFileFilter(request.filter);
    QStringList descriptions;
    for (const FileFilterEntry &entry : entries)
        descriptions.append(entry.description);
    // The dialog reads its patterns from the parentheses of a description, where the
    // descriptions only say what the patterns are; the list follows the real patterns.
    auto *model = dialog.findChild<QFileSystemModel *>();
    auto applyPatterns = [&](const QString &description) {
        const qsizetype index = descriptions.indexOf(description);
        if (model && index >= 0)
            model->setNameFilters(filePatterns(entries[index]));
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, applyPatterns);
    if (!descriptions.isEmpty()) {
        dialog.setNameFilters(descriptions);
        const QString selected = descriptions.value(request.filterIndex - 1, descriptions.first());
        dialog.selectNameFilter(selected);
        applyPatterns(selected);
    }
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return FileDialogAnswer{dialog.selectedFiles().first(),
                            int(descriptions.indexOf(dialog.selectedNameFilter())) + 1};
}
