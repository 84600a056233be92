#include "readoutlabel.h"

#include <QAccessible>
#include <QAccessibleWidget>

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
    QAccessibleValueChangeEvent event(this, text);
    QAccessible::updateAccessibility(&event);
}
