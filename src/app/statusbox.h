#pragma once

#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QTextLayout>
#include <QWidget>

#include <optional>

// A read-only box of one line of centred text on its own background: the side panel's time,
// weekday and date. It looks as a read-only line edit without a frame does, text placement
// included, but a new text costs it a fill and one line of text where the text changed, and
// its parent paints nothing behind it. A text whose characters the font shapes one by one,
// as the time's digits, is put together from glyphs shaped once, not shaped again each
// second. The mouse selects its text into the selection clipboard and its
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
    struct Glyph {
        quint32 index = 0;
        // Where the glyph sits from the start of its character, baseline included.
        QPointF position;
        qreal advance = 0;
        // How far the glyph's ink reaches past its advance, which a line's width includes
        // when the glyph ends it.
        qreal overhang = 0;
        qreal ascent = 0;
        QRawFont font;
    };

    void layOut();
    // The layout of the whole text, made only when the mouse, a selection or assistive
    // technology asks for it.
    const QTextLayout &layout() const;
    std::optional<QGlyphRun> composed();
    const std::optional<Glyph> &glyphOf(QChar character) const;
    bool shapedApart(QChar first, QChar second) const;
    // Where the old text's and the new one's glyphs from the first changed character to the
    // last may have left ink.
    QRect changedArea(const QString &before, const std::optional<QGlyphRun> &runBefore,
                      qreal widthBefore) const;
    qreal xOf(int offset) const;
    // Where a read-only line edit puts the top left of the line: centred in the box less two
    // pixels at either side, or, when it is wider than that, with its end at the right edge.
    QPoint lineOrigin() const;
    int lineTop() const;
    void copySelection();

    QString m_text;
    mutable QTextLayout m_layout;
    mutable bool m_laidOut = false;
    // The line put together from single glyphs, when the text allows it.
    std::optional<QGlyphRun> m_run;
    qreal m_width = 0;
    qreal m_ascent = 0;
    // Per font: each character's glyph when shaped alone (none when it is not one glyph of
    // the box's font), and whether two characters side by side are shaped as they are
    // apart (no kerning, no ligature).
    mutable QHash<char16_t, std::optional<Glyph>> m_glyphs;
    mutable QHash<quint32, bool> m_apart;
    int m_anchor = 0;
    int m_cursor = 0;
};
