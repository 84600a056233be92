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
#include <numeric>

namespace {
// A box keeps this much clear on each side of its text; one more pixel holds the cursor.
// Less room and the box scrolls its text sideways.
constexpr int BoxTextMargin = 2;

QSize textSize(const QWidget *control, const QString &text)
{
    return control->fontMetrics().size(Qt::TextShowMnemonic, text);
}

// Where a control lies along one axis, from its start up to (not including) its end.
struct Span {
    int start;
    int end;
};

bool overlap(Span a, Span b)
{
    return a.start < b.end && b.start < a.end;
}

// How far each control moves along one axis. A control comes after another when it starts
// where the other ends or later, or, in the same row (column), when it starts later: a
// design may let two neighbours share a pixel, and the later one must still make way. It
// moves on by as much as any control before it moved and grew.
std::vector<int> pushed(const std::vector<Span> &along, const std::vector<Span> &across,
                        const std::vector<int> &growth)
{
    std::vector<std::size_t> order(along.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return along[a].start < along[b].start; });
    std::vector<int> offsets(along.size(), 0);
    for (const std::size_t c : order) {
        for (std::size_t p = 0; p < along.size(); ++p) {
            const bool before = along[p].start < along[c].start &&
                                (along[p].end <= along[c].start || overlap(across[p], across[c]));
            if (before)
                offsets[c] = std::max(offsets[c], offsets[p] + growth[p]);
        }
    }
    return offsets;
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
    // Controls designed alike in one column (row) grow alike, so the column keeps its edge.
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
    std::vector<Span> spansX;
    std::vector<Span> spansY;
    std::vector<int> growthX;
    std::vector<int> growthY;
    for (const Item &item : m_items) {
        spansX.push_back({item.designed.left(), item.designed.left() + item.designed.width()});
        spansY.push_back({item.designed.top(), item.designed.top() + item.designed.height()});
        growthX.push_back(item.grown.width());
        growthY.push_back(item.grown.height());
    }
    const std::vector<int> dx = pushed(spansX, spansY, growthX);
    const std::vector<int> dy = pushed(spansY, spansX, growthY);

    m_offsets.clear();
    QSize growth(0, 0);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const Item &item = m_items[i];
        m_offsets.emplace_back(dx[i], dy[i]);
        item.control->setGeometry(
            QRect(item.designed.topLeft() + m_offsets.back(), item.designed.size() + item.grown));
        growth = growth.expandedTo(QSize(dx[i] + growthX[i], dy[i] + growthY[i]));
    }
    return growth;
}

int TextFit::Layout::x(double twips) const
{
    const int designed = Twips::toPixels(twips);
    int offset = 0;
    for (std::size_t i = 0; i < m_offsets.size(); ++i) {
        const QRect &box = m_items[i].designed;
        if (box.left() + box.width() <= designed)
            offset = std::max(offset, m_offsets[i].x() + m_items[i].grown.width());
    }
    return designed + offset;
}

int TextFit::Layout::y(double twips) const
{
    const int designed = Twips::toPixels(twips);
    int offset = 0;
    for (std::size_t i = 0; i < m_offsets.size(); ++i) {
        const QRect &box = m_items[i].designed;
        if (box.top() + box.height() <= designed)
            offset = std::max(offset, m_offsets[i].y() + m_items[i].grown.height());
    }
    return designed + offset;
}
