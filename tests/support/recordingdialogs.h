#pragma once

#include "platform/dialogs.h"

#include <QList>
#include <QTest>

#include <functional>

struct AskedBox {
    QWidget *parent;
    QString text;
    QString title;
    MessageIcon icon;
    MessageButtons buttons;
};

// Answers message boxes and file dialogs from queues and records what each asked;
// installed for its lifetime. A box or file dialog that finds its queue empty was not
// expected: it fails the running test (naming it) and is answered Cancel, so the test never
// blocks on it.
class RecordingDialogs final : public Dialogs {
public:
    RecordingDialogs() { Dialogs::install(this); }
    ~RecordingDialogs() override { Dialogs::install(nullptr); }

    MessageResult messageBox(QWidget *parent, const QString &text, const QString &title,
                             MessageIcon icon, MessageButtons buttons) override
    {
        asked.append({parent, text, title, icon, buttons});
        if (whileOpen) {
            // A copy: the hook may open further boxes, which grow the list.
            const AskedBox box = asked.last();
            whileOpen(box);
        }
        if (answers.isEmpty()) {
            const QByteArray message =
                "unexpected message box \"" + title.toUtf8() + "\": \"" + text.toUtf8() + '"';
            QTest::qFail(message.constData(), __FILE__, __LINE__);
            return MessageResult::Cancel;
        }
        return answers.takeFirst();
    }

    std::optional<FileDialogAnswer> fileDialog(QWidget *, const FileDialogRequest &request) override
    {
        askedFiles.append(request);
        if (fileAnswers.isEmpty()) {
            QTest::qFail("unexpected file dialog", __FILE__, __LINE__);
            return std::nullopt;
        }
        const std::optional<QString> path = fileAnswers.takeFirst();
        if (!path)
            return std::nullopt;
        return FileDialogAnswer{*path, request.filterIndex};
    }

    QList<AskedBox> asked;
    // Runs while a box is "open", before it is answered: a test moves the clock or runs
    // ticks here, as the event loop would under a real modal box.
    std::function<void(const AskedBox &)> whileOpen;
    QList<MessageResult> answers;
    QList<FileDialogRequest> askedFiles;
    // A path confirms the file dialog with that file; std::nullopt cancels it.
    QList<std::optional<QString>> fileAnswers;
};
