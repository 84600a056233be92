#include "notestextbox.h"

#include <QAccessibleWidget>
#include <QByteArrayView>
#include <QStringDecoder>
#include <QThread>

#include <cstddef>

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

// Texts up to this size go in at once; putting them in takes a few milliseconds.
constexpr qsizetype ForegroundLimit = 1024 * 1024;

// The component's own accessible text counts the characters from the start of the text
// after every edit and every repaint, which makes each key press in a long text cost
// seconds. This one answers only when a screen reader asks.
class NotesTextAccessible : public QAccessibleWidget {
public:
    explicit NotesTextAccessible(NotesTextBox *box)
        : QAccessibleWidget(box, QAccessible::EditableText)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return static_cast<const NotesTextBox *>(widget())->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.multiLine = true;
        return state;
    }
};

QAccessibleInterface *notesTextAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("NotesTextBox"))
        return new NotesTextAccessible(static_cast<NotesTextBox *>(object));
    return nullptr;
}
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
    // The factory asked last is asked first, so this one must come after the component's,
    // which its first box installs.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(notesTextAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);

    for (int margin = 0; margin < 5; ++margin)
        SendScintilla(SCI_SETMARGINWIDTHN, margin, 0L);
    SendScintilla(SCI_SETMARGINLEFT, 0UL, 0L);
    SendScintilla(SCI_SETMARGINRIGHT, 0UL, 0L);
    // Nothing here listens for changes; the notices would only feed the component's own
    // accessible text (see above).
    SendScintilla(SCI_SETMODEVENTMASK, 0UL, 0L);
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

// Code page and line ends belong to the document, so every new one needs them.
void NotesTextBox::setUpDocument()
{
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

void NotesTextBox::setText(const QString &text)
{
    QByteArray utf8 = text.toUtf8();
    const bool inBackground = utf8.size() > ForegroundLimit;
    start([utf8 = std::move(utf8)]() -> std::variant<QByteArray, FileFailure> { return utf8; }, {},
          inBackground);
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
        SendScintilla(SCI_CREATELOADER, 0UL, long(SC_DOCUMENTOPTION_STYLES_NONE)));
    SendScintilla(SCI_SETREADONLY, 1UL);

    Job *job = m_job.get();
    auto fill = [job, source = std::move(source)] {
        std::variant<QByteArray, FileFailure> produced = source();
        if (const auto *failure = std::get_if<FileFailure>(&produced)) {
            job->failure = *failure;
            return;
        }
        // One call: the document then grows once, with room to spare for typing.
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
        void *document = job->loader->ConvertToDocument();
        SendScintilla(SCI_SETDOCPOINTER, 0UL, document);
        // The view holds the document now; the loader's own reference goes.
        SendScintilla(SCI_RELEASEDOCUMENT, 0UL, document);
        setUpDocument();
    }
    if (job->done)
        job->done(job->failure);
}
