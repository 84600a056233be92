#include "notestextbox.h"

#include "caretblink.h"
#include "notestextaccessible.h"

#include <QAccessible>
#include <QByteArrayView>
#include <QKeyEvent>
#include <QMimeData>
#include <QStringDecoder>
#include <QThread>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

// Scintilla's interface for filling a document that no view shows yet, as Scintilla's
// ILoader.h declares it; the component's Qt headers leave it out. Outside an anonymous
// namespace, or the compiler, seeing no class here that implements it, drops the calls.
class ILoader {
public:
    virtual int Release() = 0;
    virtual int AddData(const char *data, std::ptrdiff_t length) = 0;
    virtual void *ConvertToDocument() = 0;

protected:
    ~ILoader() = default;
};

namespace {
constexpr int LoaderStatusOk = 0;
constexpr int OutOfMemory = 7;

// Texts up to this size go in at once; putting them in takes a few milliseconds. Up to this
// size, too, a replaced text is told to assistive technology whole.
constexpr qsizetype ForegroundLimit = 1024 * 1024;

// What a new document holds before the text comes in. The text then goes in with this much,
// and a sixth more, to spare: over a million keys before the document grows again, which
// means moving the whole text.
constexpr qsizetype TypingRoom = 1024 * 1024;

constexpr long Utf16 = QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16;

// Changes told one by one before the event loop comes round. Beyond them (Replace All, or
// its undo) the rest is told as one replaced text: a message for each of many thousand
// pieces would hold both this process and the screen reader for seconds.
constexpr int MostChangesToldApart = 100;

// Line ends as the component makes those of a paste: CR LF, as typed.
QByteArray withCrLf(const QByteArray &text)
{
    QByteArray converted;
    converted.reserve(text.size() + text.count('\n') + text.count('\r'));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            converted += "\r\n";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            converted += c;
        }
    }
    return converted;
}

SoftBreaks::Origin originOf(int type)
{
    if (type & QsciScintillaBase::SC_PERFORMED_UNDO)
        return SoftBreaks::Origin::Undo;
    if (type & QsciScintillaBase::SC_PERFORMED_REDO)
        return SoftBreaks::Origin::Redo;
    return SoftBreaks::Origin::User;
}
} // namespace

struct NotesTextBox::Job {
    quint64 serial = 0;
    ILoader *loader = nullptr;
    QThread *thread = nullptr;
    std::optional<FileFailure> failure;
    std::vector<qsizetype> breaks;
    Done done;
};

NotesTextBox::NotesTextBox(QWidget *parent) : QsciScintillaBase(parent)
{
    NotesTextAccessible::install();

    for (int margin = 0; margin < 5; ++margin)
        SendScintilla(SCI_SETMARGINWIDTHN, margin, 0L);
    SendScintilla(SCI_SETMARGINLEFT, 0UL, 0L);
    SendScintilla(SCI_SETMARGINRIGHT, 0UL, 0L);
    // Only the notices before a change: the component's own accessible text answers those
    // after it by counting the characters from the start of the text, which makes each key
    // cost seconds in a long text.
    SendScintilla(SCI_SETMODEVENTMASK, ulong(SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE), 0L);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int length) {
                changed(position, type, length);
            });
    // Typing moves the caret without a notice of the selection, only of the content.
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & (SC_UPDATE_SELECTION | SC_UPDATE_CONTENT))
            tellCaret();
    });
    // The component's commands that work on whole lines, change letter case or duplicate a
    // selection would take the breaks of a line shown in pieces for line ends of the text;
    // a plain notes box has none of them.
    constexpr int Ctrl = SCMOD_CTRL << 16;
    constexpr int CtrlShift = (SCMOD_CTRL | SCMOD_SHIFT) << 16;
    for (const int key : {'U' + Ctrl, 'U' + CtrlShift, 'T' + Ctrl, 'T' + CtrlShift, 'L' + Ctrl,
                          'L' + CtrlShift, 'D' + Ctrl})
        SendScintilla(SCI_CLEARCMDKEY, ulong(key));
    // The lines on screen keep their layouts: a key or a blink of the caret lays out again
    // only the line it changes, not every piece of a long line shown.
    SendScintilla(SCI_SETLAYOUTCACHE, ulong(SC_CACHE_PAGE));
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 0UL, 0L);
    SendScintilla(SCI_SETSCROLLWIDTH, 1UL, 0L);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1UL, 0L);
    const QByteArray family = font().family().toUtf8();
    SendScintilla(SCI_STYLESETFONT, STYLE_DEFAULT, family.constData());
    SendScintilla(SCI_STYLESETSIZE, STYLE_DEFAULT,
                  long(font().pointSize() > 0 ? font().pointSize() : 10));
    SendScintilla(SCI_STYLECLEARALL);
    setUpDocument();
    m_caretBlink = new CaretBlink(this);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

NotesTextBox::~NotesTextBox()
{
    if (!m_job)
        return;
    m_job->thread->wait();
    delete m_job->thread;
    m_job->loader->Release();
}

// Code page, line ends and the index of characters belong to the document, so every new one
// needs them.
void NotesTextBox::setUpDocument()
{
    m_characterIndex = false;
    m_known.reset();
    m_breaks.reset();
    m_changedRange.reset();
    SendScintilla(SCI_SETCODEPAGE, SC_CP_UTF8);
    SendScintilla(SCI_SETEOLMODE, SC_EOL_CRLF);
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
}

QByteArrayView NotesTextBox::view(QByteArray &copy) const
{
    if (!m_breaks.isEmpty()) {
        copyTo(copy);
        return copy;
    }
    return {static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER)), length()};
}

// In the two pieces either side of the editor's gap, which so stays where the user types
// instead of moving across the text and back, and into memory the caller may have made ready.
void NotesTextBox::copyTo(QByteArray &into) const
{
    const qsizetype shown = length();
    const auto gap = qsizetype(SendScintilla(SCI_GETGAPPOSITION));
    const qsizetype size = storedLength();
    into.resize(0);
    if (into.capacity() < size)
        into.reserve(size);
    appendWithoutBreaks(0, std::min(gap, shown), into);
    appendWithoutBreaks(std::min(gap, shown), shown, into);
}

QByteArray NotesTextBox::utf8() const
{
    QByteArray text;
    copyTo(text);
    return text;
}

QString NotesTextBox::text() const
{
    // A byte order mark at the start is part of the text too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8(this->utf8());
}

void NotesTextBox::copyStored(qsizetype from, qsizetype to, QByteArray &into) const
{
    into.resize(0);
    appendWithoutBreaks(m_breaks.toDisplay(from, true), m_breaks.toDisplay(to), into);
}

void NotesTextBox::appendWithoutBreaks(qsizetype from, qsizetype to, QByteArray &into) const
{
    if (from >= to)
        return;
    const auto *bytes = reinterpret_cast<const char *>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), long(to - from)));
    const std::vector<qsizetype> &breaks = m_breaks.positions();
    const auto first = std::lower_bound(breaks.begin(), breaks.end(), from);
    const auto last = std::lower_bound(first, breaks.end(), to);
    const qsizetype start = into.size();
    into.resize(start + (to - from) - (last - first));
    char *out = into.data() + start;
    qsizetype pieceStart = from;
    for (auto next = first; next != last; ++next) {
        std::memcpy(out, bytes + (pieceStart - from), size_t(*next - pieceStart));
        out += *next - pieceStart;
        pieceStart = *next + 1;
    }
    std::memcpy(out, bytes + (pieceStart - from), size_t(to - pieceStart));
}

void NotesTextBox::setText(const QByteArray &utf8, Done done)
{
    start([utf8]() -> std::variant<QByteArray, FileFailure> { return utf8; }, std::move(done),
          utf8.size() > ForegroundLimit);
}

void NotesTextBox::replaceText(Source source, Done done)
{
    start(std::move(source), std::move(done), true);
}

void NotesTextBox::start(Source source, Done done, bool inBackground)
{
    finishReplacing();
    m_job = std::make_unique<Job>();
    m_job->serial = ++m_jobsStarted;
    m_job->done = std::move(done);
    // A document of its own, without style bytes, filled where no view looks at it.
    m_job->loader = reinterpret_cast<ILoader *>(
        SendScintilla(SCI_CREATELOADER, ulong(TypingRoom), long(SC_DOCUMENTOPTION_STYLES_NONE)));
    SendScintilla(SCI_SETREADONLY, 1UL);

    Job *job = m_job.get();
    auto fill = [job, source = std::move(source)] {
        std::variant<QByteArray, FileFailure> produced = source();
        if (const auto *failure = std::get_if<FileFailure>(&produced)) {
            job->failure = *failure;
            return;
        }
        QByteArray bytes = std::move(std::get<QByteArray>(produced));
        job->breaks = SoftBreaks::putIn(bytes, SoftBreaks::placesIn(bytes));
        // One call: the document grows once, keeping its room for typing.
        if (!bytes.isEmpty() &&
            job->loader->AddData(bytes.constData(), bytes.size()) != LoaderStatusOk)
            job->failure = FileFailure{OutOfMemory, QStringLiteral("Out of memory")};
    };
    if (!inBackground) {
        fill();
        complete();
        return;
    }
    job->thread = QThread::create(std::move(fill));
    // The notice may come after finishReplacing() has applied this job and another began.
    connect(job->thread, &QThread::finished, this, [this, serial = job->serial] {
        if (m_job && m_job->serial == serial)
            complete();
    });
    job->thread->start();
}

void NotesTextBox::finishReplacing()
{
    if (m_job)
        complete();
}

quint64 NotesTextBox::replacementUnderWay() const
{
    return m_job ? m_job->serial : 0;
}

void NotesTextBox::complete()
{
    if (!m_job)
        return;
    const std::unique_ptr<Job> job = std::move(m_job);
    if (job->thread) {
        job->thread->wait();
        delete job->thread;
    }
    SendScintilla(SCI_SETREADONLY, 0UL);
    if (job->failure) {
        job->loader->Release();
    } else {
        tellInserted();
        const bool telling = QAccessible::isActive() && length() <= ForegroundLimit;
        const QString former = telling ? textBetween(0, length()) : QString();
        void *document = job->loader->ConvertToDocument();
        SendScintilla(SCI_SETDOCPOINTER, 0UL, document);
        // The view holds the document now; the loader's own reference goes.
        SendScintilla(SCI_RELEASEDOCUMENT, 0UL, document);
        setUpDocument();
        m_breaks.reset(std::move(job->breaks));
        m_lastIn = job->serial;
        // A text of megabytes in one message would hold both this process and the screen
        // reader; the reader reads such a text through the text interface as it goes.
        if (telling && length() <= ForegroundLimit) {
            QAccessibleTextUpdateEvent event(this, 0, former, textBetween(0, length()));
            QAccessible::updateAccessibility(&event);
        }
        tellCaret();
        m_caretBlink->restart();
    }
    if (job->done)
        job->done(job->failure);
}

void NotesTextBox::keyPressEvent(QKeyEvent *event)
{
    // Backspace at the start of a piece of a long line, or Delete at its end, takes the
    // character beyond the break, as it would in the line shown whole.
    const bool plain = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (!m_breaks.isEmpty() && plain &&
        (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) &&
        SendScintilla(SCI_GETSELECTIONS) == 1 && SendScintilla(SCI_GETSELECTIONEMPTY)) {
        const auto caret = qsizetype(SendScintilla(SCI_GETCURRENTPOS));
        if (event->key() == Qt::Key_Backspace && caret > 0 && m_breaks.isBreak(caret - 1))
            SendScintilla(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(caret - 1));
        else if (event->key() == Qt::Key_Delete && m_breaks.isBreak(caret))
            SendScintilla(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(caret + 1));
    }
    // The component types the character of an Alt or Meta chord it has no command for: a
    // shortcut that missed, not text. Control with Alt is how some keyboards type a
    // character, so that goes through.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier) && !(modifiers & Qt::ControlModifier) &&
        !event->text().isEmpty()) {
        QKeyEvent chord(event->type(), event->key(), modifiers, QString(), event->isAutoRepeat(),
                        event->count());
        QsciScintillaBase::keyPressEvent(&chord);
        event->setAccepted(chord.isAccepted());
        return;
    }
    QsciScintillaBase::keyPressEvent(event);
}

QByteArray NotesTextBox::fromMimeData(const QMimeData *source, bool &rectangular) const
{
    QByteArray text = QsciScintillaBase::fromMimeData(source, rectangular);
    // A rectangle goes in line by line beside the lines there, and a drop where the mouse
    // is; the lines they make too long get their breaks once the event loop comes round.
    if (rectangular || m_dropping || SendScintilla(SCI_GETREADONLY))
        return text;
    const QByteArray pasted = withCrLf(text);
    const auto at = qsizetype(SendScintilla(SCI_GETSELECTIONSTART));
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(at));
    const qsizetype lead =
        at - qsizetype(SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
    const std::vector<qsizetype> places = SoftBreaks::placesIn(pasted, lead);
    if (places.empty())
        return text;
    // The component would put the text in whole and lay its long line out, over half a
    // second a megabyte: the paste goes in here, in pieces, and leaves the component nothing.
    const_cast<NotesTextBox *>(this)->pasteInPieces(pasted, places);
    return {};
}

void NotesTextBox::pasteInPieces(QByteArray text, const std::vector<qsizetype> &places)
{
    std::vector<qsizetype> breaks = SoftBreaks::putIn(text, places);
    SendScintilla(SCI_BEGINUNDOACTION);
    if (!SendScintilla(SCI_GETSELECTIONEMPTY))
        SendScintilla(SCI_CLEAR);
    m_coming = std::move(breaks);
    SendScintilla(SCI_ADDTEXT, static_cast<unsigned long>(text.size()), text.constData());
    m_coming.reset();
    SendScintilla(SCI_ENDUNDOACTION);
    SendScintilla(SCI_SCROLLCARET);
}

void NotesTextBox::dropEvent(QDropEvent *event)
{
    m_dropping = true;
    QsciScintillaBase::dropEvent(event);
    m_dropping = false;
}

QMimeData *NotesTextBox::toMimeData(const QByteArray &text, bool rectangular) const
{
    const auto from = qsizetype(SendScintilla(SCI_GETSELECTIONSTART));
    const auto to = qsizetype(SendScintilla(SCI_GETSELECTIONEND));
    if (m_breaks.isEmpty() || rectangular || SendScintilla(SCI_GETSELECTIONS) != 1 ||
        to - from != text.size())
        return QsciScintillaBase::toMimeData(text, rectangular);
    QByteArray stored;
    appendWithoutBreaks(from, to, stored);
    return QsciScintillaBase::toMimeData(stored, rectangular);
}

// Told before the change is made, which follows without fail: the table of breaks changes
// with it, so none reads the text in between.
void NotesTextBox::changed(qsizetype position, int type, qsizetype length)
{
    const bool insertion = type & SC_MOD_BEFOREINSERT;
    beforeChange(position, length, insertion);
    SoftBreaks::Origin origin = originOf(type);
    if (origin == SoftBreaks::Origin::User && !SendScintilla(SCI_GETUNDOCOLLECTION))
        origin = SoftBreaks::Origin::Unrecorded;
    const bool byUser =
        origin == SoftBreaks::Origin::User || origin == SoftBreaks::Origin::Unrecorded;
    if (!insertion) {
        m_breaks.deleted(position, length, origin);
        if (m_changedRange) {
            auto &[from, to] = *m_changedRange;
            from = std::min(from, position);
            to = std::max(from, to > position ? std::max(position, to - length) : to);
        }
        return;
    }
    std::vector<qsizetype> breaks;
    if (byUser && m_puttingBreak)
        breaks = {0};
    else if (byUser && m_coming)
        breaks = std::exchange(*m_coming, {});
    m_breaks.inserted(position, length, origin, breaks);
    // Undo and redo only put back what was; breaks put in after them would make a change
    // of their own, which drops what is left to redo.
    if (!byUser || m_puttingBreak)
        return;
    // No line the insertion makes is longer than its own line and the insertion together.
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    if (qsizetype(SendScintilla(SCI_LINELENGTH, static_cast<unsigned long>(line))) + length <=
            SoftBreaks::LongestLine &&
        !m_changedRange)
        return;
    if (!m_changedRange) {
        m_changedRange.emplace(position, position);
        QMetaObject::invokeMethod(this, &NotesTextBox::breakLongLines, Qt::QueuedConnection);
    }
    auto &[from, to] = *m_changedRange;
    if (to >= position)
        to += length;
    from = std::min(from, position);
    to = std::max(to, position + length);
}

// The lines that typing, a rectangle or Replace All made longer than a line stays whole.
void NotesTextBox::breakLongLines()
{
    const std::optional<std::pair<qsizetype, qsizetype>> range =
        std::exchange(m_changedRange, std::nullopt);
    if (!range || SendScintilla(SCI_GETREADONLY))
        return;
    const long first =
        SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(range->first));
    const long last =
        SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(range->second));
    bool grouped = false;
    m_puttingBreak = true;
    // From the last line up, so the lines above keep their numbers and positions.
    for (long line = last; line >= first; --line) {
        const auto start = qsizetype(SendScintilla(SCI_POSITIONFROMLINE, line));
        const auto end = qsizetype(SendScintilla(SCI_GETLINEENDPOSITION, line));
        if (end - start <= SoftBreaks::LongestLine)
            continue;
        const auto *bytes = reinterpret_cast<const char *>(SendScintilla(
            SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), long(end - start)));
        const std::vector<qsizetype> places =
            SoftBreaks::placesIn(QByteArrayView(bytes, end - start));
        if (!places.empty() && !std::exchange(grouped, true))
            SendScintilla(SCI_BEGINUNDOACTION);
        for (auto place = places.rbegin(); place != places.rend(); ++place)
            SendScintilla(SCI_INSERTTEXT, static_cast<unsigned long>(start + *place), "\n");
    }
    m_puttingBreak = false;
    if (grouped)
        SendScintilla(SCI_ENDUNDOACTION);
}

qsizetype NotesTextBox::length() const
{
    return qsizetype(SendScintilla(SCI_GETLENGTH));
}

void NotesTextBox::useCharacterIndex() const
{
    if (m_characterIndex)
        return;
    SendScintilla(SCI_ALLOCATELINECHARACTERINDEX, ulong(Utf16));
    m_characterIndex = true;
}

int NotesTextBox::shownCharacterCount() const
{
    useCharacterIndex();
    return int(
        SendScintilla(SCI_INDEXPOSITIONFROMLINE, ulong(SendScintilla(SCI_GETLINECOUNT)), Utf16));
}

int NotesTextBox::characterCount() const
{
    return shownCharacterCount() - int(m_breaks.count());
}

// A break is one character as well as one byte.
int NotesTextBox::offsetAt(qsizetype position) const
{
    position = std::clamp<qsizetype>(position, 0, length());
    return shownOffsetAt(position) - int(m_breaks.before(position));
}

qsizetype NotesTextBox::positionAt(int offset) const
{
    // The breaks before the offset: break k stands at its own offset less the k before it.
    const std::vector<qsizetype> &breaks = m_breaks.positions();
    qsizetype low = 0;
    qsizetype high = qsizetype(breaks.size());
    while (low < high) {
        const qsizetype middle = (low + high) / 2;
        if (shownOffsetAt(breaks[size_t(middle)]) - middle < offset)
            low = middle + 1;
        else
            high = middle;
    }
    return shownPositionAt(int(offset + low));
}

qsizetype NotesTextBox::characterAt(int offset) const
{
    qsizetype position = positionAt(offset);
    while (position < length() && m_breaks.isBreak(position))
        ++position;
    return position;
}

int NotesTextBox::shownOffsetAt(qsizetype position) const
{
    useCharacterIndex();
    position = std::clamp<qsizetype>(position, 0, length());
    const long line = SendScintilla(SCI_LINEFROMPOSITION, ulong(position));
    const Known start{qsizetype(SendScintilla(SCI_POSITIONFROMLINE, ulong(line))),
                      int(SendScintilla(SCI_INDEXPOSITIONFROMLINE, ulong(line), Utf16))};
    const auto count = [this](qsizetype from, qsizetype to) {
        return int(SendScintilla(SCI_COUNTCODEUNITS, ulong(from), long(to)));
    };
    int offset = 0;
    if (m_known && m_known->position >= start.position && m_known->position <= position) {
        offset = m_known->offset + count(m_known->position, position);
    } else if (m_known && m_known->position > position &&
               m_known->position - position < position - start.position &&
               SendScintilla(SCI_LINEFROMPOSITION, ulong(m_known->position)) == line) {
        offset = m_known->offset - count(position, m_known->position);
    } else {
        offset = start.offset + count(start.position, position);
    }
    m_known = Known{position, offset};
    return offset;
}

qsizetype NotesTextBox::shownPositionAt(int offset) const
{
    if (offset >= shownCharacterCount())
        return length();
    offset = std::max(offset, 0);
    const long line = SendScintilla(SCI_LINEFROMINDEXPOSITION, ulong(offset), Utf16);
    Known from{qsizetype(SendScintilla(SCI_POSITIONFROMLINE, ulong(line))),
               int(SendScintilla(SCI_INDEXPOSITIONFROMLINE, ulong(line), Utf16))};
    if (m_known && m_known->position >= from.position &&
        std::abs(offset - m_known->offset) < offset - from.offset &&
        SendScintilla(SCI_LINEFROMPOSITION, ulong(m_known->position)) == line)
        from = *m_known;
    const auto position = qsizetype(SendScintilla(
        SCI_POSITIONRELATIVECODEUNITS, ulong(from.position), long(offset - from.offset)));
    m_known = Known{position, offset};
    return position;
}

QString NotesTextBox::textBetween(qsizetype from, qsizetype to) const
{
    from = std::clamp<qsizetype>(from, 0, length());
    to = std::clamp<qsizetype>(to, from, length());
    if (from == to)
        return {};
    // Only the range is made contiguous, not the whole text.
    if (m_breaks.isEmpty()) {
        const auto *bytes = reinterpret_cast<const char *>(
            SendScintilla(SCI_GETRANGEPOINTER, ulong(from), long(to - from)));
        return QString::fromUtf8(bytes, to - from);
    }
    QByteArray bytes;
    appendWithoutBreaks(from, to, bytes);
    return QString::fromUtf8(bytes);
}

void NotesTextBox::beforeChange(qsizetype position, qsizetype length, bool insertion)
{
    const bool listened = QAccessible::isActive();
    if (listened && ++m_changesThisTurn == 1)
        QMetaObject::invokeMethod(this, &NotesTextBox::endTurn, Qt::QueuedConnection);
    if (listened && m_changesThisTurn > MostChangesToldApart && !m_bulk) {
        tellInserted();
        m_bulk = true;
        if (this->length() <= ForegroundLimit)
            m_textBeforeBulk = textBetween(0, this->length());
    }
    if (!listened || m_bulk) {
        if (m_known && position < m_known->position)
            m_known.reset();
        return;
    }
    tellInserted();
    // Converted now, the position is the one known from here on: the change leaves the text
    // before it as it is.
    const int offset = offsetAt(position);
    if (insertion) {
        m_insertion = Insertion{position, length, offset};
        QMetaObject::invokeMethod(this, &NotesTextBox::tellInserted, Qt::QueuedConnection);
        return;
    }
    // Breaks alone are no change of the text.
    const QString removed = textBetween(position, position + length);
    if (removed.isEmpty())
        return;
    QAccessibleTextRemoveEvent event(this, offset, removed);
    QAccessible::updateAccessibility(&event);
}

// The text inserted is known once it is in: at the next change, the next caret notice, or
// when the event loop comes round, whichever is first.
void NotesTextBox::tellInserted()
{
    if (!m_insertion)
        return;
    const Insertion insertion = *std::exchange(m_insertion, std::nullopt);
    const QString inserted = textBetween(insertion.position, insertion.position + insertion.length);
    if (inserted.isEmpty())
        return;
    QAccessibleTextInsertEvent event(this, insertion.offset, inserted);
    QAccessible::updateAccessibility(&event);
}

void NotesTextBox::endTurn()
{
    m_changesThisTurn = 0;
    if (!std::exchange(m_bulk, false))
        return;
    // A text of megabytes is read through the text interface as the reader goes, as after
    // an Open.
    const std::optional<QString> before = std::exchange(m_textBeforeBulk, std::nullopt);
    if (before && QAccessible::isActive() && length() <= ForegroundLimit) {
        QAccessibleTextUpdateEvent event(this, 0, *before, textBetween(0, length()));
        QAccessible::updateAccessibility(&event);
    }
    tellCaret();
}

void NotesTextBox::tellCaret()
{
    if (!QAccessible::isActive())
        return;
    tellInserted();
    const auto caret = qsizetype(SendScintilla(SCI_GETCURRENTPOS));
    const auto anchor = qsizetype(SendScintilla(SCI_GETANCHOR));
    if (caret != anchor) {
        QAccessibleTextSelectionEvent event(this, offsetAt(std::min(caret, anchor)),
                                            offsetAt(std::max(caret, anchor)));
        QAccessible::updateAccessibility(&event);
    }
    QAccessibleTextCursorEvent event(this, offsetAt(caret));
    QAccessible::updateAccessibility(&event);
}
