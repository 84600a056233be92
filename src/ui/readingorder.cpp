#include "readingorder.h"

#include <QWidget>

#include <algorithm>

namespace {
struct Placed {
    QWidget *control;
    QRect rect;
};

// A control that Tab stops at itself: not one that hands its focus to another, and not one
// of another window, such as a list's pop-up.
bool tabStop(const QWidget *control, const QWidget *container)
{
    return (control->focusPolicy() & Qt::TabFocus) && !control->focusProxy() &&
           control->window() == container->window();
}
} // namespace

void ReadingOrder::apply(QWidget *container)
{
    std::vector<Placed> controls;
    for (QWidget *control : container->findChildren<QWidget *>()) {
        if (tabStop(control, container))
            controls.push_back(
                {control, QRect(control->mapTo(container, QPoint(0, 0)), control->size())});
    }
    std::stable_sort(controls.begin(), controls.end(), [](const Placed &a, const Placed &b) {
        return a.rect.center().y() < b.rect.center().y();
    });
    // A line runs on while the next control's middle lies within the height of the line's
    // first: a button beside a box may stand a little higher or lower than the box.
    for (auto line = controls.begin(); line != controls.end();) {
        const int bottom = line->rect.bottom();
        const auto end = std::find_if(line, controls.end(), [bottom](const Placed &placed) {
            return placed.rect.center().y() > bottom;
        });
        std::stable_sort(line, end, [](const Placed &a, const Placed &b) {
            return a.rect.left() < b.rect.left();
        });
        line = end;
    }
    for (std::size_t i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1].control, controls[i].control);
}
