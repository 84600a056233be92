#include "readoutlabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QStyle>

namespace {
class ReadoutAccessible : public QAccessibleWidget {
public:
    explicit ReadoutAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return static_cast<const QLabel *>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *readoutAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("ReadoutLabel") && object && object->isWidgetType())
        return new ReadoutAccessible(static_cast<QWidget *>(object));
    return nullptr;
}
} // namespace

ReadoutLabel::ReadoutLabel()
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(readoutAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
}

void ReadoutLabel::showReadout(const QString &text)
{
    if (text == this->text())
        return;
    setText(text);
    fitText();
    QAccessibleValueChangeEvent event(this, text);
    QAccessible::updateAccessibility(&event);
}

// The designed font's half 'x' of room on either side, as a framed label keeps.
QRect ReadoutLabel::textRect() const
{
    const int indent = fontMetrics().horizontalAdvance(u'x') / 2;
    return contentsRect().adjusted(indent, 0, -indent, 0);
}

void ReadoutLabel::fitText()
{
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
