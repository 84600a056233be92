/*
 * Checks StatusBox, a widget that paints a line of status text itself, against a read-only
 * QLineEdit set up to look like the side panel's boxes. Each look case builds both at the same
 * font and size and compares their grabbed images pixel for pixel. A paint event filter records
 * which areas a new text repaints, so a case can show that those areas alone bring the screen up
 * to date. Other cases drive mouse selection, the context menu's Copy, and the accessibility text
 * interface of the panel's date box.
 */
#include "app/sidepanel.h"
#include "app/statusbox.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPaintEvent>
#include <QTest>
#include <QTimer>

namespace {
// Sets the panel's grey base and black text on a copy of a widget's palette. The line edit and the
// box then start from the same colours and differ only in how they draw.
QPalette panelColours(QPalette colours)
{
    colours.setColor(QPalette::Base, QColor(192, 192, 192));
    colours.setColor(QPalette::Text, Qt::black);
    return colours;
}

// What the side panel's boxes were before they painted themselves: the look to keep.
QLineEdit *readOnlyLineEdit(const QFont &font, const QSize &size)
{
    // With no frame, no margins and no focus, the edit draws only the centred text on the base
    // colour, and the box has to reproduce exactly that.
    auto *edit = new QLineEdit;
    edit->setReadOnly(true);
    edit->setFrame(false);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setTextMargins(0, 0, 0, 0);
    edit->setAlignment(Qt::AlignCenter);
    edit->setPalette(panelColours(edit->palette()));
    edit->setFont(font);
    edit->resize(size);
    return edit;
}

// The areas of the paint events a widget gets.
class PaintRecorder : public QObject {
public:
    // Recording starts as soon as the recorder is built. The caller keeps it on the stack for a
    // single setText and then takes the filter off again.
    explicit PaintRecorder(QWidget *widget) { widget->installEventFilter(this); }
    QList<QRect> areas;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // A paint region can be made of several rectangles. Each one is kept on its own, so
            // the test can copy them back one by one and find the narrowest.
            for (const QRect &area : static_cast<QPaintEvent *>(event)->region())
                areas += area;
        }
        // Returning false passes the event on, so the box still paints as it would without the
        // recorder.
        return false;
    }
};

StatusBox *statusBox(const QFont &font, const QSize &size)
{
    // The box starts empty and gets the same palette, font and size as the line edit it is
    // compared with. The caller owns it.
    auto *box = new StatusBox(QString());
    box->setPalette(panelColours(box->palette()));
    box->setFont(font);
    box->resize(size);
    return box;
}
} // namespace

class TestStatusBox : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void looksAsReadOnlyLineEdit_data();
    void looksAsReadOnlyLineEdit();
    void newTextRepaintsWhereItChanged_data();
    void newTextRepaintsWhereItChanged();
    void mouseSelectsAndMenuCopies();
    void readsAsReadOnlyText();
};

void TestStatusBox::cleanup()
{
    // A failed check inside the menu's timer callback returns before menu->close(). Without this,
    // the context menu would stay the active popup and take the input of the next test.
    delete QApplication::activePopupWidget();
}

void TestStatusBox::looksAsReadOnlyLineEdit_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("style");
    // The panel's time box and its weekday and date boxes, in the sizes of font it picks.
    const QSize time(49, 19);
    const QSize wide(65, 19);
    // Seven pixel sizes, 13 down to 7, each with every row below, so the look has to hold at every
    // font size the panel may pick.
    for (int pixels = 13; pixels > 6; --pixels) {
        const auto row = [&](const char *name, const QSize &size, const QString &before,
                             const QString &text, const QString &style = "plain") {
            // Rows are named like "12 px, time". The style defaults to "plain", which matches none
            // of the style checks in the test and so turns every font line and the italic off.
            QTest::addRow("%d px, %s", pixels, name) << pixels << size << before << text << style;
        };
        row("time", time, "00:00:00", "23:59:59");
        row("time, ones", time, "00:00:00", "11:11:11");
        row("widest weekday", wide, "", "Wednesday");
        row("narrow weekday", wide, "Wednesday", "Friday");
        row("date", wide, "0000-00-00", "12-31-1999");
        row("empty", wide, "Sunday", "");
        // A font of the user's choosing may bring lines of its own, or slant a letter past
        // the mark set on it.
        row("time, underlined", time, "00:00:00", "23:59:59", "underline");
        row("date, struck out", wide, "", "12-31-1999", "strikeout");
        row("weekday, overlined", wide, "", "Monday", "overline");
        row("italic, a mark last", wide, "", "W\u0327", "italic");
        row("italic, a mark on a digit last", time, "", "12\u0301", "italic");
    }
}

void TestStatusBox::looksAsReadOnlyLineEdit()
{
    QFETCH(int, pixels);
    QFETCH(QSize, size);
    QFETCH(QString, before);
    QFETCH(QString, text);
    QFETCH(QString, style);
    // Starting from the application font, a row decides only the pixel size and the one flag its
    // style column names.
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    font.setUnderline(style == "underline");
    font.setStrikeOut(style == "strikeout");
    font.setOverline(style == "overline");
    font.setItalic(style == "italic");
    std::unique_ptr<QLineEdit> edit(readOnlyLineEdit(font, size));
    std::unique_ptr<StatusBox> box(statusBox(font, size));
    // The line edit's placement of a wide text depends on the text it showed before.
    edit->setText(before);
    box->setText(before);
    QCOMPARE(box->grab().toImage(), edit->grab().toImage());
    edit->setText(text);
    box->setText(text);
    // Kept so that the last check can tell that selecting changed the picture at all, and not only
    // that both widgets draw it the same way.
    const QImage unselected = edit->grab().toImage();
    QCOMPARE(box->grab().toImage(), unselected);
    // A selection shows as the line edit shows it, even without the focus.
    edit->setSelection(1, 3);
    box->setSelection(1, 4);
    QCOMPARE(box->grab().toImage(), edit->grab().toImage());
    // An empty text has nothing to select, so its picture must not change. Every other text here
    // has at least two characters, so character 1 is in the span and its highlight must show.
    QCOMPARE(box->grab().toImage() != unselected, !text.isEmpty());
}

void TestStatusBox::newTextRepaintsWhereItChanged_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("inPart");
    const QSize time(49, 19);
    const QSize wide(65, 19);
    for (int pixels = 13; pixels > 6; --pixels) {
        // From one second to the next often only the last digit changes, so some repaint in the
        // run should be narrower than half the box. The later steps change several digits at once
        // and must still leave the screen right.
        QTest::addRow("%d px, seconds", pixels)
            << pixels << time
            << QStringList{"23:59:58", "23:59:59", "00:00:00", "00:00:01", "00:01:11", "10:11:11"}
            << true;
        // Each day's name has a width of its own, so each is centred anew.
        QTest::addRow("%d px, weekdays", pixels)
            << pixels << wide << QStringList{"Monday", "Tuesday", "Wednesday", "Thursday"} << false;
        // The step from "01-01-2000" to "01-02-2000" changes a single digit, which is what keeps
        // inPart true for this row.
        QTest::addRow("%d px, date", pixels)
            << pixels << wide << QStringList{"12-31-1999", "01-01-2000", "01-02-2000"} << true;
    }
}

// What is on the screen after each new text, made of the areas repainted over what was there,
// is the box painted whole; and where the width stays, a change of a few characters repaints
// only a part of the box.
void TestStatusBox::newTextRepaintsWhereItChanged()
{
    QFETCH(int, pixels);
    QFETCH(QSize, size);
    QFETCH(QStringList, texts);
    QFETCH(bool, inPart);
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    std::unique_ptr<StatusBox> box(statusBox(font, size));
    // The first text is painted whole when the box is shown, so only the texts after it are
    // checked.
    box->setText(texts.takeFirst());
    box->show();
    // Before the window is exposed, a new text may bring no paint event at all, which would leave
    // the recorded areas empty.
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    // Stands for what the window shows: it starts as a full grab and afterwards changes only where
    // paint events say the box drew.
    QImage screen = box->grab().toImage();
    int narrowest = size.width();
    for (const QString &text : texts) {
        // A fresh recorder for each text, so its areas belong to this setText alone.
        PaintRecorder painted(box.get());
        box->setText(text);
        const QList<QRect> areas = painted.areas;
        // The filter comes off before grab(), because grab() renders through paint events too and
        // would add the whole box to the list.
        box->removeEventFilter(&painted);
        const QImage whole = box->grab().toImage();
        QPainter onScreen(&screen);
        // Source mode copies the grabbed pixels as they are, alpha included, instead of blending
        // them over the old ones. A blended copy could differ from whole wherever the box is not
        // opaque.
        onScreen.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect &area : areas) {
            onScreen.drawImage(area.topLeft(), whole, area);
            // For example, if a step in the 49-pixel time box repaints only an area 12 pixels
            // wide, narrowest drops from 49 to 12, below the half width of 24.
            narrowest = std::min(narrowest, area.width());
        }
        onScreen.end();
        // A region that missed a changed pixel leaves the old pixel in screen, and the comparison
        // fails with the text named.
        QVERIFY2(screen == whole, qPrintable(text));
        // Each text differs from the one before it, so at least one area must have been repainted.
        QVERIFY(!areas.isEmpty());
    }
    // Half widths are 24 and 32 by integer division. For the weekdays, each new name is centred
    // anew, so every area should be at least 32 of the 65 pixels wide and inPart is false.
    QCOMPARE(narrowest < size.width() / 2, inPart);
}

void TestStatusBox::mouseSelectsAndMenuCopies()
{
    QFont font = QApplication::font();
    font.setPixelSize(12);
    std::unique_ptr<StatusBox> box(statusBox(font, QSize(65, 19)));
    box->setText(QStringLiteral("12-31-1999"));
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));

    // Positions 3 and 4 of "12-31-1999" hold "3" and "1". Pressing at the left edge of the first
    // and releasing one pixel past the right edge of the second selects exactly "31". A y of 9 is
    // near the middle of the 19-pixel box.
    const QRect third = box->characterRect(3);
    const QRect fifth = box->characterRect(4);
    QTest::mousePress(box.get(), Qt::LeftButton, {}, QPoint(third.left(), 9));
    QTest::mouseMove(box.get(), QPoint(fifth.right() + 1, 9));
    QTest::mouseRelease(box.get(), Qt::LeftButton, {}, QPoint(fifth.right() + 1, 9));
    QCOMPARE(box->selectedText(), QStringLiteral("31"));

    // The menu's Copy puts the selection on the clipboard.
    QGuiApplication::clipboard()->clear();
    // sendEvent does not return until the menu is closed, which is why the checks are queued
    // before it and run from within the menu's wait.
    QTimer::singleShot(0, this, [] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QStringList entries;
        for (QAction *action : menu->actions())
            if (!action->isSeparator())
                entries << action->text() + (action->isEnabled() ? "" : " (disabled)");
        // Copy is enabled because text is selected; a disabled entry would carry " (disabled)" and
        // fail the comparison.
        QCOMPARE(entries, (QStringList{"&Copy", "Select All"}));
        // The first action is Copy, as the comparison just above has shown.
        menu->actions().first()->trigger();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(box.get(), &event);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("31"));

    // A new text takes the selection away; a double click selects all of it.
    box->setText(QStringLiteral("01-01-2000"));
    QCOMPARE(box->selectedText(), QString());
    // A double click anywhere on the text selects all of it, dashes included, not just the part
    // under the pointer.
    QTest::mouseDClick(box.get(), Qt::LeftButton, {}, QPoint(30, 9));
    QCOMPARE(box->selectedText(), QStringLiteral("01-01-2000"));
}

void TestStatusBox::readsAsReadOnlyText()
{
    SidePanel panel;
    // Text3 is the box that reads as "Date" below.
    panel.Text3->setText(QStringLiteral("12-31-1999"));
    QAccessibleInterface *date = QAccessible::queryAccessibleInterface(panel.Text3);
    QVERIFY(date);
    // The EditableText role combined with the readOnly state is how a selectable but unchangeable
    // text reads to assistive tools.
    QCOMPARE(date->role(), QAccessible::EditableText);
    QCOMPARE(date->text(QAccessible::Name), QStringLiteral("Date"));
    QCOMPARE(date->text(QAccessible::Value), QStringLiteral("12-31-1999"));
    QVERIFY(date->state().readOnly);
    QVERIFY(!date->state().focusable);

    QAccessibleTextInterface *text = date->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), 10);
    QCOMPARE(text->text(0, 10), QStringLiteral("12-31-1999"));
    // The cursor sits after the last of the 10 characters.
    QCOMPARE(text->cursorPosition(), 10);
    QCOMPARE(text->selectionCount(), 0);
    // The interface's end offset is not included, so 3 to 5 selects "31".
    text->setSelection(0, 3, 5);
    QCOMPARE(panel.Text3->selectedText(), QStringLiteral("31"));
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(3, 5));
    // A point one pixel inside the rectangle of character 4 maps back to offset 4, so character
    // rectangles and hit testing agree.
    QCOMPARE(text->offsetAtPoint(text->characterRect(4).topLeft() + QPoint(1, 1)), 4);
}

QTEST_MAIN(TestStatusBox)
#include "tst_statusbox.moc"
