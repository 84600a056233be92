#pragma once

#include <QTextLayout>
#include <QWidget>

// A read-only box of one line of centred text on its own background: the side panel's time,
// weekday and date. It looks as a read-only line edit without a frame does, text placement
// included, but a new text costs it one layout, one fill and one line of text, and its
// parent paints nothing behind it. The mouse selects its text into the selection clipboard and its
// menu copies it, as the line edit's does; it never takes the keyboard.
class StatusBox : public QWidget {
    Q_OBJECT

public:
    explicit StatusBox(const QString &text, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

    // The selection runs from the anchor to the cursor, either way round.
    int selectionStart() const { return qMin(m_anchor, m_cursor); }
    int selectionEnd() const { return qMax(m_anchor, m_cursor); }
    int cursorPosition() const { return m_cursor; }
    void setSelection(int anchor, int cursor);
    QString selectedText() const;
    void selectAll();

    // The character boundary nearest to x, and the cell of the character at the offset.
    int offsetAt(qreal x) const;
    QRect characterRect(int offset) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void layOut();
    qreal xOf(int offset) const;
    // Where a read-only line edit puts the top left of the line: centred in the box less two
    // pixels at either side, or, when it is wider than that, with its end at the right edge.
    QPoint lineOrigin() const;
    int lineTop() const;
    void copySelection();

    QString m_text;
    QTextLayout m_layout;
    int m_anchor = 0;
    int m_cursor = 0;
};
