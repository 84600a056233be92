/*
 * Opens the about form, Form8, from the main window's About menu item and checks it the way a
 * person and a screen reader meet it. init() gives each case a fresh desk, a shown main window, a
 * clock held at noon, and dialogs that record each message box and answer from a prepared list.
 * The greeting cases type keys, compare what the hidden box Text1 collected, then double-click the
 * icon to see whether thanks boxes follow.
 */
#include "about/abouticon.h"
#include "about/form8.h"
#include "app/launcher.h"
#include "app/mdiform1.h"
#include "app/sidepanel.h"
#include "app/statusbox.h"
#include "state/deskstate.h"
#include "support/manualclock.h"
#include "support/recordingdialogs.h"
#include "support/recordingexit.h"
#include "ui/busypointer.h"
#include "ui/icons.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {
// The thanks text that every recorded box must carry.
const QString Thanks = QStringLiteral("Thanks to:\nMum and dad!");

// Types `keys` to `target`; a '^' stands for a press of Shift alone, a key without a
// character.
void typeKeys(QWidget *target, const QString &keys)
{
    for (QChar key : keys) {
        // A '^' sends Shift alone; every other character goes through toLatin1, so keys must be
        // Latin-1.
        if (key == QLatin1Char('^'))
            QTest::keyClick(target, Qt::Key_Shift);
        else
            QTest::keyClick(target, key.toLatin1());
    }
}
} // namespace

class TestForm8 : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void greeting_data();
    void greeting();
    void holdsTheMainWindowWhileOpen_data();
    void holdsTheMainWindowWhileOpen();
    void survivesTheMainWindowGoingFirst();
    void windowAndAccessibleNames();

private:
    // The case's own desk, set up afresh by init().
    DeskState m_state;
    Form8 *openAbout();

    QTemporaryDir m_dir;
    // Guarded pointers read null once their object is gone, so a case can wait for the form to
    // close, and cleanup() deletes only what is left.
    QPointer<MDIForm1> m_main;
    QPointer<Form8> m_about;
    RecordingDialogs *m_dialogs = nullptr;
    RecordingExit *m_exit = nullptr;
    ManualClock *m_clock = nullptr;
};

void TestForm8::init()
{
    QVERIFY(m_dir.isValid());
    m_state = DeskState{};
    m_state.DataFilePath = m_dir.filePath(QStringLiteral("data.hrl"));
    m_dialogs = new RecordingDialogs;
    m_exit = new RecordingExit;
    m_clock = new ManualClock(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
    m_main = new MDIForm1(m_state);
    m_main->show();
}

void TestForm8::cleanup()
{
    // The form goes before the main window that opened it; BusyPointer::set(false) clears a busy
    // pointer a case may have left on.
    delete m_about;
    delete m_main;
    delete m_clock;
    delete m_exit;
    delete m_dialogs;
    BusyPointer::set(false);
}

Form8 *TestForm8::openAbout()
{
    // The last visible Form8 among the top-level windows is taken; with none, m_about stays null
    // in a fresh case, and callers check for that.
    m_main->mnuAbout->trigger();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *about = qobject_cast<Form8 *>(window); about && about->isVisible())
            m_about = about;
    }
    return m_about;
}

void TestForm8::greeting_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("onOk");
    QTest::addColumn<QString>("collected");

    // Matching is case-sensitive: a small first letter or a missing letter collects nothing, a
    // wrong key drops what came before it, Shift alone is skipped, a key after the full word
    // empties the box, and a bare prefix stays.
    QTest::newRow("the word, to the icon") << "Hollyhock" << false << "Hollyhock";
    QTest::newRow("the word, to OK") << "Hollyhock" << true << "Hollyhock";
    QTest::newRow("a small first letter") << "hollyhock" << false << "";
    QTest::newRow("a letter left out") << "Hollyhok" << false << "";
    QTest::newRow("a wrong key after two letters, then the word")
        << "HoxHollyhock" << false << "Hollyhock";
    QTest::newRow("a tenth key after the word") << "Hollyhockk" << true << "";
    QTest::newRow("keys without a character do not count")
        << "^Hol^ly^hock^" << true << "Hollyhock";
    QTest::newRow("a prefix is kept") << "Holly" << false << "Holly";
}

void TestForm8::greeting()
{
    QFETCH(QString, keys);
    QFETCH(bool, onOk);
    QFETCH(QString, collected);

    Form8 *about = openAbout();
    QVERIFY(about);
    QVERIFY(about->Text1->text().isEmpty());
    QWidget *target = onOk ? static_cast<QWidget *>(about->Command1) : about->Picture1;
    target->setFocus();
    typeKeys(target, keys);
    QCOMPARE(about->Text1->text(), collected);

    // Only the whole word earns the boxes, one per double-click and two in all, each answered Ok;
    // with "Holly", thanks is false and no box is asked for.
    const bool thanks = collected == QLatin1String("Hollyhock");
    if (thanks)
        m_dialogs->answers = {MessageResult::Ok, MessageResult::Ok};
    QTest::mouseDClick(about->Picture1, Qt::LeftButton);
    QTest::mouseDClick(about->Picture1, Qt::LeftButton);
    QCOMPARE(m_dialogs->asked.size(), thanks ? 2 : 0);
    for (const AskedBox &box : m_dialogs->asked) {
        QCOMPARE(box.text, Thanks);
        QCOMPARE(box.title, QStringLiteral("Oh yea!"));
        QCOMPARE(box.icon, MessageIcon::Information);
        QCOMPARE(box.buttons, MessageButtons::Ok);
    }
    QVERIFY(about->isVisible());
}

void TestForm8::holdsTheMainWindowWhileOpen_data()
{
    QTest::addColumn<QString>("how");
    for (const char *how :
         {"Enter on OK", "Enter on the icon", "OK clicked", "close box", "Escape"})
        QTest::newRow(how) << QString::fromLatin1(how);
}

void TestForm8::holdsTheMainWindowWhileOpen()
{
    QFETCH(QString, how);

    Form8 *about = openAbout();
    QVERIFY(about);
    // While the form is open, the main window is disabled and its calculator launcher opens
    // nothing, yet its time label keeps running: 2000 ms past noon it must read 12:00:02.
    QCOMPARE(about->windowModality(), Qt::ApplicationModal);
    QVERIFY(!m_main->isEnabled());
    QVERIFY(about->isEnabled());
    LauncherIcon *calculator = m_main->Picture1->Picture2[1];
    QTest::mouseClick(calculator, Qt::LeftButton);
    QVERIFY(!m_main->childWindow(ChildWindowKind::Calculator));
    m_clock->advanceMs(2000);
    QTRY_COMPARE(m_main->Picture1->Text1->text(), QStringLiteral("12:00:02"));

    if (how == QLatin1String("Enter on OK")) {
        about->Command1->setFocus();
        QTest::keyClick(about->Command1, Qt::Key_Return);
    } else if (how == QLatin1String("Enter on the icon")) {
        about->Picture1->setFocus();
        QTest::keyClick(about->Picture1, Qt::Key_Return);
    } else if (how == QLatin1String("OK clicked")) {
        QTest::mouseClick(about->Command1, Qt::LeftButton);
    } else if (how == QLatin1String("close box")) {
        about->close();
    } else {
        QTest::keyClick(about->Picture1, Qt::Key_Escape);
    }
    // Each way out must destroy the form and re-enable the main window, so the same click then
    // opens the calculator.
    QTRY_VERIFY(!m_about);
    QVERIFY(m_main->isEnabled());
    QTest::mouseClick(calculator, Qt::LeftButton);
    QVERIFY(m_main->childWindow(ChildWindowKind::Calculator));
}

void TestForm8::survivesTheMainWindowGoingFirst()
{
    Form8 *about = openAbout();
    QVERIFY(about);
    // Once the main window is deleted, m_main reads null, and OK must still close the form.
    delete m_main;
    QTest::mouseClick(about->Command1, Qt::LeftButton);
    QTRY_VERIFY(!m_about);
}

void TestForm8::windowAndAccessibleNames()
{
    Form8 *about = openAbout();
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), QStringLiteral("About Horalune"));
    QVERIFY(about->isWindow());
    // The form is its own window with the main window as its transient parent, no minimise or
    // maximise button, and one fixed size.
    QCOMPARE(about->windowHandle()->transientParent(), m_main->windowHandle());
    const Qt::WindowFlags flags = about->windowFlags();
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(about->minimumSize(), about->maximumSize());
    QCOMPARE(about->Label1->text(), QStringLiteral("Horalune     Beta 13"));
    QVERIFY(about->Command1->isDefault());
    QVERIFY(about->Text1->isHidden());
    const QPixmap picture = about->Picture1->pixmap();
    QCOMPARE(picture.toImage(), Icons::suite().pixmap(picture.size(), 1.0).toImage());
    QCOMPARE(about->Picture1->focusPolicy(), Qt::StrongFocus);

    // Every child needs a non-empty accessible name, and the failure message gives its object
    // name. A label showing text must be at least as wide as its size hint, so no caption is cut.
    const QList<QWidget *> controls = about->findChildren<QWidget *>();
    QVERIFY(controls.size() >= 8);
    for (QWidget *control : controls) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible);
        QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
        if (const auto *label = qobject_cast<QLabel *>(control); label && label->pixmap().isNull())
            QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->text()));
    }

    // The icon is a button whose press does what the double-click does.
    QAccessibleInterface *icon = QAccessible::queryAccessibleInterface(about->Picture1);
    QCOMPARE(icon->role(), QAccessible::Button);
    QAccessibleActionInterface *actions = icon->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    about->Picture1->setFocus();
    typeKeys(about->Picture1, QStringLiteral("Hollyhock"));
    m_dialogs->answers = {MessageResult::Ok};
    // After the word, the accessible press asks for exactly one thanks box, as a single
    // double-click does.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_dialogs->asked.size(), 1);
    QCOMPARE(m_dialogs->asked.first().text, Thanks);
}

QTEST_MAIN(TestForm8)
#include "tst_form8.moc"
