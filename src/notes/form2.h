#pragma once

// The notes pad: one free text kept in the desk between runs. The text box holds the
// current text while the window is open; the desk gets it back at Unload and at exit.

#include "shell/childform.h"

class QPlainTextEdit;

class Form2 : public ChildForm {
    Q_OBJECT

public:
    Form2();

    // The text with CR LF line ends, as the desk keeps it.
    QString text() const;
    void setText(const QString &text);

    void storeInDesk() override;

protected:
    void loadContents() override;

private:
    QPlainTextEdit *Text1;
};
