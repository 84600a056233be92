#pragma once

// The notes pad: one free text kept in the desk between runs, and File > Open and Save of
// plain text files. The text box is the only holder of the text while the window is open;
// the desk gets it back at Unload and at exit. Open replaces the text of the box, never the
// desk's. The main window's menu handlers forward to notescommands, which work through this
// window's dialog object and the file procedures of notesfile. The find bar (findbar.h)
// opens under the text box, which then leaves it room.

#include "commondialog.h"
#include "ui/childform.h"

class FindBar;
class NotesTextBox;

class Form2 : public ChildForm {
    Q_OBJECT

public:
    explicit Form2(DeskState &desk);

    // The text as the box holds it, UTF-8, once a replacement under way is in.
    QByteArray text();
    void setText(const QByteArray &text);

    void storeInDesk() override;

    // Whether the text is what this run's last Open read or last Save wrote, unedited since.
    bool matchesItsFile();
    // The text is now what is in a file: an Open has read it or a Save written it.
    void markAsInItsFile();

    // Fits the text box to the window: outer height less 435 twips and the find bar's height,
    // outer width less 135.
    void Form_Resize();

    NotesTextBox *Text1;
    CommonDialog CommonDialog1;
    FindBar *findBar;

protected:
    void loadContents() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The window's size with its frame, as the rule measures it.
    QSize outerSize() const;

    // What the frame adds to the client area, as it was when the window last showed one.
    QSize m_frame;
    // Whether the box's text, as it stood at its last save point, is in a file.
    bool m_savePointInFile = false;
};
