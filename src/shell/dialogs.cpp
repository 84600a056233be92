/*
 * Provides the default Dialogs, which builds a fresh QMessageBox per call, and a process-wide
 * pointer that install can swap and current dereferences.
 */
#include "dialogs.h"

#include <QMessageBox>

namespace {
class QtDialogs final : public Dialogs {
public:
    MessageResult messageBox(QWidget *parent, const QString &text, const QString &title,
                             MessageIcon icon, MessageButtons buttons) override
    {
        QMessageBox box(parent);
        box.setText(text);
        box.setWindowTitle(title.isEmpty() ? SuiteTitle : title);
        // Maps the suite's icon codes onto Qt's icons; None leaves the box without one.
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
        if (buttons == MessageButtons::OkCancel) {
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            // Escape answers Cancel, while Enter stays on Ok in both layouts.
            box.setEscapeButton(QMessageBox::Cancel);
        } else {
            box.setStandardButtons(QMessageBox::Ok);
        }
        box.setDefaultButton(QMessageBox::Ok);
        // Any answer other than Ok, including a box dismissed some other way, is reported as
        // Cancel.
        return box.exec() == QMessageBox::Ok ? MessageResult::Ok : MessageResult::Cancel;
    }
};

QtDialogs qtDialogs;
Dialogs *installed = &qtDialogs;
} // namespace

Dialogs &Dialogs::current()
{
    return *installed;
}

void Dialogs::install(Dialogs *dialogs)
{
    installed = dialogs ? dialogs : &qtDialogs;
}
