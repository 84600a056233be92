// Times the address book window on a large file: opening it to its first record, moving to
// the last record, deleting one in the middle, and adding one (Add, typing, Update), several
// rounds each, then Export of every record to a vCard file and Import of that file's cards,
// and reports how far the process's peak memory rose above the idle main window. It checks
// that MoveLast reaches the last record and that Import adds every card.
// Run by bench/addressbook, which makes the file and the virtual display.
// Usage: bench_addressbook path/to/database.mdb [rounds]
#include "addressbook/datacontrol.h"
#include "addressbook/form9.h"
#include "addressbook/vcardbuttons.h"
#include "app/mdiform1.h"
#include "platform/dialogs.h"
#include "state/deskstate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <utility>

namespace {
// A box would wait for someone to answer it; here the expected ones are answered, and any
// other ends the run.
class BenchDialogs final : public Dialogs {
public:
    MessageResult messageBox(QWidget *, const QString &text, const QString &, MessageIcon,
                             MessageButtons) override
    {
        if (!expectReport) {
            std::fprintf(stderr, "unexpected message box: %s\n", qPrintable(text));
            std::exit(1);
        }
        expectReport = false;
        report = text;
        return MessageResult::Ok;
    }
    std::optional<FileDialogAnswer> fileDialog(QWidget *, const FileDialogRequest &) override
    {
        if (file.isEmpty()) {
            std::fprintf(stderr, "unexpected file dialog\n");
            std::exit(1);
        }
        return FileDialogAnswer{std::exchange(file, QString()), 1};
    }

    // The answer to the next file dialog, and whether an import's report comes next.
    QString file;
    bool expectReport = false;
    QString report;
};

// A figure in kB from /proc/self/status: VmRSS now or VmHWM, the peak so far.
long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLong();
    }
    return -1;
}

double settleMs(const QElapsedTimer &timer)
{
    QCoreApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Runs one statement on the file through a connection of its own; the first value of its
// first row, or -1 when it gives none.
qint64 runOnFile(const QString &path, const QString &statement)
{
    qint64 value = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "bench");
        db.setDatabaseName(path);
        db.open();
        QSqlQuery query(db);
        query.exec(statement);
        if (query.next())
            value = query.value(0).toLongLong();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return value;
}

qint64 recordCount(const QString &path)
{
    return runOnFile(path, QStringLiteral("SELECT count(*) FROM \"Database\""));
}

// The key of the record in the middle of the window's order.
qint64 middleKey(const QString &path)
{
    return runOnFile(path, QStringLiteral("SELECT rowid FROM \"Database\" ORDER BY \"Last Name\" "
                                          "COLLATE NOCASE, rowid LIMIT 1 OFFSET "
                                          "(SELECT count(*) / 2 FROM \"Database\")"));
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: bench_addressbook path/to/database.mdb [rounds]\n");
        return 2;
    }
    const QString path = QFileInfo(arguments.at(1)).absoluteFilePath();
    const int rounds = arguments.size() > 2 ? arguments.at(2).toInt() : 5;
    BenchDialogs dialogs;
    Dialogs::install(&dialogs);
    DeskState desk;
    desk.DataFilePath = QFileInfo(path).absolutePath() + QStringLiteral("/data.hrl");

    auto *main = new MDIForm1(desk);
    main->show();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    const long idleKb = statusKb("VmRSS:");

    std::map<QString, QList<double>> times;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        main->OpenChildWindow(int(ChildWindowKind::Database));
        auto *form = qobject_cast<Form9 *>(main->childWindow(ChildWindowKind::Database));
        times["open to first record"] << settleMs(timer);
        if (!form || form->datPrimaryRS->Caption() != QStringLiteral("Record: 1")) {
            std::fprintf(stderr, "the window did not show its first record\n");
            return 1;
        }

        auto *last = form->datPrimaryRS->findChild<QAbstractButton *>(QStringLiteral("datLast"));
        timer.start();
        last->click();
        times["MoveLast"] << settleMs(timer);
        if (form->datPrimaryRS->Caption() != QStringLiteral("Record: %1").arg(recordCount(path))) {
            std::fprintf(stderr, "MoveLast did not reach the last record\n");
            return 1;
        }

        form->datPrimaryRS->Recordset().setBookmark(middleKey(path));
        QCoreApplication::processEvents();
        timer.start();
        form->cmdDelete_Click();
        times["Delete in the middle"] << settleMs(timer);

        timer.start();
        form->cmdAdd_Click();
        form->txtFields[0]->setText(QStringLiteral("Bench %1").arg(round));
        form->txtFields[3]->setText(QStringLiteral("Leeds"));
        form->cmdUpdate_Click();
        times["AddNew plus Update"] << settleMs(timer);

        form->cmdClose_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // vCard files: every record out, and the cards of that file in again. The records an
    // import added go before the next round, outside the time.
    const QString cards = QFileInfo(path).absolutePath() + QStringLiteral("/bench.vcf");
    const qint64 lastKey = runOnFile(path, QStringLiteral("SELECT max(rowid) FROM \"Database\""));
    const qint64 records = recordCount(path);
    for (int round = 0; round < rounds; ++round) {
        main->OpenChildWindow(int(ChildWindowKind::Database));
        auto *form = qobject_cast<Form9 *>(main->childWindow(ChildWindowKind::Database));
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        dialogs.file = cards;
        timer.start();
        form->picTransfer->cmdExport_Click();
        times["vCard export"] << settleMs(timer);

        dialogs.file = cards;
        dialogs.expectReport = true;
        timer.start();
        form->picTransfer->cmdImport_Click();
        times["vCard import"] << settleMs(timer);
        if (!dialogs.report.startsWith(QStringLiteral("Added %1 records").arg(records))) {
            std::fprintf(stderr, "the import did not add every card: %s\n",
                         qPrintable(dialogs.report));
            return 1;
        }
        form->cmdClose_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        runOnFile(path, QStringLiteral("DELETE FROM \"Database\" WHERE rowid > %1").arg(lastKey));
    }

    // Tab-separated for bench/addressbook: each step with its milliseconds round by round,
    // then the peak memory above the idle main window in MB.
    QTextStream out(stdout);
    for (const char *name : {"open to first record", "MoveLast", "Delete in the middle",
                             "AddNew plus Update", "vCard export", "vCard import"}) {
        out << name;
        for (const double ms : times[name])
            out << '\t' << QString::number(ms, 'f', 3);
        out << '\n';
    }
    out << "peak memory\t" << QString::number(double(statusKb("VmHWM:") - idleKb) / 1024.0, 'f', 1)
        << '\n';
    delete main;
    return 0;
}
