// Measures the notes window with one large text file, in the suite's own main window on a
// real display: File > Open into the text box, the idle box with the text shown beside the
// empty one, File > Save back, a thousand keys typed at each of the start, the middle and the
// end of the text, F3 from the start to a word near the end and Replace All of a word that
// stands at the start of every seventh line (100,000 times in 50 MB), each in either letter
// case and with Match case, steady typing while the suite writes the desk by itself, and the desk
// taken from the box and written to the data file and read back. Prints one line per step: the wall
// time as min / median / max over its rounds (the keys are rounds of their own), the longest stall
// of the event loop where it matters, and the peak resident memory of the process during the step.
//
// Usage: notesbench FILE OUTPUT-FOLDER [ROUNDS [KEYS]]   (bench/notes runs it on generated
// files; by default 3 rounds and 1,000 keys at each place)

#include "app/mdiform1.h"
#include "notes/findbar.h"
#include "notes/form2.h"
#include "notes/notestextbox.h"
#include "platform/dialogs.h"
#include "state/datafile.h"
#include "state/deskstate.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

#include <sys/stat.h>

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

// The data file's inode: each write of the desk replaces the file, so gives it a new one.
ino_t inodeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : ino_t(0);
}

// Wall times of repeated rounds of one step, in milliseconds.
class Rounds {
public:
    void add(double ms) { m_ms.push_back(ms); }
    // "min / median / max", each in milliseconds.
    QByteArray spread()
    {
        std::sort(m_ms.begin(), m_ms.end());
        return QByteArray::number(m_ms.front(), 'f', 1) + " / " +
               QByteArray::number(m_ms[(m_ms.size() - 1) / 2], 'f', 1) + " / " +
               QByteArray::number(m_ms.back(), 'f', 1);
    }

private:
    std::vector<double> m_ms;
};

void report(const char *step, Rounds &rounds, qint64 stallMs = -1)
{
    const double peakMb = double(statusKb("VmHWM:")) / 1024;
    std::printf("  %-30s %28s ms   peak %7.1f MB", step, rounds.spread().constData(), peakMb);
    if (stallMs >= 0)
        std::printf("   longest stall %4lld ms", stallMs);
    std::printf("\n");
    std::fflush(stdout);
}

// One "x" typed at the caret, as the keyboard sends it.
void typeX(NotesTextBox *box)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(box->viewport(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(box->viewport(), &release);
}

// Keys typed at the caret, each until the changed line is painted.
Rounds typeKeys(NotesTextBox *box, int keys)
{
    Rounds rounds;
    for (int i = 0; i < keys; ++i) {
        QElapsedTimer clock;
        clock.start();
        typeX(box);
        box->viewport()->repaint();
        QCoreApplication::processEvents();
        rounds.add(double(clock.nsecsElapsed()) / 1e6);
    }
    return rounds;
}

double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

long lineStart(NotesTextBox *box, long line)
{
    return box->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, ulong(line));
}

// Puts "zebra " at the start of every seventh line, from the end backwards so that the text
// moves once, up to `most` times, outside the undo history. Returns how many.
int plantZebras(NotesTextBox *box, int most)
{
    box->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
    const long lines = box->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    int planted = 0;
    for (long line = lines - 2; line >= 0 && planted < most; line -= 7, ++planted)
        box->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, ulong(lineStart(box, line)),
                           "zebra ");
    box->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1UL);
    box->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    return planted;
}

// The CPU time of the process per second while its event loop waits, and the longest stall
// of the loop meanwhile (the meter's own ticks cost the same with any text).
std::pair<double, qint64> idle(int seconds)
{
    StallMeter stalls;
    const double before = processCpuMs();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    return {(processCpuMs() - before) / seconds, stalls.longest()};
}
} // namespace

constexpr int IdleSeconds = 5;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::printf("usage: notesbench FILE OUTPUT-FOLDER [ROUNDS [KEYS]]\n");
        return 2;
    }
    const int roundCount = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    const int keysPerPlace = argc > 4 ? std::max(1, std::atoi(argv[4])) : 1000;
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
    const auto [emptyIdleMs, emptyStall] = idle(IdleSeconds);

    {
        Rounds rounds;
        resetPeak();
        StallMeter stalls;
        for (int round = 0; round < roundCount; ++round) {
            QElapsedTimer clock;
            clock.start();
            dialogs.paths = {input};
            QTimer::singleShot(0, &main, &MDIForm1::mnuOpen_Click);
            runUntil([&] {
                return clock.elapsed() > 0 && !dialogs.paths.size() && !box->isReplacing();
            });
            box->viewport()->repaint();
            rounds.add(double(clock.nsecsElapsed()) / 1e6);
        }
        report("open into the text box", rounds, stalls.longest());
    }
    const QByteArray original = readAll(input);
    intact = intact && box->utf8() == original;
    {
        // The opened text is a change of the desk, which the suite writes by itself within
        // seconds: the box is idle once that write is done.
        const ino_t before = inodeOf(desk.DataFilePath);
        QElapsedTimer waited;
        waited.start();
        runUntil([&] {
            return inodeOf(desk.DataFilePath) != before ||
                   waited.elapsed() > (DeskKeeper::WriteWithinSeconds + 2) * 1000;
        });
        main.deskKeeper().settle();
        const auto [idleMs, stall] = idle(IdleSeconds);
        std::printf("  %-30s %.2f ms CPU a second (empty box %.2f: %.2f times), longest stall "
                    "%lld ms\n",
                    "idle with the text shown", idleMs, emptyIdleMs, idleMs / emptyIdleMs, stall);
    }

    {
        Rounds rounds;
        resetPeak();
        for (int round = 0; round < roundCount; ++round) {
            QElapsedTimer clock;
            clock.start();
            dialogs.paths = {output};
            main.mnuSave_Click();
            rounds.add(double(clock.nsecsElapsed()) / 1e6);
        }
        report("save back", rounds);
    }
    intact = intact && readAll(output) == original + "\r\n";

    const std::pair<const char *, qsizetype> places[] = {{"type at the start", 0},
                                                         {"type in the middle", box->length() / 2},
                                                         {"type at the end", -1}};
    for (const auto &[step, position] : places) {
        box->SendScintilla(QsciScintillaBase::SCI_GOTOPOS,
                           ulong(position < 0 ? box->length() : position));
        resetPeak();
        Rounds keys = typeKeys(box, keysPerPlace);
        report(step, keys);
    }

    // F3 from the start to the one "quagga", at the start of the last line but one (in a text
    // of one line, near its end); the bar's search goes in slices while the event loop runs.
    FindBar *bar = notes->findBar;
    bar->Find();
    bar->txtFind->setText(QStringLiteral("quagga"));
    QCoreApplication::processEvents();
    const long lines = box->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    const long quagga =
        lines > 2 ? lineStart(box, lines - 2) : std::max(0L, long(box->length()) - 100);
    box->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, ulong(quagga), " quagga ");
    for (const bool matchCase : {false, true}) {
        bar->chkMatchCase->setChecked(matchCase);
        Rounds rounds;
        Rounds cpu;
        resetPeak();
        StallMeter stalls;
        for (int round = 0; round < roundCount; ++round) {
            box->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
            QElapsedTimer clock;
            clock.start();
            const double cpuBefore = processCpuMs();
            bar->FindNext();
            runUntil(
                [&] { return box->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND) > 0; });
            box->viewport()->repaint();
            rounds.add(double(clock.nsecsElapsed()) / 1e6);
            cpu.add(processCpuMs() - cpuBefore);
            intact = intact &&
                     box->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART) == quagga + 1;
        }
        report(matchCase ? "F3 to near the end, case" : "F3 to near the end, any case", rounds,
               stalls.longest());
        report("  of it on the CPU", cpu);
    }

    // Replace All and its one Undo, which brings every zebra back for the next round.
    bar->Replace();
    bar->txtFind->setText(QStringLiteral("zebra"));
    bar->txtReplace->setText(QStringLiteral("tiger"));
    const int zebras = plantZebras(box, 100000);
    std::printf("  %d zebras at the starts of lines\n", zebras);
    for (const bool matchCase : {false, true}) {
        bar->chkMatchCase->setChecked(matchCase);
        Rounds rounds;
        Rounds cpu;
        Rounds undo;
        resetPeak();
        for (int round = 0; round < roundCount && zebras > 0; ++round) {
            QElapsedTimer clock;
            clock.start();
            const double cpuBefore = processCpuMs();
            bar->ReplaceAll();
            box->viewport()->repaint();
            rounds.add(double(clock.nsecsElapsed()) / 1e6);
            cpu.add(processCpuMs() - cpuBefore);
            intact = intact && bar->status() == QStringLiteral("%1 replaced").arg(zebras);
            clock.start();
            box->SendScintilla(QsciScintillaBase::SCI_UNDO);
            box->viewport()->repaint();
            undo.add(double(clock.nsecsElapsed()) / 1e6);
            intact = intact && !box->SendScintilla(QsciScintillaBase::SCI_CANUNDO);
        }
        if (zebras == 0)
            continue;
        report(matchCase ? "replace all, case" : "replace all, any case", rounds);
        report("  of it on the CPU", cpu);
        report("  its one undo", undo);
    }
    bar->CloseBar();

    {
        // A fast typist, a key every 50 ms for 12 s, while the suite writes the desk by itself
        // within seconds of the first change each time: each write replaces the data file,
        // and so gives it a new inode.
        const auto inode = [&] { return inodeOf(desk.DataFilePath); };
        box->SendScintilla(QsciScintillaBase::SCI_DOCUMENTSTART);
        resetPeak();
        StallMeter stalls;
        QTimer typist;
        typist.setInterval(50);
        int keys = 0;
        QObject::connect(&typist, &QTimer::timeout, [&] {
            typeX(box);
            ++keys;
        });
        ino_t seen = inode();
        int writes = 0;
        QElapsedTimer clock;
        clock.start();
        typist.start();
        runUntil([&] {
            if (const ino_t now = inode(); now != seen) {
                seen = now;
                ++writes;
            }
            return clock.elapsed() >= 12000;
        });
        typist.stop();
        Rounds once;
        once.add(double(clock.nsecsElapsed()) / 1e6);
        report("typing, desk written meanwhile", once, stalls.longest());
        std::printf("  %-30s %9d keys, %d writes of the data file\n", "", keys, writes);
        main.deskKeeper().settle();
        intact = intact && writes >= 2;
    }
    {
        Rounds rounds;
        resetPeak();
        for (int round = 0; round < roundCount; ++round) {
            QElapsedTimer clock;
            clock.start();
            notes->storeInDesk();
            const bool written = !Module1::WriteDataFile(desk);
            rounds.add(double(clock.nsecsElapsed()) / 1e6);
            intact = intact && written;
        }
        report("desk from the box, file write", rounds);
    }
    {
        const QByteArray expected = desk.NotesText;
        Rounds rounds;
        resetPeak();
        for (int round = 0; round < roundCount; ++round) {
            desk.NotesText.clear();
            QElapsedTimer clock;
            clock.start();
            Module1::ReadDataFile(desk);
            rounds.add(double(clock.nsecsElapsed()) / 1e6);
        }
        report("data file read", rounds);
        // The data file reads a lone CR as a line end; the others come back as they were.
        QByteArray kept = expected;
        kept.replace("\r\n", "\r").replace('\r', "\r\n");
        intact = intact && desk.NotesText == kept;
    }

    std::printf("  text unchanged through open, save and the data file, every quagga and zebra "
                "found and replaced: %s\n",
                intact && !dialogs.failed ? "yes" : "NO");
    Dialogs::install(nullptr);
    return intact && !dialogs.failed ? 0 : 1;
}
