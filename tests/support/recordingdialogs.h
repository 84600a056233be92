#pragma once

#include "shell/dialogs.h"

#include <QList>

struct AskedBox {
    QString text;
    QString title;
    MessageIcon icon;
    MessageButtons buttons;
};

// Answers message boxes from a queue and records what each asked. A box that finds the
// queue empty is answered Cancel, so a test never blocks on one.
class RecordingDialogs final : public Dialogs {
public:
    RecordingDialogs() { Dialogs::install(this); }
    ~RecordingDialogs() override { Dialogs::install(nullptr); }

    MessageResult messageBox(QWidget *, const QString &text, const QString &title, MessageIcon icon,
                             MessageButtons buttons) override
    {
        asked.append({text, title, icon, buttons});
        return answers.isEmpty() ? MessageResult::Cancel : answers.takeFirst();
    }

    QList<AskedBox> asked;
    QList<MessageResult> answers;
};
