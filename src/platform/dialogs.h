#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

enum class MessageIcon { None = 0, Critical = 16, Exclamation = 48, Information = 64 };
enum class MessageButtons { Ok, OkCancel, SaveDiscardCancel };
enum class MessageResult { Ok = 1, Cancel = 2, Save = 6, Discard = 7 };

enum class FileDialogKind { Open, Save };

// The settings of a common file dialog. `filter` pairs descriptions and patterns with "|"
// ("Text files (*.txt)|*.txt"); `filterIndex` counts its entries from 1.
struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    QString filter;
    int filterIndex = 1;
    int flags = 0;
    QString fileName;
};

// What the user confirmed in a file dialog: the full path and the entry of the filter.
struct FileDialogAnswer {
    QString fileName;
    int filterIndex = 1;
};

// Flags of a file dialog, in the classic common-dialog values.
namespace FileDialogFlags {
inline constexpr int OverwritePrompt = 0x2;
inline constexpr int FileMustExist = 0x1000;
} // namespace FileDialogFlags

struct FileFilterEntry {
    QString description;
    QStringList patterns;
};
// The entries of a "description|pattern|..." filter; patterns are separated by ";".
QList<FileFilterEntry> parseFileFilter(const QString &filter);

// Every message box and file dialog of the suite goes through this seam, so a test can answer it
// and see exactly what was asked.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal box; an empty title shows the suite's title. Holds the caller until answered.
    virtual MessageResult messageBox(QWidget *parent, const QString &text, const QString &title,
                                     MessageIcon icon, MessageButtons buttons) = 0;
    // A modal open-file or save-file dialog; no answer when the user cancelled.
    virtual std::optional<FileDialogAnswer> fileDialog(QWidget *parent,
                                                       const FileDialogRequest &request) = 0;

    static Dialogs &current();
    // Installs the dialogs for the whole process: the application its widget dialogs, a test
    // its recorder. With none installed, or after nullptr, every box goes unanswered.
    static void install(Dialogs *dialogs);
};

inline const QString SuiteTitle = QStringLiteral("Horalune");
