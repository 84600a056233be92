#include "textsearch.h"

#include "notestextbox.h"

#include <Qsci/qsciscintillabase.h>

#include <QEvent>
#include <QTimer>

#include <algorithm>

namespace {
using Sci = QsciScintillaBase;

// A slice takes about this long; a run of slices, until the event loop gets its turn,
// about four times as long.
constexpr qint64 SliceNs = 5'000'000;
constexpr qint64 TurnMs = 20;
constexpr qsizetype LeastSlice = 16 * 1024;
constexpr qsizetype MostSlice = 64 * 1024 * 1024;
// Beyond this many letters outside ASCII that have two cases, only the three commonest
// spellings are looked for: as typed, all small and all capital.
constexpr int MostCasedLetters = 3;
// The most of the text that is copied for one slice while the box shows pieces, and what
// Replace All takes at a time then.
constexpr qsizetype MostWindow = 4 * 1024 * 1024;
constexpr qsizetype ReplaceWindow = 1024 * 1024;

// What to look for, in UTF-8. The box's own search, without letter case, takes ASCII letters
// in either case but letters beyond ASCII only as given, so each such letter is looked for in
// both its cases: "ärger" as "ärger" and "Ärger".
QList<QByteArray> spellings(const SearchRequest &request)
{
    if (request.text.isEmpty())
        return {};
    if (request.matchCase)
        return {request.text.toUtf8()};
    QList<qsizetype> cased;
    for (qsizetype i = 0; i < request.text.size(); ++i) {
        const QChar c = request.text[i];
        if (c.unicode() >= 0x80 && c.toLower() != c.toUpper())
            cased << i;
    }
    QList<QString> texts;
    if (cased.size() > MostCasedLetters) {
        texts = {request.text, request.text.toLower(), request.text.toUpper()};
    } else {
        for (int combination = 0; combination < (1 << cased.size()); ++combination) {
            QString text = request.text;
            for (int bit = 0; bit < cased.size(); ++bit) {
                const QChar c = text[cased[bit]];
                text[cased[bit]] = combination & (1 << bit) ? c.toUpper() : c.toLower();
            }
            texts << text;
        }
    }
    QList<QByteArray> bytes;
    for (const QString &text : std::as_const(texts)) {
        const QByteArray utf8 = text.toUtf8();
        if (!bytes.contains(utf8))
            bytes << utf8;
    }
    return bytes;
}
} // namespace

TextSearch::TextSearch(NotesTextBox *box, QObject *parent)
    : QObject(parent), m_box(box), m_haystack(box)
{
    // Typing, pasting or dropping into the box moves what a search under way looks at.
    box->installEventFilter(this);
}

TextSearch::~TextSearch() = default;

qsizetype TextSearch::length() const
{
    return qsizetype(m_box->SendScintilla(Sci::SCI_GETLENGTH));
}

bool TextSearch::inPieces() const
{
    return !m_box->breaks().isEmpty();
}

qsizetype TextSearch::searchedLength() const
{
    return m_box->storedLength();
}

void TextSearch::look(qsizetype from, qsizetype until)
{
    m_until = until;
    if (!inPieces()) {
        m_haystack = m_box;
        m_base = 0;
        return;
    }
    if (!m_window) {
        m_window = std::make_unique<QsciScintillaBase>();
        m_window->SendScintilla(Sci::SCI_SETCODEPAGE, Sci::SC_CP_UTF8);
        m_window->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0UL);
        // No notices of changes: the component's accessible text would count the characters
        // from the start of the window for each.
        m_window->SendScintilla(Sci::SCI_SETMODEVENTMASK, 0UL);
    }
    m_haystack = m_window.get();
    // A character either side: the bytes of one go back to the byte that starts it.
    const qsizetype length = searchedLength();
    QByteArray edge;
    qsizetype start = from;
    for (int back = 0; start > 0 && back < 4; ++back) {
        --start;
        m_box->copyStored(start, start + 1, edge);
        if ((static_cast<unsigned char>(edge.front()) & 0xC0) != 0x80)
            break;
    }
    m_base = start;
    // `until` may fall within a character: the window goes to the end of the character
    // after the one it falls in, which takes at most 7 bytes more.
    m_box->copyStored(start, std::min(until + 8, length), m_windowBytes);
    qsizetype end = until - start;
    const auto continues = [this](qsizetype at) {
        return at < m_windowBytes.size() &&
               (static_cast<unsigned char>(m_windowBytes[at]) & 0xC0) == 0x80;
    };
    while (continues(end))
        ++end;
    if (end < m_windowBytes.size()) {
        ++end;
        while (continues(end))
            ++end;
    }
    m_windowBytes.truncate(end);
    m_window->SendScintilla(Sci::SCI_CLEARALL);
    m_window->SendScintilla(Sci::SCI_APPENDTEXT, static_cast<unsigned long>(m_windowBytes.size()),
                            m_windowBytes.constData());
    m_window->SendScintilla(Sci::SCI_SETSEARCHFLAGS, m_box->SendScintilla(Sci::SCI_GETSEARCHFLAGS));
}

void TextSearch::setFlags(const SearchRequest &request)
{
    unsigned long flags = 0;
    if (request.matchCase)
        flags |= Sci::SCFIND_MATCHCASE;
    if (request.wholeWord)
        flags |= Sci::SCFIND_WHOLEWORD;
    m_box->SendScintilla(Sci::SCI_SETSEARCHFLAGS, flags);
}

std::optional<TextSearch::Match> TextSearch::firstOf(const QByteArray &spelling, qsizetype from,
                                                     qsizetype until)
{
    m_haystack->SendScintilla(Sci::SCI_SETTARGETSTART, static_cast<unsigned long>(from - m_base));
    m_haystack->SendScintilla(Sci::SCI_SETTARGETEND, static_cast<unsigned long>(until - m_base));
    const long start = m_haystack->SendScintilla(
        Sci::SCI_SEARCHINTARGET, static_cast<unsigned long>(spelling.size()), spelling.constData());
    if (start < 0)
        return std::nullopt;
    return Match{m_base + start,
                 m_base + qsizetype(m_haystack->SendScintilla(Sci::SCI_GETTARGETEND)), false};
}

TextSearch::Match TextSearch::shown(const Match &match) const
{
    if (!inPieces())
        return match;
    return {m_box->breaks().toDisplay(match.start, true), m_box->breaks().toDisplay(match.end),
            match.wrapped};
}

// The earliest match of any spelling.
std::optional<TextSearch::Match> TextSearch::firstFrom(qsizetype from, qsizetype until)
{
    std::optional<Match> first;
    for (const QByteArray &spelling : std::as_const(m_spellings)) {
        const std::optional<Match> found = firstOf(spelling, from, until);
        if (!found || (first && first->start <= found->start))
            continue;
        first = found;
        // Later spellings need only be looked for where they would start before this match.
        until = std::min(until, first->start + m_reach);
    }
    if (first) {
        m_haystack->SendScintilla(Sci::SCI_SETTARGETSTART,
                                  static_cast<unsigned long>(first->start - m_base));
        m_haystack->SendScintilla(Sci::SCI_SETTARGETEND,
                                  static_cast<unsigned long>(first->end - m_base));
    }
    return first;
}

bool TextSearch::prepare(const SearchRequest &request)
{
    m_spellings = spellings(request);
    if (m_spellings.isEmpty())
        return false;
    setFlags(request);
    qsizetype longest = 0;
    for (const QByteArray &spelling : std::as_const(m_spellings))
        longest = std::max(longest, spelling.size());
    // Without letter case a match may be longer in bytes than what was asked for.
    m_reach = longest * (request.matchCase ? 1 : 4);
    return true;
}

void TextSearch::find(const SearchRequest &request, Direction direction, qsizetype from,
                      Found found)
{
    cancel();
    if (!prepare(request)) {
        found(std::nullopt);
        return;
    }
    m_direction = direction;
    m_document = reinterpret_cast<void *>(m_box->SendScintilla(Sci::SCI_GETDOCPOINTER));
    m_shownLength = length();
    m_length = searchedLength();
    from = std::clamp<qsizetype>(m_box->breaks().toStored(from), 0, m_length);
    const Stretch rest{from, m_length, false};
    const Stretch before{0, from, false};
    m_stretches = direction == Direction::Forward
                      ? QList<Stretch>{rest, {before.from, before.to, true}}
                      : QList<Stretch>{before, {rest.from, rest.to, true}};
    m_sliceBytes = FirstSliceBytes;
    m_found = std::move(found);
    ++m_searches;
    step();
}

void TextSearch::cancel()
{
    if (!m_found)
        return;
    m_found = {};
    m_stretches.clear();
    emit stopped();
}

void TextSearch::step()
{
    if (!m_found)
        return;
    if (!m_box ||
        reinterpret_cast<void *>(m_box->SendScintilla(Sci::SCI_GETDOCPOINTER)) != m_document ||
        length() != m_shownLength) {
        cancel();
        return;
    }
    QElapsedTimer turn;
    turn.start();
    while (!m_stretches.isEmpty()) {
        Stretch &stretch = m_stretches.first();
        if (stretch.from >= stretch.to) {
            m_stretches.removeFirst();
            continue;
        }
        qsizetype from = stretch.from;
        qsizetype to = stretch.to;
        const qsizetype sliceBytes = inPieces() ? std::min(m_sliceBytes, MostWindow) : m_sliceBytes;
        if (m_direction == Direction::Forward) {
            to = std::min(stretch.to, stretch.from + sliceBytes);
            stretch.from = to;
        } else {
            from = std::max(stretch.from, stretch.to - sliceBytes);
            stretch.to = from;
        }
        const bool wrapped = stretch.wrapped;
        QElapsedTimer slice;
        slice.start();
        std::optional<Match> match = searchSlice(from, to, m_direction);
        // The next slice as long as this one's speed fills the time of a slice.
        const qint64 took = std::max<qint64>(slice.nsecsElapsed(), 1);
        m_sliceBytes = std::clamp<qsizetype>(qsizetype((to - from) * SliceNs / took),
                                             std::max(LeastSlice, m_sliceBytes / 4),
                                             std::min(MostSlice, m_sliceBytes * 4));
        if (match) {
            match->wrapped = wrapped;
            finish(match);
            return;
        }
        if (turn.elapsed() >= TurnMs) {
            QTimer::singleShot(0, this, [this, search = m_searches] {
                if (search == m_searches)
                    step();
            });
            return;
        }
    }
    finish(std::nullopt);
}

// A match that starts in the slice may end beyond it, by as much as a match can reach.
std::optional<TextSearch::Match> TextSearch::searchSlice(qsizetype from, qsizetype to,
                                                         Direction direction)
{
    const qsizetype until = std::min(to + m_reach, m_length);
    look(from, until);
    std::optional<Match> found = firstFrom(from, until);
    if (!found || found->start >= to)
        return std::nullopt;
    if (direction == Direction::Forward)
        return found;
    // Backwards, the last of the slice's matches: the box's own backward search would also
    // take one that starts beyond the slice and ends within its reach.
    for (;;) {
        const qsizetype next =
            m_base +
            qsizetype(m_haystack->SendScintilla(Sci::SCI_POSITIONAFTER,
                                                static_cast<unsigned long>(found->start - m_base)));
        const std::optional<Match> later =
            next > found->start ? firstFrom(next, until) : std::nullopt;
        if (!later || later->start >= to)
            return found;
        found = later;
    }
}

void TextSearch::finish(const std::optional<Match> &match)
{
    const Found found = std::move(m_found);
    m_found = {};
    m_stretches.clear();
    found(match ? std::optional(shown(*match)) : std::nullopt);
}

bool TextSearch::isMatch(const SearchRequest &request, qsizetype start, qsizetype end)
{
    cancel();
    if (start >= end || !prepare(request))
        return false;
    start = m_box->breaks().toStored(start);
    end = m_box->breaks().toStored(end);
    look(start, end);
    const std::optional<Match> match = firstFrom(start, end);
    return match && match->start == start && match->end == end;
}

qsizetype TextSearch::replace(qsizetype start, qsizetype end, const QString &replacement)
{
    cancel();
    const QByteArray bytes = replacement.toUtf8();
    m_box->SendScintilla(Sci::SCI_SETTARGETSTART, static_cast<unsigned long>(start));
    m_box->SendScintilla(Sci::SCI_SETTARGETEND, static_cast<unsigned long>(end));
    m_box->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()),
                         bytes.constData());
    return qsizetype(m_box->SendScintilla(Sci::SCI_GETTARGETEND));
}

int TextSearch::replaceAll(const SearchRequest &request, const QString &replacement)
{
    cancel();
    // A read-only box, while a file comes in, would take no replacement.
    if (m_box->SendScintilla(Sci::SCI_GETREADONLY) || !prepare(request))
        return 0;
    const QByteArray bytes = replacement.toUtf8();
    int count = 0;
    qsizetype from = 0;
    m_box->SendScintilla(Sci::SCI_BEGINUNDOACTION);
    if (!inPieces()) {
        look(0, length());
        qsizetype limit = length();
        count = replaceFrom(bytes, from, limit);
    } else {
        // A window at a time, each match replaced in the window and in the box alike, so
        // the next is looked for in the text as the replacements before it left it.
        while (from < searchedLength()) {
            qsizetype limit = std::min(from + ReplaceWindow, searchedLength());
            look(from, std::min(limit + m_reach, searchedLength()));
            count += replaceFrom(bytes, from, limit);
            from = std::max(from, limit);
        }
    }
    // Lines the replacements made too long are broken within the same step, so its undo
    // takes the breaks with it and never shows such a line whole.
    m_box->breakLongLines();
    m_box->SendScintilla(Sci::SCI_ENDUNDOACTION);
    return count;
}

int TextSearch::replaceFrom(const QByteArray &bytes, qsizetype &from, qsizetype &limit)
{
    qsizetype until = m_until;
    int count = 0;
    // Each spelling's next match, or none to the end, kept while the text before it is
    // replaced: a spelling that is rare or absent is looked for again only once it is passed,
    // not for every match of another, which would cost a pass over the text a match.
    struct Next {
        bool known = false;
        std::optional<Match> match;
    };
    QList<Next> next(m_spellings.size());
    for (;;) {
        qsizetype earliest = -1;
        for (qsizetype i = 0; i < next.size(); ++i) {
            if (!next[i].known)
                next[i] = {true, firstOf(m_spellings[i], from, until)};
            if (next[i].match &&
                (earliest < 0 || next[i].match->start < next[earliest].match->start))
                earliest = i;
        }
        if (earliest < 0 || next[earliest].match->start >= limit)
            break;
        const Match match = *next[earliest].match;
        if (m_haystack != m_box) {
            const Match inBox = shown(match);
            m_box->SendScintilla(Sci::SCI_SETTARGETSTART, static_cast<unsigned long>(inBox.start));
            m_box->SendScintilla(Sci::SCI_SETTARGETEND, static_cast<unsigned long>(inBox.end));
            m_box->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()),
                                 bytes.constData());
        }
        m_haystack->SendScintilla(Sci::SCI_SETTARGETSTART,
                                  static_cast<unsigned long>(match.start - m_base));
        m_haystack->SendScintilla(Sci::SCI_SETTARGETEND,
                                  static_cast<unsigned long>(match.end - m_base));
        m_haystack->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()),
                                  bytes.constData());
        // Past the new text, so that a replacement holding what was asked for stays.
        from = m_base + qsizetype(m_haystack->SendScintilla(Sci::SCI_GETTARGETEND));
        const qsizetype shift = from - match.end;
        limit += shift;
        until += shift;
        for (Next &other : next) {
            // None to the end stays none: the text after the new one is as it was, and where
            // the match just replaced ended, as a whole word, a word could begin; new text
            // before it can only take that away.
            if (!other.match)
                continue;
            // One that touches the new text may be a whole word no longer.
            if (other.match->start <= match.end) {
                other.known = false;
            } else {
                other.match->start += shift;
                other.match->end += shift;
            }
        }
        ++count;
    }
    return count;
}

bool TextSearch::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::MouseButtonPress:
        cancel();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
