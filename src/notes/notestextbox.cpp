#include "notestextbox.h"

#include "notestextaccessible.h"

#include <QAccessible>
#include <QByteArrayView>
#include <QKeyEvent>
#include <QStringDecoder>
#include <QThread>

#include <algorithm>
#include <cstddef>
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
} // namespace

struct NotesTextBox::Job {
    quint64 serial = 0;
    ILoader *loader = nullptr;
    QThread *thread = nullptr;
    std::optional<FileFailure> failure;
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
                beforeChange(position, length, type & SC_MOD_BEFOREINSERT);
            });
    // Typing moves the caret without a notice of the selection, only of the content.
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & (SC_UPDATE_SELECTION | SC_UPDATE_CONTENT))
            tellCaret();
    });
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 0UL, 0L);
    SendScintilla(SCI_SETSCROLLWIDTH, 1UL, 0L);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1UL, 0L);
    const QByteArray family = font().family().toUtf8();
    SendScintilla(SCI_STYLESETFONT, STYLE_DEFAULT, family.constData());
    SendScintilla(SCI_STYLESETSIZE, STYLE_DEFAULT,
                  long(font().pointSize() > 0 ? font().pointSize() : 10));
    SendScintilla(SCI_STYLECLEARALL);
    setUpDocument();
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
    SendScintilla(SCI_SETCODEPAGE, SC_CP_UTF8);
    SendScintilla(SCI_SETEOLMODE, SC_EOL_CRLF);
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
}

QByteArrayView NotesTextBox::view() const
{
    const auto length = qsizetype(SendScintilla(SCI_GETLENGTH));
    return {static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER)), length};
}

QString NotesTextBox::text() const
{
    // A byte order mark at the start is part of the text too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8(view());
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
        // One call: the document grows once, keeping its room for typing.
        const QByteArray &bytes = std::get<QByteArray>(produced);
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
        m_lastIn = job->serial;
        // A text of megabytes in one message would hold both this process and the screen
        // reader; the reader reads such a text through the text interface as it goes.
        if (telling && length() <= ForegroundLimit) {
            QAccessibleTextUpdateEvent event(this, 0, former, textBetween(0, length()));
            QAccessible::updateAccessibility(&event);
        }
        tellCaret();
    }
    if (job->done)
        job->done(job->failure);
}

void NotesTextBox::keyPressEvent(QKeyEvent *event)
{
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

int NotesTextBox::characterCount() const
{
    useCharacterIndex();
    return int(
        SendScintilla(SCI_INDEXPOSITIONFROMLINE, ulong(SendScintilla(SCI_GETLINECOUNT)), Utf16));
}

int NotesTextBox::offsetAt(qsizetype position) const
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

qsizetype NotesTextBox::positionAt(int offset) const
{
    const int characters = characterCount();
    if (offset >= characters)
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
    const auto *bytes = reinterpret_cast<const char *>(
        SendScintilla(SCI_GETRANGEPOINTER, ulong(from), long(to - from)));
    return QString::fromUtf8(bytes, to - from);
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
    QAccessibleTextRemoveEvent event(this, offset, textBetween(position, position + length));
    QAccessible::updateAccessibility(&event);
}

// The text inserted is known once it is in: at the next change, the next caret notice, or
// when the event loop comes round, whichever is first.
void NotesTextBox::tellInserted()
{
    if (!m_insertion)
        return;
    const Insertion insertion = *std::exchange(m_insertion, std::nullopt);
    QAccessibleTextInsertEvent event(
        this, insertion.offset,
        textBetween(insertion.position, insertion.position + insertion.length));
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
