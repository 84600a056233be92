#pragma once

#include "textsearch.h"

#include <QWidget>

class NotesTextBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The notes window's find bar, under the text box: find forwards and backwards, with or
// without letter case and word edges, replace one match or all of them. It says what came of
// a search in a line of its own (not found, or gone round the end of the text), so no box
// stands in the way of typing. It searches with the text box's own search (TextSearch).
//
// Keys, wherever the focus is in the notes window: Ctrl+F finds, F3 finds the next match and
// Shift+F3 the one before, Ctrl+H replaces. In the bar, Enter finds the next match (with
// Shift the one before; in the replacement box it replaces) and Escape closes the bar.
class FindBar : public QWidget {
    Q_OBJECT

public:
    FindBar(NotesTextBox *box, QWidget *parent);

    // Gives `window` the bar's keys.
    void addShortcutsTo(QWidget *window);
    // How much of the window's height the bar takes: none while it is closed.
    int heightShown() const;

    // Shows the bar, the replacement row only for Replace, and puts the focus in the box for
    // the text to find, with the box's selection there when it is one short line.
    void Find();
    void Replace();
    void FindNext();
    void FindPrevious();
    // Replaces the selection when it is a match, then selects the next match.
    void ReplaceOne();
    void ReplaceAll();
    // Closes the bar and gives the text box the focus.
    void CloseBar();

    QString status() const;

    QLineEdit *txtFind;
    QLineEdit *txtReplace;
    QCheckBox *chkMatchCase;
    QCheckBox *chkWholeWord;
    QPushButton *cmdNext;
    QPushButton *cmdPrevious;
    QPushButton *cmdReplace;
    QPushButton *cmdReplaceAll;
    QToolButton *cmdCloseBar;
    QLabel *lblStatus;

signals:
    // The bar opened or closed, or its replacement row did: the text box makes room.
    void heightChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void open(bool replacing);
    void search(TextSearch::Direction direction, qsizetype from);
    SearchRequest request() const;
    void setStatus(const QString &text);
    void placeUnderBox();

    NotesTextBox *m_box;
    TextSearch m_search;
    QList<QWidget *> m_replaceRow;
};
