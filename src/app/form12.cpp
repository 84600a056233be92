#include "form12.h"

#include "mdiform1.h"
#include "ui/busypointer.h"
#include "ui/icons.h"
#include "ui/placement.h"
#include "ui/twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <qdrawutil.h>

namespace {
QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &place)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAccessibleName(text);
    label->setGeometry(place);
    return label;
}
} // namespace

Form12::Form12(DeskState &desk) : m_desk(desk)
{
    setObjectName(QStringLiteral("Form12"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setWindowIcon(Icons::suite());
    setWindowTitle(QStringLiteral("Horalune"));
    setAccessibleName(QStringLiteral("Horalune is starting"));
    // Disabled so that it takes no input, but drawn in the colours of an enabled window.
    QPalette colours = palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        colours.setColor(QPalette::Disabled, r, colours.color(QPalette::Active, r));
    }
    setPalette(colours);
    setEnabled(false);
    setFixedSize(Twips::toPixels(3555, 3840));

    Picture1 = label(this, "Picture1", QString(), Twips::toPixels(120, 120, 495, 495));
    Picture1->setAccessibleName(QStringLiteral("Horalune icon"));
    Label1 =
        label(this, "Label1", QStringLiteral("Horalune"), Twips::toPixels(1200, 120, 1215, 255));
    Label2 = label(this, "Label2", QStringLiteral("Version 1.0     Beta 13"),
                   Twips::toPixels(1080, 360, 1575, 255));
    Label3 =
        label(this, "Label3", QStringLiteral("Jan 21 1998"), Twips::toPixels(1320, 720, 975, 255));
    Label6 = label(this, "Label6", QStringLiteral("Initializing please wait..."),
                   Twips::toPixels(0, 1680, 1650, 195));
    QFont title = Label1->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.4);
    Label1->setFont(title);
    // Each label keeps the centre of its designed place but is as wide as its text, so no
    // font cuts it off.
    for (QLabel *text : {Label1, Label2, Label3}) {
        const int centre = text->geometry().center().x();
        text->adjustSize();
        text->move(centre - text->width() / 2, text->y());
    }

    m_timer1.setInterval(1000);
    connect(&m_timer1, &QTimer::timeout, this, &Form12::Timer1_Timer);
    Form_Load();
    m_timer1.start();
}

void Form12::Form_Load()
{
    // Without a screen (a display going away) the window keeps its default place; under a
    // compositor that places windows itself, the compositor's place.
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (primary && Placement::suiteMovesTopLevels()) {
        const QRect screen = primary->geometry();
        move(screen.left() + screen.width() / 2 - width() / 2,
             screen.top() + screen.height() / 2 - height() / 2);
    }
    BusyPointer::set(true);
    Label6->adjustSize();
    Label6->move(width() / 2 - Label6->width() / 2, Label6->y());
    SplashShown = false;
}

void Form12::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), false, 2);
    // Drawn here rather than by the picture box, which as part of a disabled window would
    // show the icon greyed out.
    windowIcon().paint(&painter, Picture1->geometry());
}

void Form12::Timer1_Timer()
{
    if (!SplashShown) {
        SplashShown = true;
        return;
    }
    m_timer1.stop();
    m_main = new MDIForm1(m_desk, this);
    m_main->MDIForm_Load();
    m_main->show();
}
