/*
 * Turns the About icon into a label that takes the focus, emits doubleClicked on a mouse
 * double-click and draws a focus frame while it has the focus. A factory, installed on the first
 * construction, gives each widget of class AboutIcon an AccessibleAboutIcon. Its press action
 * emits the same doubleClicked signal, so assistive technology and the mouse reach one handler.
 */
#include "abouticon.h"

#include <QAccessibleWidget>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {
class AccessibleAboutIcon final : public QAccessibleWidget {
public:
    explicit AccessibleAboutIcon(QWidget *icon) : QAccessibleWidget(icon, QAccessible::Button) {}

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        // Only press is handled here, and any other action falls back to the base class. The cast
        // holds because the factory builds this interface only for widgets of class AboutIcon.
        if (actionName == pressAction())
            emit static_cast<AboutIcon *>(widget())->doubleClicked();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

// Returning null for any other object leaves it to the other installed factories or to Qt's
// default interface.
QAccessibleInterface *accessibleAboutIcon(const QString &className, QObject *object)
{
    if (className == QLatin1String("AboutIcon") && object->isWidgetType())
        return new AccessibleAboutIcon(static_cast<QWidget *>(object));
    return nullptr;
}
} // namespace

AboutIcon::AboutIcon(QWidget *parent) : QLabel(parent)
{
    // A function-local static is initialised once per process, so the factory is installed once
    // however many About windows are made.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&accessibleAboutIcon);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setFocusPolicy(Qt::StrongFocus);
    setAlignment(Qt::AlignCenter);
}

void AboutIcon::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base class runs first, so the label's own double-click handling is kept before the
    // signal goes out.
    QLabel::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

// Keys typed here count towards the greeting, so the user must see where the focus is.
void AboutIcon::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    // initFrom takes the widget's rectangle, palette and state, so the frame runs round the whole
    // label.
    QStyleOptionFocusRect option;
    option.initFrom(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}
