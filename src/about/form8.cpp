#include "form8.h"

#include "abouticon.h"
#include "greeting.h"
#include "platform/dialogs.h"
#include "ui/icons.h"
#include "ui/placement.h"
#include "ui/twips.h"

#include <algorithm>

#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

namespace {
QLabel *textLabel(QWidget *parent, const QString &name, const QString &text, double x, double y,
                  double width)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // The designed width, unless the font needs more for the text.
    const QSize designed = Twips::toPixels(width, 255);
    label->setGeometry(QRect(Twips::toPixels(x), Twips::toPixels(y),
                             std::max(designed.width(), label->sizeHint().width()),
                             std::max(designed.height(), label->sizeHint().height())));
    return label;
}
} // namespace

Form8 *Form8::Show(QWidget *mainWindow)
{
    auto *about = new Form8(mainWindow);
    about->Form_Load();
    about->show();
    return about;
}

Form8::Form8(QWidget *mainWindow) : m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("About Horalune"));
    setAccessibleName(QStringLiteral("About Horalune"));
    setWindowIcon(Icons::suite());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The main window, which Load disables, must stay out of reach however the user tries,
    // its frame's close box included: the window manager's close request reaches a disabled
    // window, but not one that a modal window blocks.
    setWindowModality(Qt::ApplicationModal);
    // Its own client area is the designed outer size: with this desktop's title bar taken
    // off that size, OK would lie partly below the window's edge.
    setFixedSize(Twips::toPixels(4845, 2295));

    Picture1 = new AboutIcon(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAccessibleName(QStringLiteral("Horalune icon"));
    Picture1->setGeometry(Twips::toPixels(120, 240, 495, 495));

    Label1 = textLabel(this, QStringLiteral("Label1"), QStringLiteral("Horalune     Beta 13"), 840,
                       240, 2775);
    QFont title = Label1->font();
    title.setBold(true);
    Label1->setFont(title);
    Label1->setAccessibleName(QStringLiteral("Horalune Beta 13"));

    auto *line1 = new QFrame(this);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setAccessibleName(QStringLiteral("Rule"));
    line1->setFrameShape(QFrame::HLine);
    line1->setFrameShadow(QFrame::Sunken);
    line1->setGeometry(Twips::toPixels(840), Twips::toPixels(600) - 1, Twips::toPixels(3120 - 840),
                       2);

    textLabel(this, QStringLiteral("Label2"), QStringLiteral("A desk clock with alarms"), 840, 840,
              2055);
    textLabel(this, QStringLiteral("Label3"), QStringLiteral("Notes, sums and a calendar"), 840,
              1200, 2415);
    textLabel(this, QStringLiteral("Label4"), QStringLiteral("and an address book beside"), 840,
              1560, 2655);

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(Twips::toPixels(3720, 1800, 975, 375));
    Command1->setDefault(true);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Typed greeting"));
    Text1->setGeometry(Twips::toPixels(720, 2040, 2535, 285));
    Text1->hide();

    connect(Command1, &QPushButton::clicked, this, &Form8::Command1_Click);
    connect(Picture1, &AboutIcon::doubleClicked, this, &Form8::Picture1_DblClick);
    Picture1->installEventFilter(this);
    Command1->installEventFilter(this);
}

Form8::~Form8()
{
    Form_Unload();
}

void Form8::Form_Load()
{
    m_loaded = true;
    if (m_mainWindow) {
        m_mainWindow->setEnabled(false);
        // Kept over the main window and, like a dialog of it, out of the task bar.
        winId();
        windowHandle()->setTransientParent(m_mainWindow->windowHandle());
    }
    // A compositor that places windows itself puts a transient window over its parent.
    if (Placement::suiteMovesTopLevels()) {
        if (m_mainWindow)
            move(m_mainWindow->frameGeometry().center() - rect().center());
        else
            move(Twips::toPixels(1860), Twips::toPixels(3000));
    }
    const int side = Twips::toPixels(480);
    Picture1->setPixmap(windowIcon().pixmap(QSize(side, side), devicePixelRatioF()));
}

void Form8::Form_Unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    if (m_mainWindow)
        m_mainWindow->setEnabled(true);
}

void Form8::done(int result)
{
    Form_Unload();
    QDialog::done(result);
    deleteLater();
}

void Form8::Command1_Click()
{
    close();
}

void Form8::Picture1_DblClick()
{
    if (Text1->text() == Greeting::Word)
        Dialogs::current().messageBox(this, QStringLiteral("Thanks to:\nMum and dad!"),
                                      QStringLiteral("Oh yea!"), MessageIcon::Information,
                                      MessageButtons::Ok);
}

void Form8::picture1_KeyPress(char16_t KeyAscii)
{
    LastKey = KeyAscii;
    TrackGreeting();
}

void Form8::command1_KeyPress(char16_t KeyAscii)
{
    LastKey = KeyAscii;
    TrackGreeting();
}

void Form8::TrackGreeting()
{
    Text1->setText(Greeting::track(Text1->text(), QChar(LastKey)));
}

// Only keys that produce a character count; the key goes on to the control either way.
bool Form8::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        for (QChar character : typed) {
            if (watched == Picture1)
                picture1_KeyPress(character.unicode());
            else if (watched == Command1)
                command1_KeyPress(character.unicode());
        }
    }
    return QDialog::eventFilter(watched, event);
}
