#pragma once

#include <QString>

class QWidget;

// The notes window's one file dialog object. Its settings and the chosen file name stay
// from one use to the next for as long as the window lives; a cancel leaves them as they
// were. The dialogs themselves come through the `Dialogs` seam.
class CommonDialog {
public:
    QString Filter;
    int FilterIndex = 0;
    int Flags = 0;
    // Empty until the first choice.
    QString FileName;

    // Each returns false when the user cancelled.
    bool ShowOpen(QWidget *parent);
    bool ShowSave(QWidget *parent);

private:
    bool show(QWidget *parent, bool open);
};
