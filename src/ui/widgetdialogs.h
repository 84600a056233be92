#pragma once

#include "platform/dialogs.h"

// The suite's message boxes and file dialogs as the person sees them, made with the widget
// toolkit. The application installs them at start; tests install recorders instead.
class WidgetDialogs final : public Dialogs {
public:
    MessageResult messageBox(QWidget *parent, const QString &text, const QString &title,
                             MessageIcon icon, MessageButtons buttons) override;
    std::optional<FileDialogAnswer> fileDialog(QWidget *parent,
                                               const FileDialogRequest &request) override;
};
