/*
 * Draws a one-line, read-only text box that selects like a line edit but is painted by hand. When
 * every character is a single glyph of the box's font and each neighbouring pair shapes the same
 * as when apart, the text is drawn as one prebuilt glyph run built from per-character caches;
 * otherwise a lazily built text layout draws and measures it. A new text clears the selection and,
 * when the width is unchanged, repaints only the glyphs that changed. Mouse selections go to the
 * selection clipboard, the context menu copies to the main clipboard, and text and selection
 * changes are announced to assistive technology.
 */
#include "statusbox.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>

namespace {
// The line edit's inner margin at either side, and the width it keeps for its cursor.
constexpr int sideMargin = 2;
constexpr int cursorWidth = 1;
} // namespace

StatusBox::StatusBox(const QString &text, QWidget *parent) : QWidget(parent), m_text(text)
{
    // The paint event fills the whole rectangle, so nothing beneath it needs drawing first; the
    // box also takes no focus and keeps the arrow pointer.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    // Without its cache the layout shapes the text again at every paint.
    m_layout.setCacheEnabled(true);
    // Anchor and cursor start together at the end of the text, so nothing is selected.
    m_anchor = m_cursor = int(m_text.size());
    layOut();
}

void StatusBox::setText(const QString &text)
{
    // The clock tick sets every box each second; the same text again would only repaint it.
    if (text == m_text)
        return;
    // The old text, run and width are kept so that changedArea can compare the two drawings; a new
    // text always ends any selection, so if a selection was showing, the whole box is repainted.
    const QString before = m_text;
    const std::optional<QGlyphRun> runBefore = m_run;
    const qreal widthBefore = m_width;
    const bool selected = selectionStart() != selectionEnd();
    m_text = text;
    m_anchor = m_cursor = int(m_text.size());
    layOut();
    // Painted at once rather than from a posted request, which would wake the event loop
    // once more only to come back here.
    if (selected)
        repaint();
    else
        repaint(changedArea(before, runBefore, widthBefore));
    QAccessibleTextUpdateEvent event(this, 0, before, m_text);
    QAccessible::updateAccessibility(&event);
}

void StatusBox::setSelection(int anchor, int cursor)
{
    const int size = int(m_text.size());
    // Both ends are clamped to the text: with eight characters, setSelection(-3, 20) selects 0 to
    // 8.
    m_anchor = qBound(0, anchor, size);
    m_cursor = qBound(0, cursor, size);
    update();
    QAccessibleTextSelectionEvent event(this, selectionStart(), selectionEnd());
    event.setCursorPosition(m_cursor);
    QAccessible::updateAccessibility(&event);
}

QString StatusBox::selectedText() const
{
    return m_text.mid(selectionStart(), selectionEnd() - selectionStart());
}

void StatusBox::selectAll()
{
    setSelection(0, int(m_text.size()));
    copySelection();
}

void StatusBox::layOut()
{
    // The layout is only marked stale here; layout() rebuilds it when it is next read. When a
    // glyph run is built, composed has already set the width and ascent, so the layout is measured
    // only when no run is built.
    m_laidOut = false;
    m_run = composed();
    if (!m_run) {
        const QTextLine line = layout().lineAt(0);
        m_width = line.naturalTextWidth();
        m_ascent = line.ascent();
    }
}

const QTextLayout &StatusBox::layout() const
{
    // Rebuilt as a single line from the current text and font only after layOut has marked it
    // stale.
    if (!m_laidOut) {
        m_layout.setText(m_text);
        m_layout.setFont(font());
        m_layout.beginLayout();
        m_layout.createLine();
        m_layout.endLayout();
        m_laidOut = true;
    }
    return m_layout;
}

std::optional<QGlyphRun> StatusBox::composed()
{
    // Trailing white space is left out of a line's width, and the lines a font may draw
    // along the text are the layout's; such a text is laid out whole.
    const QFont font = this->font();
    if (m_text.isEmpty() || m_text.back().isSpace() || font.underline() || font.overline() ||
        font.strikeOut())
        return std::nullopt;
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(m_text.size());
    positions.reserve(m_text.size());
    qreal x = 0;
    std::optional<Glyph> first;
    std::optional<Glyph> glyph;
    // Traced with "12:34:56": each character's glyph is looked up once and cached, each pair such
    // as '1','2' is checked for shaping apart, and each glyph is placed at the sum of the advances
    // before it.
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        glyph = glyphOf(m_text[i]);
        // A character without a single glyph, a glyph from another font or with another ascent, or
        // a pair that shapes together sends the whole text to the layout instead.
        if (!glyph || (first && (glyph->font != first->font || glyph->ascent != first->ascent)) ||
            (i > 0 && !shapedApart(m_text[i - 1], m_text[i])))
            return std::nullopt;
        if (!first)
            first = glyph;
        indexes.append(glyph->index);
        positions.append(glyph->position + QPointF(x, 0));
        x += glyph->advance;
    }
    // A line's width takes the overhang of its last glyph that advances, which a mark at the
    // end is not.
    if (glyph->advance == 0)
        return std::nullopt;
    QGlyphRun run;
    run.setRawFont(first->font);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    // The width adds the last glyph's overhang beyond its advance, matching how the layout
    // measures a line.
    m_width = x + glyph->overhang;
    m_ascent = first->ascent;
    return run;
}

const std::optional<StatusBox::Glyph> &StatusBox::glyphOf(QChar character) const
{
    const auto found = m_glyphs.constFind(character.unicode());
    if (found != m_glyphs.cend())
        return *found;
    std::optional<Glyph> glyph;
    QTextLayout alone(QString(character), font());
    alone.beginLayout();
    const QTextLine line = alone.createLine();
    alone.endLayout();
    const QList<QGlyphRun> runs = alone.glyphRuns();
    // A glyph is accepted only when the character alone makes one run of one glyph in the box's
    // own font; a surrogate half, a fallback font or several glyphs leave the entry empty, and
    // that empty result is cached too.
    if (runs.size() == 1 && runs[0].glyphIndexes().size() == 1 && !character.isSurrogate() &&
        runs[0].rawFont() == QRawFont::fromFont(font()))
        glyph = Glyph{runs[0].glyphIndexes()[0], runs[0].positions()[0], line.horizontalAdvance(),
                      line.naturalTextWidth() - line.horizontalAdvance(), line.ascent(),
                      runs[0].rawFont()};
    return *m_glyphs.insert(character.unicode(), glyph);
}

bool StatusBox::shapedApart(QChar first, QChar second) const
{
    // The two UTF-16 units are packed into one key; ':' followed by '3' gives 0x003A0033.
    const quint32 key = quint32(first.unicode()) << 16 | second.unicode();
    const auto found = m_apart.constFind(key);
    if (found != m_apart.cend())
        return *found;
    // Called only after glyphOf has succeeded for both characters, because composed checks each
    // glyph before checking its pair.
    const Glyph a = *glyphOf(first);
    const Glyph b = *glyphOf(second);
    QTextLayout pair(QString(first) + second, font());
    pair.beginLayout();
    const QTextLine line = pair.createLine();
    pair.endLayout();
    const QList<QGlyphRun> runs = pair.glyphRuns();
    // The pair counts as apart only when it lays out as the same two glyphs at their lone
    // positions, the second shifted by the first's advance, with the same total advance; kerning
    // or a ligature makes it false.
    const bool apart = runs.size() == 1 &&
                       runs[0].glyphIndexes() == QList<quint32>{a.index, b.index} &&
                       runs[0].positions() ==
                           QList<QPointF>{a.position, b.position + QPointF(a.advance, 0)} &&
                       line.horizontalAdvance() == a.advance + b.advance;
    return *m_apart.insert(key, apart);
}

QRect StatusBox::changedArea(const QString &before, const std::optional<QGlyphRun> &runBefore,
                             qreal widthBefore) const
{
    // A line of another width is centred elsewhere.
    if (!runBefore || !m_run || before.size() != m_text.size() || widthBefore != m_width)
        return rect();
    // For "12:34:56" becoming "12:34:57", both scans stop at index 7, so only the old and new
    // glyphs there are joined into the area to repaint.
    qsizetype first = 0;
    while (first < m_text.size() && before[first] == m_text[first])
        ++first;
    if (first == m_text.size())
        return {};
    qsizetype last = m_text.size() - 1;
    while (before[last] == m_text[last])
        --last;
    const QPointF origin = lineOrigin();
    QRectF ink;
    for (const QGlyphRun *run : {&*runBefore, &*m_run}) {
        for (qsizetype i = first; i <= last; ++i)
            ink |= run->rawFont()
                       .boundingRect(run->glyphIndexes()[i])
                       .translated(origin + run->positions()[i]);
    }
    // Antialiasing may shade a pixel beyond the outline's box.
    const QRect area = ink.toAlignedRect().adjusted(-1, 0, 1, 0);
    return QRect(area.left(), 0, area.width(), height()) & rect();
}

qreal StatusBox::xOf(int offset) const
{
    return lineOrigin().x() + layout().lineAt(0).cursorToX(offset);
}

int StatusBox::offsetAt(qreal x) const
{
    return layout().lineAt(0).xToCursor(x - lineOrigin().x());
}

QRect StatusBox::characterRect(int offset) const
{
    if (offset < 0 || offset >= m_text.size())
        return {};
    const qreal left = xOf(offset);
    return QRectF(left, lineTop(), xOf(offset + 1) - left, fontMetrics().height()).toAlignedRect();
}

int StatusBox::lineTop() const
{
    // Centres the font's height in the box, rounding up: a box 19 high with a 14-pixel font gives
    // (19 - 14 + 1) / 2 = 3.
    return (height() - fontMetrics().height() + 1) / 2;
}

QPoint StatusBox::lineOrigin() const
{
    const int lineWidth = width() - 2 * sideMargin;
    const int used = qRound(m_width) + cursorWidth;
    // A line that fits is centred: with 45 pixels inside the margins and 41 used, scroll is -2 and
    // the text starts at x = 4. A longer line is shifted left so that its end stays in view: 60
    // used gives x = -13.
    const int scroll = used <= lineWidth ? (used - lineWidth) / 2 : used - lineWidth;
    // The line's own ascent may differ from the font's, for a glyph from another font; the
    // baseline stays where the font puts it.
    return QPoint(sideMargin - scroll, lineTop() - int(m_ascent - fontMetrics().ascent()));
}

void StatusBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().text().color());
    // A glyph run cannot highlight a range, so any selection is drawn through the layout.
    if (m_run && selectionStart() == selectionEnd()) {
        painter.drawGlyphRun(lineOrigin(), *m_run);
        return;
    }
    QList<QTextLayout::FormatRange> selections;
    if (selectionStart() != selectionEnd()) {
        QTextLayout::FormatRange selected;
        selected.start = selectionStart();
        selected.length = selectionEnd() - selectionStart();
        selected.format.setBackground(palette().highlight());
        selected.format.setForeground(palette().highlightedText());
        selections << selected;
    }
    layout().draw(&painter, lineOrigin(), selections, rect());
}

void StatusBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // A press puts anchor and cursor together at the nearest offset, so a drag with the left
    // button then extends the selection from there.
    const int offset = offsetAt(event->position().x());
    setSelection(offset, offset);
}

void StatusBox::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    setSelection(m_anchor, offsetAt(event->position().x()));
}

void StatusBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    copySelection();
}

void StatusBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    selectAll();
}

void StatusBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    // A new text, due while the menu is open, may have taken the selection away.
    QAction *copy = menu.addAction(tr("&Copy"), this, [this] {
        if (selectionStart() != selectionEnd())
            QGuiApplication::clipboard()->setText(selectedText());
    });
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(selectionStart() != selectionEnd());
    menu.addSeparator();
    QAction *all = menu.addAction(tr("Select All"), this, &StatusBox::selectAll);
    all->setShortcut(QKeySequence::SelectAll);
    all->setEnabled(!m_text.isEmpty());
    menu.exec(event->globalPos());
}

void StatusBox::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The glyph and pair caches are keyed by character only and hold results for the old font, so
    // both are cleared before the text is composed again, as happens when the side panel sets its
    // fitted font.
    if (event->type() == QEvent::FontChange) {
        m_glyphs.clear();
        m_apart.clear();
        layOut();
    }
}

void StatusBox::copySelection()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Copies only where the platform keeps a selection clipboard, and only a non-empty selection.
    if (clipboard->supportsSelection() && selectionStart() != selectionEnd())
        clipboard->setText(selectedText(), QClipboard::Selection);
}
