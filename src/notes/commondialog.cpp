/*
 * Shows the open or save dialog through Dialogs::current(), with the object's fields as the
 * request, and copies the chosen file name and filter index back only when the user did not
 * cancel.
 */
#include "commondialog.h"

#include "platform/dialogs.h"

bool CommonDialog::ShowOpen(QWidget *parent)
{
    return show(parent, true);
}

bool CommonDialog::ShowSave(QWidget *parent)
{
    return show(parent, false);
}

bool CommonDialog::show(QWidget *parent, bool open)
{
    const FileDialogRequest request{open ? FileDialogKind::Open : FileDialogKind::Save, Filter,
                                    FilterIndex, Flags, FileName};
    const std::optional<FileDialogAnswer> answer = Dialogs::current().fileDialog(parent, request);
    if (!answer)
        return false;
    FileName = answer->fileName;
    FilterIndex = answer->filterIndex;
    return true;
}
