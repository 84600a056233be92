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
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    // Without its cache the layout shapes the text again at every paint.
    m_layout.setCacheEnabled(true);
    m_anchor = m_cursor = int(m_text.size());
    layOut();
}

void StatusBox::setText(const QString &text)
{
    // The clock tick sets every box each second; the same text again would only repaint it.
    if (text == m_text)
        return;
    const QString before = m_text;
    m_text = text;
    m_anchor = m_cursor = int(m_text.size());
    layOut();
    // Painted at once rather than from a posted request, which would wake the event loop
    // once more only to come back here.
    repaint();
    QAccessibleTextUpdateEvent event(this, 0, before, m_text);
    QAccessible::updateAccessibility(&event);
}

void StatusBox::setSelection(int anchor, int cursor)
{
    const int size = int(m_text.size());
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
    m_layout.setText(m_text);
    m_layout.setFont(font());
    m_layout.beginLayout();
    m_layout.createLine();
    m_layout.endLayout();
}

qreal StatusBox::xOf(int offset) const
{
    return lineOrigin().x() + m_layout.lineAt(0).cursorToX(offset);
}

int StatusBox::offsetAt(qreal x) const
{
    return m_layout.lineAt(0).xToCursor(x - lineOrigin().x());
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
    return (height() - fontMetrics().height() + 1) / 2;
}

QPoint StatusBox::lineOrigin() const
{
    const QTextLine line = m_layout.lineAt(0);
    const int lineWidth = width() - 2 * sideMargin;
    const int used = qRound(line.naturalTextWidth()) + cursorWidth;
    const int scroll = used <= lineWidth ? (used - lineWidth) / 2 : used - lineWidth;
    // The line's own ascent may differ from the font's, for a glyph from another font; the
    // baseline stays where the font puts it.
    return QPoint(sideMargin - scroll, lineTop() - int(line.ascent() - fontMetrics().ascent()));
}

void StatusBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().text().color());
    QList<QTextLayout::FormatRange> selections;
    if (selectionStart() != selectionEnd()) {
        QTextLayout::FormatRange selected;
        selected.start = selectionStart();
        selected.length = selectionEnd() - selectionStart();
        selected.format.setBackground(palette().highlight());
        selected.format.setForeground(palette().highlightedText());
        selections << selected;
    }
    m_layout.draw(&painter, lineOrigin(), selections, rect());
}

void StatusBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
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
    if (event->type() == QEvent::FontChange)
        layOut();
}

void StatusBox::copySelection()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && selectionStart() != selectionEnd())
        clipboard->setText(selectedText(), QClipboard::Selection);
}
