#include "softbreaks.h"

#include <QChar>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {
// A space this near the place of a break takes it, so a piece ends between words.
constexpr qsizetype SpaceReach = 256;
// A piece longer than this gets a break; the last piece of a line may so be as short as half
// of PieceBytes, never shorter.
constexpr qsizetype LongestPiece = SoftBreaks::PieceBytes + SoftBreaks::PieceBytes / 2;
constexpr char32_t ZeroWidthJoiner = 0x200D;

bool isLineEnd(char byte)
{
    return byte == '\n' || byte == '\r';
}

bool isContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The character that starts at `at`; a byte that starts none stands for itself.
char32_t characterAt(QByteArrayView text, qsizetype at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length == 1 || at + length > text.size())
        return lead;
    char32_t c = lead & (0x3F >> (length - 1));
    for (int i = 1; i < length; ++i) {
        if (!isContinuation(text[at + i]))
            return lead;
        c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    }
    return c;
}

char32_t characterBefore(QByteArrayView text, qsizetype at)
{
    qsizetype start = at - 1;
    while (start > 0 && at - start < 4 && isContinuation(text[start]))
        --start;
    return characterAt(text, start);
}

// Whether the character at `at` is drawn with the one before it.
bool belongsToPrevious(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        // Skin tones and the joiner of emoji sequences.
        return c == ZeroWidthJoiner || (c >= 0x1F3FB && c <= 0x1F3FF);
    }
}

// The first place from `from` on, before `until`, where a break keeps characters whole, or
// `until` when there is none.
qsizetype placeFrom(QByteArrayView text, qsizetype from, qsizetype until)
{
    const qsizetype spaceLimit = std::min(until, from + SpaceReach);
    for (qsizetype at = from; at < spaceLimit; ++at) {
        if (text[at - 1] == ' ' && !belongsToPrevious(characterAt(text, at)))
            return at;
    }
    for (qsizetype at = from; at < until; ++at) {
        if (isContinuation(text[at]) || belongsToPrevious(characterAt(text, at)) ||
            characterBefore(text, at) == ZeroWidthJoiner)
            continue;
        return at;
    }
    return until;
}
} // namespace

qsizetype SoftBreaks::at(qsizetype index) const
{
    return m_breaks[size_t(index)] + (index >= m_step ? m_stepLength : 0);
}

qsizetype SoftBreaks::before(qsizetype display) const
{
    qsizetype low = 0;
    qsizetype high = count();
    while (low < high) {
        const qsizetype middle = (low + high) / 2;
        if (at(middle) < display)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void SoftBreaks::moveStep(qsizetype index) const
{
    for (; m_step < index; ++m_step)
        m_breaks[size_t(m_step)] += m_stepLength;
    for (; m_step > index; --m_step)
        m_breaks[size_t(m_step - 1)] -= m_stepLength;
}

const std::vector<qsizetype> &SoftBreaks::positions() const
{
    moveStep(count());
    return m_breaks;
}

// Moves the breaks from index `from` on by `length`.
void SoftBreaks::shift(qsizetype from, qsizetype length)
{
    moveStep(from);
    m_stepLength += length;
}

bool SoftBreaks::isBreak(qsizetype display) const
{
    const qsizetype index = before(display);
    return index < count() && at(index) == display;
}

qsizetype SoftBreaks::toDisplay(qsizetype stored, bool afterBreak) const
{
    // Break k stands at stored position at(k) - k, which never decreases with k.
    qsizetype low = 0;
    qsizetype high = count();
    while (low < high) {
        const qsizetype middle = (low + high) / 2;
        const qsizetype storedAt = at(middle) - middle;
        if (storedAt < stored || (afterBreak && storedAt == stored))
            low = middle + 1;
        else
            high = middle;
    }
    return stored + low;
}

void SoftBreaks::reset(std::vector<qsizetype> breaks)
{
    m_breaks = std::move(breaks);
    m_step = 0;
    m_stepLength = 0;
    m_actions = 0;
    m_journal.clear();
}

void SoftBreaks::dropRedo()
{
    const auto stale = std::lower_bound(
        m_journal.begin(), m_journal.end(), m_actions,
        [](const Entry &entry, qsizetype action) { return entry.action < action; });
    m_journal.erase(stale, m_journal.end());
}

const SoftBreaks::Entry *SoftBreaks::entryFor(qsizetype action) const
{
    const auto found = std::lower_bound(
        m_journal.begin(), m_journal.end(), action,
        [](const Entry &entry, qsizetype number) { return entry.action < number; });
    return found != m_journal.end() && found->action == action ? &*found : nullptr;
}

void SoftBreaks::add(qsizetype at, const std::vector<qsizetype> &offsets)
{
    if (offsets.empty())
        return;
    const qsizetype index = before(at);
    moveStep(index);
    // Kept as the breaks beyond the step are, short by its length.
    std::vector<qsizetype> added;
    added.reserve(offsets.size());
    for (const qsizetype offset : offsets)
        added.push_back(at + offset - m_stepLength);
    m_breaks.insert(m_breaks.begin() + index, added.begin(), added.end());
}

void SoftBreaks::inserted(qsizetype at, qsizetype length, Origin origin,
                          const std::vector<qsizetype> &breaks)
{
    shift(before(at), length);
    switch (origin) {
    case Origin::User:
        ++m_actions;
        dropRedo();
        add(at, breaks);
        if (!breaks.empty())
            m_journal.push_back({m_actions, breaks});
        break;
    case Origin::Undo:
        // Undoing a deletion: the text it took away comes back with the breaks it held.
        if (const Entry *entry = entryFor(m_actions))
            add(at, entry->breaks);
        --m_actions;
        break;
    case Origin::Redo:
        ++m_actions;
        if (const Entry *entry = entryFor(m_actions))
            add(at, entry->breaks);
        break;
    case Origin::Unrecorded:
        add(at, breaks);
        break;
    }
}

void SoftBreaks::deleted(qsizetype at, qsizetype length, Origin origin)
{
    const qsizetype from = before(at);
    const qsizetype to = before(at + length);
    std::vector<qsizetype> removed;
    removed.reserve(size_t(to - from));
    for (qsizetype index = from; index < to; ++index)
        removed.push_back(this->at(index) - at);
    if (to > from) {
        moveStep(to);
        m_breaks.erase(m_breaks.begin() + from, m_breaks.begin() + to);
        m_step = from;
    }
    shift(from, -length);
    switch (origin) {
    case Origin::User:
        ++m_actions;
        dropRedo();
        if (!removed.empty())
            m_journal.push_back({m_actions, std::move(removed)});
        break;
    case Origin::Undo:
        --m_actions;
        break;
    case Origin::Redo:
        ++m_actions;
        break;
    case Origin::Unrecorded:
        break;
    }
}

std::vector<qsizetype> SoftBreaks::placesIn(QByteArrayView text, qsizetype lead)
{
    std::vector<qsizetype> places;
    const qsizetype size = text.size();
    qsizetype lineStart = 0;
    while (lineStart <= size) {
        const char *found = size > lineStart
                                ? std::find_if(text.data() + lineStart, text.data() + size,
                                               [](char byte) { return isLineEnd(byte); })
                                : text.data() + size;
        const qsizetype lineEnd = found - text.data();
        const qsizetype before = lineStart == 0 ? lead : 0;
        if (before + lineEnd - lineStart > LongestLine) {
            qsizetype pieceStart = lineStart - before;
            while (lineEnd - pieceStart > LongestPiece) {
                const qsizetype at =
                    placeFrom(text, std::max(pieceStart + PieceBytes, lineStart + 1), lineEnd);
                if (at >= lineEnd)
                    break;
                places.push_back(at);
                pieceStart = at;
            }
        }
        lineStart = lineEnd + 1;
    }
    return places;
}

std::vector<qsizetype> SoftBreaks::putIn(QByteArray &text, const std::vector<qsizetype> &places)
{
    const qsizetype size = text.size();
    const auto count = qsizetype(places.size());
    std::vector<qsizetype> breaks(places.size());
    if (count == 0)
        return breaks;
    text.resize(size + count);
    char *bytes = text.data();
    // From the end, each piece moves up by the breaks before it, so nothing is overwritten
    // before it has moved.
    qsizetype end = size;
    for (qsizetype k = count - 1; k >= 0; --k) {
        const qsizetype place = places[size_t(k)];
        std::memmove(bytes + place + k + 1, bytes + place, size_t(end - place));
        bytes[place + k] = '\n';
        breaks[size_t(k)] = place + k;
        end = place;
    }
    return breaks;
}
