/*
 * Draws a fitted text and font for the readout while the QLabel text keeps the whole number, which
 * screen readers read. showReadout sets the text, refits and announces the change; resizes and
 * font changes refit as well, and paintEvent draws only what m_shown holds.
 */
#include "readoutlabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace {
// The readout's text through the text interface, as screen readers read a label, and as its
// value. The readout has no caret and no selection.
class ReadoutAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ReadoutAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::StaticText)
    {
    }

    // Screen readers reach the text calls below through this cast; other interface types fall back
    // to the widget's own.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return readout();
        return QAccessibleWidget::text(kind);
    }

    // With no caret or selection, each selection and cursor call reports offset 0 or does nothing.
    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString whole = readout();
        // Clamping turns any out-of-range request into a shorter or empty text: an end before the
        // start is raised to it.
        startOffset = std::clamp(startOffset, 0, int(whole.size()));
        endOffset = std::clamp(endOffset, startOffset, int(whole.size()));
        return whole.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(readout().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    // The label's text, not the fitted one, so a reader hears every digit even when an ellipsis is
    // drawn.
    QString readout() const { return static_cast<const QLabel *>(widget())->text(); }
};

QAccessibleInterface *readoutAccessible(const QString &className, QObject *object)
{
    // Returning nullptr for other objects lets Qt try its other factories.
    if (className == QLatin1String("ReadoutLabel") && object && object->isWidgetType())
        return new ReadoutAccessible(static_cast<QWidget *>(object));
    return nullptr;
}
} // namespace

ReadoutLabel::ReadoutLabel()
{
    // A function-local static runs its initialiser once, so the factory is installed once however
    // many labels are made.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(readoutAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
}

void ReadoutLabel::showReadout(const QString &text)
{
    // An unchanged text refits nothing and announces nothing.
    if (text == this->text())
        return;
    const QString former = this->text();
    setText(text);
    fitText();
    // A screen reader announces a text change of a label; the value is for those that read
    // values.
    QAccessibleTextUpdateEvent changed(this, 0, former, text);
    QAccessible::updateAccessibility(&changed);
    QAccessibleValueChangeEvent value(this, text);
    QAccessible::updateAccessibility(&value);
}

// The designed font's half 'x' of room on either side, as a framed label keeps.
QRect ReadoutLabel::textRect() const
{
    const int indent = fontMetrics().horizontalAdvance(u'x') / 2;
    return contentsRect().adjusted(indent, 0, -indent, 0);
}

void ReadoutLabel::fitText()
{
    // The width of textRect, so fitting and drawing use the same indented box.
    m_shown = fitReadout(text(), font(), textRect().width(), this);
    update();
}

void ReadoutLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(m_shown.font);
    style()->drawItemText(&painter, textRect(), int(alignment()), palette(), isEnabled(),
                          m_shown.text, foregroundRole());
}

void ReadoutLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fitText();
}

void ReadoutLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitText();
}
