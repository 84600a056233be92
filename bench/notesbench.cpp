// Measures the notes window with one large text file, in the suite's own main window on a
// real display: File > Open into the text box, File > Save back, a key typed at the start
// and at the end of the text, and the data file written and read with the text as the
// notes. Prints one line per step: wall time, the longest stall of the event loop where it
// matters, and the peak resident memory of the process during the step.
//
// Usage: notesbench FILE OUTPUT-FOLDER   (bench/notes runs it on generated files)

#include "app/mdiform1.h"
#include "notes/form2.h"
#include "notes/notestextbox.h"
#include "platform/dialogs.h"
#include "state/datafile.h"
#include "state/deskstate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {
// Answers every file dialog with the next path of its list and every box with OK.
class ScriptedDialogs final : public Dialogs {
public:
    MessageResult messageBox(QWidget *, const QString &text, const QString &title, MessageIcon,
                             MessageButtons) override
    {
        std::printf("unexpected box %s: %s\n", qPrintable(title), qPrintable(text));
        failed = true;
        return MessageResult::Ok;
    }
    std::optional<FileDialogAnswer> fileDialog(QWidget *, const FileDialogRequest &request) override
    {
        return FileDialogAnswer{paths.isEmpty() ? QString() : paths.takeFirst(),
                                request.filterIndex};
    }
    QStringList paths;
    bool failed = false;
};

qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Starts a new peak: the kernel forgets the highest resident size so far.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void report(const char *step, double ms, qint64 stallMs = -1)
{
    const double peakMb = double(statusKb("VmHWM:")) / 1024;
    if (stallMs >= 0)
        std::printf("  %-28s %9.1f ms   peak %7.1f MB   longest stall %4lld ms\n", step, ms, peakMb,
                    stallMs);
    else
        std::printf("  %-28s %9.1f ms   peak %7.1f MB\n", step, ms, peakMb);
    std::fflush(stdout);
}

// The longest gap between ticks of a 10 ms timer, less the interval: how long the event
// loop could not answer the user.
class StallMeter {
public:
    StallMeter()
    {
        m_timer.setInterval(10);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_clock.restart() - 10); });
        m_clock.start();
        m_timer.start();
    }
    qint64 longest() const { return std::max<qint64>(m_longest, 0); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

// Runs the event loop until `done` holds.
template <typename Done> void runUntil(Done done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// One key typed at the caret, until the changed line is painted: the slowest of a few (the
// first moves the editor's gap to the caret) and the median.
std::pair<double, double> typeKey(NotesTextBox *box)
{
    std::vector<double> times;
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer clock;
        clock.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(box->viewport(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(box->viewport(), &release);
        box->viewport()->repaint();
        QCoreApplication::processEvents();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times.back(), times[times.size() / 2]};
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::printf("usage: notesbench FILE OUTPUT-FOLDER\n");
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QString output = folder + QStringLiteral("/saved.txt");
    ScriptedDialogs dialogs;
    Dialogs::install(&dialogs);

    DeskState desk;
    desk.DataFilePath = folder + QStringLiteral("/data.hrl");
    DataFile::applyFirstRunState(desk);
    MDIForm1 main(desk);
    main.MDIForm_Load();
    main.show();
    main.loadChildWindow(ChildWindowKind::Notes);
    auto *notes = static_cast<Form2 *>(main.childWindow(ChildWindowKind::Notes));
    NotesTextBox *box = notes->Text1;
    runUntil([&] { return box->isVisible(); });
    QCoreApplication::processEvents();
    bool intact = true;

    {
        resetPeak();
        StallMeter stalls;
        QElapsedTimer clock;
        clock.start();
        dialogs.paths = {input};
        QTimer::singleShot(0, &main, &MDIForm1::mnuOpen_Click);
        runUntil(
            [&] { return clock.elapsed() > 0 && !dialogs.paths.size() && !box->isReplacing(); });
        box->viewport()->repaint();
        report("open into the text box", double(clock.nsecsElapsed()) / 1e6, stalls.longest());
    }
    const QByteArray original = readAll(input);
    intact = intact && box->view() == QByteArrayView(original);

    {
        resetPeak();
        QElapsedTimer clock;
        clock.start();
        dialogs.paths = {output};
        main.mnuSave_Click();
        report("save back", double(clock.nsecsElapsed()) / 1e6);
    }
    intact = intact && readAll(output) == original + "\r\n";

    for (const bool atStart : {true, false}) {
        box->SendScintilla(atStart ? QsciScintillaBase::SCI_DOCUMENTSTART
                                   : QsciScintillaBase::SCI_DOCUMENTEND);
        resetPeak();
        const auto [slowest, median] = typeKey(box);
        report(atStart ? "type at the start, slowest" : "type at the end, slowest", slowest);
        report("                  median", median);
    }

    {
        resetPeak();
        QElapsedTimer clock;
        clock.start();
        desk.NotesText = notes->text();
        const bool written = !Module1::WriteDataFile(desk);
        report("data file write", double(clock.nsecsElapsed()) / 1e6);
        intact = intact && written;
    }
    {
        const QString expected = desk.NotesText;
        desk.NotesText.clear();
        resetPeak();
        QElapsedTimer clock;
        clock.start();
        Module1::ReadDataFile(desk);
        report("data file read", double(clock.nsecsElapsed()) / 1e6);
        // The data file reads a lone CR as a line end; the others come back as they were.
        QString kept = expected;
        kept.replace(QStringLiteral("\r\n"), QStringLiteral("\r"))
            .replace(QLatin1Char('\r'), QStringLiteral("\r\n"));
        intact = intact && desk.NotesText == kept;
    }

    std::printf("  text unchanged through open, save and the data file: %s\n",
                intact && !dialogs.failed ? "yes" : "NO");
    Dialogs::install(nullptr);
    return intact && !dialogs.failed ? 0 : 1;
}
