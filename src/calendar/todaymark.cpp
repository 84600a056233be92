#include "todaymark.h"

#include <QPainter>

namespace {
constexpr int PenWidth = 2;
// From the cell's edges to the frame's outer edges: the frame never touches a digit, and
// stays clear of the cells around it.
constexpr QMargins Room(6, 3, 6, 3);
} // namespace

TodayMark::TodayMark(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TodayMark"));
    setAccessibleName(QStringLiteral("Today"));
    // A double-click on the cell reaches the cell, not the frame around it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void TodayMark::frame(const QWidget *cell)
{
    if (!cell) {
        hide();
        return;
    }
    // The first row and the last column lie at the grid's edges, where the frame keeps less
    // room rather than lose a side.
    setGeometry(cell->geometry().marginsAdded(Room) & parentWidget()->rect());
    // Behind the day cells, which lie transparent over it.
    lower();
    show();
}

void TodayMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Highlight), PenWidth));
    painter.setBrush(Qt::NoBrush);
    const qreal inset = PenWidth / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 3, 3);
}
