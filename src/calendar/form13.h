#pragma once

// The calendar: one month of one year as a grid of day numbers under seven weekday
// headings, Monday first, with the Sunday column in red. The year and the month come from
// two drop-down lists; MonthGrid says which cell shows which day, and the window only writes
// the captions. It keeps nothing in the desk beyond its placement and open flag, so every
// load opens on today's month. Today's cell is framed while its month is shown; the main
// window's clock tick moves the frame when the date changes.

#include "ui/childform.h"

#include <array>

class QComboBox;
class QLabel;
class TodayMark;

class Form13 : public ChildForm {
    Q_OBJECT

public:
    explicit Form13(DeskState &desk);

    void Combo1_Click();
    void Combo2_Click();
    void Label10_DblClick(int index);
    void MakeGrid();
    void ShowMonth();
    // Frames today's cell when the grid shows today's month, and no cell otherwise.
    void markToday();

    qint16 shownYear() const { return ShownYear; }
    qint16 firstWeekday() const { return FirstWeekday; }

    QComboBox *Combo1;
    QComboBox *Combo2;
    // Index 0 is the hidden template; 1 to 42 are the day cells, made at load.
    std::array<QLabel *, 43> Label10{};
    // Holds the day cells and names the month it shows for assistive technology.
    QWidget *Grid;
    TodayMark *Today;

protected:
    void loadContents() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillYearList();
    void select(QComboBox *list, int index, void (Form13::*click)());

    qint16 ShownYear = 0;
    qint16 FirstWeekday = 0;
};
