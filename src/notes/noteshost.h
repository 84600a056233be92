#pragma once

#include "notestextbox.h"
#include "state/filefailure.h"
#include "ui/childwindowhost.h"

#include <QString>

#include <optional>

// What File > Open and File > Save need of the main window: its child windows, and its file
// procedures, which hand the file work to NotesFile.
class NotesHost : public ChildWindowHost {
public:
    virtual void LoadFile(const QString &FileToLoad, NotesTextBox *TextBoxToFill,
                          NotesTextBox::Done done) = 0;
    virtual std::optional<FileFailure> SaveFile(const QString &FileToSave,
                                                NotesTextBox *TextBoxToCopy) = 0;
};
