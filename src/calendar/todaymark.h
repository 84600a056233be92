#pragma once

#include <QWidget>

// The frame drawn around today's day cell. It stands behind the cell, a little larger, so the
// day number keeps its own colour (red on Sundays) and stays readable. Drawn in the palette's
// highlight colour, which the palette keeps apart from the window's background in light and
// dark schemes alike.
class TodayMark : public QWidget {
    Q_OBJECT

public:
    explicit TodayMark(QWidget *parent);

    // Frames `cell`, a sibling of the mark; null hides the mark.
    void frame(const QWidget *cell);

protected:
    void paintEvent(QPaintEvent *event) override;
};
