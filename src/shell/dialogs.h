#pragma once

#include <QString>

class QWidget;

enum class MessageIcon { None = 0, Critical = 16, Exclamation = 48, Information = 64 };
enum class MessageButtons { Ok, OkCancel };
enum class MessageResult { Ok = 1, Cancel = 2 };

// Every message box of the suite goes through this seam, so a test can answer it and see
// exactly what was asked.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal box; an empty title shows the suite's title. Holds the caller until answered.
    virtual MessageResult messageBox(QWidget *parent, const QString &text, const QString &title,
                                     MessageIcon icon, MessageButtons buttons) = 0;

    static Dialogs &current();
    // Installs the dialogs for the whole process; nullptr goes back to the real ones.
    static void install(Dialogs *dialogs);
};

inline const QString SuiteTitle = QStringLiteral("Horalune");
