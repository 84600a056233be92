#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

// Whether a control of a window shows its text whole, measured apart from how the windows
// size their controls: through the room the control's style leaves for the text.
namespace TextRoom {
struct Room {
    QRect room;
    QString text;
};

// The room for the text and the text: a label's, a button's caption, a box's text, a
// drop-down list's widest entry. A box keeps two pixels clear on each side of its text and
// one for the cursor; less room and it scrolls its text.
inline Room of(QWidget *control)
{
    QStyle *style = control->style();
    if (auto *label = qobject_cast<QLabel *>(control))
        return {label->contentsRect(), label->text()};
    if (auto *option = qobject_cast<QRadioButton *>(control)) {
        QStyleOptionButton opt;
        opt.initFrom(option);
        opt.text = option->text();
        return {style->subElementRect(QStyle::SE_RadioButtonContents, &opt, option),
                option->text()};
    }
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.text = button->text();
        return {style->subElementRect(QStyle::SE_PushButtonContents, &opt, button), button->text()};
    }
    if (auto *box = qobject_cast<QLineEdit *>(control)) {
        QStyleOptionFrame opt;
        opt.initFrom(box);
        opt.lineWidth = box->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
        const QRect contents = style->subElementRect(QStyle::SE_LineEditContents, &opt, box)
                                   .marginsRemoved(box->textMargins());
        return {contents.adjusted(2, 0, -3, 0), box->text()};
    }
    if (auto *list = qobject_cast<QComboBox *>(control)) {
        QStyleOptionComboBox opt;
        opt.initFrom(list);
        QString longest;
        for (int i = 0; i < list->count(); ++i) {
            if (list->fontMetrics().horizontalAdvance(list->itemText(i)) >
                list->fontMetrics().horizontalAdvance(longest))
                longest = list->itemText(i);
        }
        return {
            style->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, list),
            longest};
    }
    return {};
}

// What is wrong with how `control` shows in `client`, the client area of its window; empty
// when nothing is. Its text must fit its room; it must lie inside its container and the
// client area, and cover no shown sibling: two controls of a design may share an edge
// pixel, no more.
inline QString fault(QWidget *control, const QWidget *client)
{
    const Room room = of(control);
    if (room.text.isEmpty())
        return QStringLiteral("no text to measure");
    const int width = control->fontMetrics().size(Qt::TextShowMnemonic, room.text).width();
    if (width > room.room.width())
        return QStringLiteral("\"%1\" is %2 px wide in %3 px")
            .arg(room.text)
            .arg(width)
            .arg(room.room.width());
    QWidget *container = control->parentWidget();
    if (!container->rect().contains(control->geometry()))
        return QStringLiteral("reaches beyond %1").arg(container->objectName());
    if (!client->rect().contains(QRect(control->mapTo(client, QPoint(0, 0)), control->size())))
        return QStringLiteral("reaches beyond the client area");
    for (QWidget *sibling : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QRect shared = control->geometry() & sibling->geometry();
        if (sibling != control && !sibling->isHidden() && !shared.isEmpty() && shared.width() > 1 &&
            shared.height() > 1)
            return QStringLiteral("covers %1").arg(sibling->objectName());
    }
    return {};
}
} // namespace TextRoom
