#include "textfit.h"

#include "twips.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <functional>
#include <numeric>

namespace {
// A box keeps this much clear on each side of its text; one more pixel holds the cursor.
// Less room and the box scrolls its text sideways.
constexpr int BoxTextMargin = 2;

QSize textSize(const QWidget *control, const QString &text)
{
    return control->fontMetrics().size(Qt::TextShowMnemonic, text);
}

using TextFit::Span;

bool overlap(const Span &a, const Span &b)
{
    return a.start < b.end && b.start < a.end;
}

// How far each control moves along one axis. A control that comes after another (starts
// where the other ends or later, or starts later in the same row, as when a design lets two
// neighbours share a pixel) moves on by what the other moved and grew, less the gap between
// them beyond `spacing`: a grown control may take up part of a wide gap before it pushes.
// Controls that start together (a column) start together still, and so do controls that
// end together end together. Each rule can move a control that another rule has placed, so
// the rules go round until nothing moves; a design whose rules contradict each other ends
// after a bounded number of rounds.
std::vector<int> pushed(const std::vector<Span> &along, const std::vector<Span> &across,
                        int spacing)
{
    const std::size_t count = along.size();
    std::vector<int> offsets(count, 0);
    for (std::size_t round = 0; round <= count; ++round) {
        bool moved = false;
        for (std::size_t c = 0; c < count; ++c) {
            int offset = offsets[c];
            for (std::size_t p = 0; p < count; ++p) {
                const Span &before = along[p];
                const Span &after = along[c];
                if (before.start < after.start &&
                    (before.end <= after.start || overlap(across[p], across[c]))) {
                    const int room = std::max(0, after.start - before.end - spacing);
                    offset = std::max(offset, offsets[p] + before.growth - room);
                }
                if (before.start == after.start)
                    offset = std::max(offset, offsets[p]);
                if (before.end == after.end)
                    offset = std::max(offset, offsets[p] + before.growth - after.growth);
            }
            moved = moved || offset != offsets[c];
            offsets[c] = offset;
        }
        if (!moved)
            break;
    }
    return offsets;
}

// Where a designed coordinate lands between the controls that end before it and those that
// start after it: at the same share of the gap between them as in the design.
int mapped(int designed, const std::vector<Span> &spans, const std::vector<int> &offsets)
{
    // The nearest designed edges on either side, and where the controls there now reach.
    std::optional<int> before, after, movedBefore, movedAfter;
    const auto keep = [](std::optional<int> &kept, int value, const auto &better) {
        if (!kept || better(value, *kept))
            kept = value;
    };
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const Span &span = spans[i];
        if (span.end <= designed) {
            keep(before, span.end, std::greater<>());
            keep(movedBefore, span.end + offsets[i] + span.growth, std::greater<>());
        }
        if (span.start >= designed) {
            keep(after, span.start, std::less<>());
            keep(movedAfter, span.start + offsets[i], std::less<>());
        }
    }
    if (before && after && *after > *before)
        return *movedBefore +
               (designed - *before) * (*movedAfter - *movedBefore) / (*after - *before);
    if (before)
        return *movedBefore + designed - *before;
    if (after)
        return *movedAfter - (*after - designed);
    return designed;
}
} // namespace

QSize TextFit::needed(const QWidget *control, const QString &text)
{
    const QSize size = textSize(control, text);
    const QStyle *style = control->style();
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        const int margins = 2 * label->margin() + std::max(label->indent(), 0);
        return size.grownBy(label->contentsMargins()) + QSize(margins, 2 * label->margin());
    }
    if (const auto *button = qobject_cast<const QPushButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        // The style's least width for a button with a caption is not what the text needs.
        option.text.clear();
        return style->sizeFromContents(QStyle::CT_PushButton, &option, size, button);
    }
    if (const auto *option = qobject_cast<const QRadioButton *>(control)) {
        QStyleOptionButton styleOption;
        styleOption.initFrom(option);
        styleOption.text = text;
        return style->sizeFromContents(QStyle::CT_RadioButton, &styleOption, size, option);
    }
    if (const auto *box = qobject_cast<const QLineEdit *>(control)) {
        const int frame = box->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
        return size.grownBy(box->textMargins()).grownBy(box->contentsMargins()) +
               QSize(2 * BoxTextMargin + 1 + 2 * frame, 2 * frame);
    }
    if (const auto *list = qobject_cast<const QComboBox *>(control)) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        return style->sizeFromContents(QStyle::CT_ComboBox, &option, size, list);
    }
    return size;
}

QSize TextFit::needed(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return needed(control, label->text());
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return needed(control, button->text());
    if (const auto *box = qobject_cast<const QLineEdit *>(control))
        return needed(control, box->text());
    if (const auto *list = qobject_cast<const QComboBox *>(control)) {
        QSize widest;
        for (int i = 0; i < list->count(); ++i)
            widest = widest.expandedTo(needed(control, list->itemText(i)));
        return widest;
    }
    return {};
}

void TextFit::Layout::add(QWidget *control, double left, double top, double width, double height,
                          const QStringList &texts)
{
    m_items.push_back({control, Twips::toPixels(left, top, width, height), texts, {}, {}});
}

void TextFit::Layout::add(QWidget *control, double left, double top, double width, double height,
                          QSize grownBy)
{
    m_items.push_back({control, Twips::toPixels(left, top, width, height), {}, grownBy, {}});
}

QSize TextFit::Layout::apply()
{
    for (Item &item : m_items) {
        if (item.grownBy) {
            item.grown = *item.grownBy;
            continue;
        }
        QSize size = item.designed.size();
        if (item.texts.isEmpty())
            size = size.expandedTo(needed(item.control));
        for (const QString &text : item.texts)
            size = size.expandedTo(needed(item.control, text));
        item.grown = size - item.designed.size();
    }
    // Controls designed alike in one column (row) grow alike, so the column keeps its edges.
    for (Item &item : m_items) {
        for (const Item &other : m_items) {
            const QRect &a = item.designed;
            const QRect &b = other.designed;
            if (a.left() == b.left() && a.width() == b.width())
                item.grown.setWidth(std::max(item.grown.width(), other.grown.width()));
            if (a.top() == b.top() && a.height() == b.height())
                item.grown.setHeight(std::max(item.grown.height(), other.grown.height()));
        }
    }
    m_spansX.clear();
    m_spansY.clear();
    for (const Item &item : m_items) {
        const QRect &box = item.designed;
        m_spansX.push_back({box.left(), box.left() + box.width(), item.grown.width()});
        m_spansY.push_back({box.top(), box.top() + box.height(), item.grown.height()});
    }
    // The designs keep at least this much between neighbours.
    const int spacing = Twips::toPixels(120);
    m_offsetsX = pushed(m_spansX, m_spansY, spacing);
    m_offsetsY = pushed(m_spansY, m_spansX, spacing);

    // The container grows by as much as its contents reach further than in the design.
    QPoint designedReach(0, 0);
    QPoint reach(0, 0);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const Item &item = m_items[i];
        const QRect placed(item.designed.topLeft() + QPoint(m_offsetsX[i], m_offsetsY[i]),
                           item.designed.size() + item.grown);
        item.control->setGeometry(placed);
        const QPoint end =
            item.designed.topLeft() + QPoint(item.designed.width(), item.designed.height());
        designedReach =
            QPoint(std::max(designedReach.x(), end.x()), std::max(designedReach.y(), end.y()));
        reach = QPoint(std::max(reach.x(), placed.left() + placed.width()),
                       std::max(reach.y(), placed.top() + placed.height()));
    }
    return QSize(std::max(0, reach.x() - designedReach.x()),
                 std::max(0, reach.y() - designedReach.y()));
}

int TextFit::Layout::x(double twips) const
{
    return mapped(Twips::toPixels(twips), m_spansX, m_offsetsX);
}

int TextFit::Layout::y(double twips) const
{
    return mapped(Twips::toPixels(twips), m_spansY, m_offsetsY);
}
