/*
 * Builds the main window's left panel at fixed positions: three grey status boxes for time,
 * weekday and date, a separator line, and five launcher cells stacked below them. Each cell is a
 * raised button face, a sunken frame face and an icon widget on top. The three boxes share one
 * font, chosen once so that the widest text each is expected to show fits it. A cell's pressed
 * state is shown by swapping which face is visible, and read back from that same visibility.
 */
#include "sidepanel.h"

#include "launcher.h"
#include "sidepanelaccessibility.h"
#include "statusbox.h"
#include "ui/childwindowkinds.h"
#include "ui/icons.h"
#include "ui/separatorline.h"
#include "ui/twips.h"

#include <QFontMetrics>
#include <QFrame>
#include <QPushButton>

namespace {
// Makes one grey box with black text at a fixed left edge and height; only its top and width
// differ between the three boxes.
StatusBox *statusBox(QWidget *parent, const char *name, const QString &text, double top,
                     double width)
{
    auto *box = new StatusBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, QColor(192, 192, 192));
    colours.setColor(QPalette::Text, Qt::black);
    box->setPalette(colours);
    box->setGeometry(Twips::toPixels(120, top, width, 285));
    return box;
}

// The largest font, up to the panel's usual size, in which the widest text a box can hold
// fits the narrowest box; the boxes keep their designed sizes on any screen.
QFont fittingFont(const QFont &base, const QList<std::pair<QString, int>> &widestTexts)
{
    QFont font = base;
    // Tries pixel sizes from 13 down to 7 and stops at the first where every text, plus two
    // pixels, fits its width; when none fits, the font stays at 7 pixels, the last size the loop
    // set.
    for (int pixels = 13; pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        bool fits = true;
        for (const auto &[text, width] : widestTexts)
            fits = fits && metrics.horizontalAdvance(text) + 2 <= width;
        if (fits)
            break;
    }
    return font;
}
} // namespace

SidePanel::SidePanel(QWidget *parent) : QWidget(parent)
{
    SidePanelAccessibility::install();
    setObjectName(QStringLiteral("Picture1"));
    setAccessibleName(QStringLiteral("Clock and launcher"));
    setFixedWidth(Twips::toPixels(1155));

    Text1 = statusBox(this, "Text1", QStringLiteral("00:00:00"), 120, 735);
    Text1->setAccessibleName(QStringLiteral("Time"));
    Text2 = statusBox(this, "Text2", QString(), 480, 975);
    Text2->setAccessibleName(QStringLiteral("Weekday"));
    Text3 = statusBox(this, "Text3", QStringLiteral("0000-00-00"), 840, 975);
    Text3->setAccessibleName(QStringLiteral("Date"));

    // Each text is the widest its box is expected to show; for example, if "Wednesday" at 13
    // pixels is wider than the weekday box less two, 12 is tried next, and all three boxes get the
    // size that results.
    const QFont font = fittingFont(Text1->font(), {{QStringLiteral("00:00:00"), Text1->width()},
                                                   {QStringLiteral("Wednesday"), Text2->width()},
                                                   {QStringLiteral("00-00-0000"), Text3->width()}});
    for (StatusBox *box : {Text1, Text2, Text3})
        box->setFont(font);

    Frame1 = new SeparatorLine(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setAccessibleName(QStringLiteral("Separator"));
    Frame1->setGeometry(Twips::toPixels(0, 1200, 1095, 30));

    // Cells are 840 units apart, so cell 2 starts at 1320 + 1680 = 3000 and its icon at 3120,
    // inset 120 from the cell's top-left corner.
    for (int i = 0; i < 5; ++i) {
        const QString name(ChildWindowKinds::row(ChildWindowKind(i)).name);
        const QRect cell = Twips::toPixels(120, 1320 + 840 * i, 735, 735);

        // The raised face is disabled so it takes no clicks, and it is made first so that the
        // pressed face and the icon, made after it as its siblings, stack above it.
        auto *raised = new QPushButton(this);
        raised->setObjectName(QStringLiteral("Command1_%1").arg(i));
        raised->setAccessibleName(name + QStringLiteral(" launcher"));
        raised->setEnabled(false);
        raised->setGeometry(cell);
        Command1[i] = raised;

        auto *pressed = new QFrame(this);
        pressed->setObjectName(QStringLiteral("Picture3_%1").arg(i));
        pressed->setAccessibleName(name + QStringLiteral(" launcher, pressed"));
        pressed->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pressed->setLineWidth(2);
        pressed->setGeometry(cell);
        pressed->hide();
        Picture3[i] = pressed;

        auto *icon = new LauncherIcon(i, this);
        icon->setObjectName(QStringLiteral("Picture2_%1").arg(i));
        icon->setAccessibleName(name);
        icon->setAccessibleDescription(QStringLiteral("Opens the %1 window").arg(name.toLower()));
        icon->setToolTip(name);
        const QRect iconRect = Twips::toPixels(240, 1440 + 840 * i, 480, 480);
        icon->setGeometry(iconRect);
        icon->setPixmap(
            Icons::childPixmap(ChildWindowKind(i), iconRect.width(), devicePixelRatioF()));
        Picture2[i] = icon;
    }
}

void SidePanel::showPressedFace(int index, bool pressed)
{
    // Only one face of a cell shows at a time; the icon on top is left as it is.
    Picture3[index]->setVisible(pressed);
    Command1[index]->setVisible(!pressed);
}

bool SidePanel::isPressed(int index) const
{
    // Reads isHidden rather than isVisible so that the answer follows the last showPressedFace
    // even before the panel itself is on screen.
    return !Picture3[index]->isHidden();
}
