#pragma once

#include <QRect>
#include <QSize>
#include <QStringList>

#include <optional>
#include <vector>

class QWidget;

// A control keeps the size it was designed with unless its font needs more room for its
// text: the designs assume a smaller font than most desktops give, and a cut-off caption or
// a box that scrolls its own start away reads worse than a control a few pixels wider.
namespace TextFit {
// Where a control lies along one axis, from its start up to (not including) its end, and
// how much it grew along it.
struct Span {
    int start;
    int end;
    int growth;
};

// The least size in which `control` shows `text` whole: a label, an option or push button
// with that caption, a box with that text (the cursor after it included) or a drop-down
// list with that entry.
QSize needed(const QWidget *control, const QString &text);
// The same for the text the control holds now; for a drop-down list, its widest entry.
QSize needed(const QWidget *control);

// The controls of one container, placed from their designed twips. A control that grows
// moves every control designed after it (to its right, or below it) on by as much as it
// grew, so the design's gaps stay and no two controls come to overlap that did not in the
// design; controls designed alike in one column (row) grow alike, so the column keeps its
// edges. Controls that nothing pushes keep their designed place. The container grows by as
// much as its contents reach further than they did in the design.
class Layout {
public:
    // A control that must show each of `texts` whole; with none, the text it holds when
    // apply() measures it.
    void add(QWidget *control, double left, double top, double width, double height,
             const QStringList &texts = {});
    // A control that holds controls of its own, grown by what they need.
    void add(QWidget *control, double left, double top, double width, double height, QSize grownBy);

    // Measures and places every control added (with the texts they hold by then) and returns how
    // much wider and taller than designed the container must be.
    QSize apply();

    // Where a designed coordinate of the container (a line it draws) lands after apply().
    int x(double twips) const;
    int y(double twips) const;

private:
    struct Item {
        QWidget *control;
        QRect designed;
        QStringList texts;
        // For a control holding controls: how much they need beyond its design.
        std::optional<QSize> grownBy;
        // Set by apply().
        QSize grown;
    };

    std::vector<Item> m_items;
    // Set by apply(): each control's place and growth along each axis, and how far it moved.
    std::vector<Span> m_spansX;
    std::vector<Span> m_spansY;
    std::vector<int> m_offsetsX;
    std::vector<int> m_offsetsY;
};
} // namespace TextFit
