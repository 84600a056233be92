#include "app/mdiform1.h"
#include "state/deskstate.h"
#include "support/manualclock.h"
#include "support/testdesk.h"
#include "support/windows.h"
#include "ui/childform.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {
// Counts the captions a window is given.
class CaptionWrites : public QObject {
public:
    explicit CaptionWrites(QWidget *window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowTitleChange)
            ++count;
        return false;
    }
};
} // namespace

// How the child windows behave inside the main window: maximised, minimised, out of sight,
// arranged, and worked from the keyboard.
class TestChildWindows : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void captionWithMaximisedChildIsWrittenOnlyWhenItChanges();

private:
    MDIForm1 *startMainWindow(const QByteArray &flags);

    QTemporaryDir m_dir;
    std::optional<TestDesk> m_desk;
};

void TestChildWindows::init()
{
    QVERIFY(m_dir.isValid());
    m_desk.emplace(m_dir.path());
}

void TestChildWindows::cleanup()
{
    m_desk.reset();
}

MDIForm1 *TestChildWindows::startMainWindow(const QByteArray &flags)
{
    return startMainWindowOver(m_desk->state, deskFile(flags));
}

void TestChildWindows::captionWithMaximisedChildIsWrittenOnlyWhenItChanges()
{
    ManualClock clock(QDateTime(QDate(1998, 12, 12), QTime(0, 11, 49)));
    MDIForm1 *main = startMainWindow("00100");
    QVERIFY(main);
    main->childWindow(ChildWindowKind::Alarms)->showMaximized();
    QCOMPARE(main->windowTitle(), QStringLiteral("Horalune! - [Alarms]"));

    CaptionWrites writes(main);
    for (int second = 0; second < 4; ++second) {
        clock.advanceMs(1000);
        main->Timer1_Timer();
    }
    QCOMPARE(writes.count, 0);
    QCOMPARE(main->windowTitle(), QStringLiteral("Horalune! - [Alarms]"));

    // A maximised main window's own part counts the seconds, the child's caption after it.
    main->setWindowState(Qt::WindowMaximized);
    QCOMPARE(main->windowTitle(),
             QStringLiteral("Horalune  Saturday the 12th of December 1998  00:11:53 - [Alarms]"));
    writes.count = 0;
    main->Timer1_Timer();
    QCOMPARE(writes.count, 0);
    clock.advanceMs(1000);
    main->Timer1_Timer();
    QCOMPARE(main->windowTitle(),
             QStringLiteral("Horalune  Saturday the 12th of December 1998  00:11:54 - [Alarms]"));

    main->setWindowState(Qt::WindowNoState);
    main->childWindow(ChildWindowKind::Alarms)->showNormal();
    main->Timer1_Timer();
    QCOMPARE(main->windowTitle(), QStringLiteral("Horalune!"));
}

QTEST_MAIN(TestChildWindows)
#include "tst_childwindows.moc"
