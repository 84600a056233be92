/*
 * Checks the shell's pure helpers through data-driven Qt Test cases: File menu settings for the
 * active child's caption, the launcher's hit test, tiling, cascading and icon rows, turning a
 * stored placement into pixels, and keeping a frame in reach of or inside screen areas. Each
 * `_data` slot fills a table, and the matching slot reads each row with QFETCH and checks it with
 * one QCOMPARE, so a new case is a new row. No widgets are made, so the suite runs under
 * QTEST_GUILESS_MAIN.
 */
#include "app/arrange.h"
#include "app/filemenu.h"
#include "app/launcher.h"
#include "ui/placement.h"
#include "ui/reach.h"
#include "state/datafile.h"

#include <QTest>

using OptionalCaption = std::optional<QString>;
// Registers the optional caption with the meta-type system so it can be a QTest column and a
// QFETCH target; an empty optional stands for no active child.
Q_DECLARE_METATYPE(OptionalCaption)

class TestShellParts : public QObject {
    Q_OBJECT

private slots:
    void fileMenu_data();
    void fileMenu();
    void launcherInside_data();
    void launcherInside();
    void tiles_data();
    void tiles();
    void iconsAlongBottom();
    void placementToPixels_data();
    void placementToPixels();
    void withinReach_data();
    void withinReach();
    void inside_data();
    void inside();
};

void TestShellParts::fileMenu_data()
{
    QTest::addColumn<OptionalCaption>("caption");
    QTest::addColumn<bool>("closeVisible");
    QTest::addColumn<QString>("openCaption");
    QTest::addColumn<bool>("saveVisible");
    // Only the exact caption Notes gets the short Open label and a visible Save. The next three
    // rows still show Close, while Calendar, Add alarm, a differently cased name and no caption
    // hide both Close and Save and show the long Open label.
    QTest::newRow("Notes") << OptionalCaption("Notes") << true << "&Open" << true;
    QTest::newRow("Calculator") << OptionalCaption("Calculator") << true << "&Open text-file"
                                << false;
    QTest::newRow("Alarms") << OptionalCaption("Alarms") << true << "&Open text-file" << false;
    QTest::newRow("Database") << OptionalCaption("Database") << true << "&Open text-file" << false;
    QTest::newRow("Calendar") << OptionalCaption("Calendar") << false << "&Open text-file" << false;
    QTest::newRow("Add alarm") << OptionalCaption("Add alarm") << false << "&Open text-file"
                               << false;
    QTest::newRow("compared case-sensitively")
        << OptionalCaption("notes") << false << "&Open text-file" << false;
    QTest::newRow("no active child") << OptionalCaption() << false << "&Open text-file" << false;
}

void TestShellParts::fileMenu()
{
    QFETCH(OptionalCaption, caption);
    QFETCH(bool, closeVisible);
    QFETCH(QString, openCaption);
    QFETCH(bool, saveVisible);
    // The extra parentheses keep the commas of the braced initializer from splitting QCOMPARE's
    // macro arguments; the fields go Close visibility, Open label, Save visibility.
    QCOMPARE(fileMenuFor(caption), (FileMenuSettings{closeVisible, openCaption, saveVisible}));
}

void TestShellParts::launcherInside_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("inside");
    // The launcher covers 480 by 480 here, and the rows pin its edges unevenly: column x = 0 is
    // outside, while row y = 0 and the far edges x = 480 and y = 480 are inside; 15 pixels past
    // any edge is outside.
    QTest::newRow("centre") << 240.0 << 240.0 << true;
    QTest::newRow("left edge column is outside") << 0.0 << 240.0 << false;
    QTest::newRow("top edge row is inside") << 15.0 << 0.0 << true;
    QTest::newRow("right edge is inside") << 480.0 << 240.0 << true;
    QTest::newRow("bottom edge is inside") << 240.0 << 480.0 << true;
    QTest::newRow("past the right edge") << 495.0 << 240.0 << false;
    QTest::newRow("below the bottom") << 240.0 << 495.0 << false;
    QTest::newRow("above the top") << 240.0 << -15.0 << false;
    QTest::newRow("left of the icon") << -15.0 << 240.0 << false;
}

void TestShellParts::launcherInside()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, inside);
    QCOMPARE(launcherPointerInside(x, y, 480, 480), inside);
}

void TestShellParts::tiles_data()
{
    // Title bars 20 pixels high; `fixed` is the index of the window that may be given no more
    // than its least size.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QList<QSize>>("minimums");
    QTest::addColumn<int>("fixed");
    QTest::addColumn<QList<QRect>>("expected");
    // Horizontal tiling stacks full-width bands of 300 / 3 = 100 pixels when every least height
    // fits. A window with a larger least height keeps it (50 + 200 + 50 = 300). When the least
    // heights add up past the area (3 × 250 > 300), the bands become 200-pixel columns of full
    // height.
    QTest::newRow("horizontally, three bands share evenly")
        << "horizontal" << QSize(600, 300) << QList<QSize>(3, QSize(100, 50)) << -1
        << QList<QRect>{{0, 0, 600, 100}, {0, 100, 600, 100}, {0, 200, 600, 100}};
    QTest::newRow("horizontally, a tall window keeps its least height")
        << "horizontal" << QSize(600, 300) << QList<QSize>{{100, 50}, {100, 200}, {100, 50}} << -1
        << QList<QRect>{{0, 0, 600, 50}, {0, 50, 600, 200}, {0, 250, 600, 50}};
    QTest::newRow("horizontally, bands too high for one column stand side by side")
        << "horizontal" << QSize(600, 300) << QList<QSize>(3, QSize(100, 250)) << -1
        << QList<QRect>{{0, 0, 200, 300}, {200, 0, 200, 300}, {400, 0, 200, 300}};
    // Each column is 600 / 2 = 300 wide; the fixed window stays at its least 200 by 100 at the top
    // of its column, x = 300.
    QTest::newRow("vertically, a fixed window keeps its size in its column")
        << "vertical" << QSize(600, 300) << QList<QSize>{{100, 50}, {200, 100}} << 1
        << QList<QRect>{{0, 0, 300, 300}, {300, 0, 200, 100}};
    // Three least widths of 250 overflow 600, so two rows of 300 / 2 = 150 are used: one window
    // spans the first row and the other two halve the second.
    QTest::newRow("vertically, columns too wide for one row go into two")
        << "vertical" << QSize(600, 300) << QList<QSize>(3, QSize(250, 100)) << -1
        << QList<QRect>{{0, 0, 600, 150}, {0, 150, 300, 150}, {300, 150, 300, 150}};
    // When neither rows nor columns fit, each column keeps its least width and the full height,
    // and the starts spread so the last column ends at the right edge: 300 − 250 = 50.
    QTest::newRow("vertically, nothing fits side by side: the columns overlap inside the area")
        << "vertical" << QSize(300, 200) << QList<QSize>(2, QSize(250, 150)) << -1
        << QList<QRect>{{0, 0, 250, 200}, {50, 0, 250, 200}};
    // Four columns would start 50 / 3 apart, which is less than the 20-pixel title bar, so the
    // step becomes 20 even though the last column then ends at 60 + 250 = 310, past the area.
    QTest::newRow("vertically, crowded columns each show a title bar's height of their own")
        << "vertical" << QSize(300, 200) << QList<QSize>(4, QSize(250, 100)) << -1
        << QList<QRect>{{0, 0, 250, 200}, {20, 0, 250, 200}, {40, 0, 250, 200}, {60, 0, 250, 200}};
    // Starts stay at the even 400 / 3 = 133 steps. The first window keeps its least width of 250
    // and overlaps, the second reaches the next start (266 − 133 = 133), and the last takes the
    // rest (400 − 266 = 134).
    QTest::newRow("vertically, overlapping columns keep their even starts where they fit")
        << "vertical" << QSize(400, 200) << QList<QSize>{{250, 150}, {100, 150}, {100, 150}} << -1
        << QList<QRect>{{0, 0, 250, 200}, {133, 0, 133, 200}, {266, 0, 134, 200}};
    // Bands with a least height of 150 in a 200-pixel area start 200 − 150 = 50 apart, which is
    // more than a title bar.
    QTest::newRow("horizontally, nothing fits: the bands overlap, title bars apart")
        << "horizontal" << QSize(300, 200) << QList<QSize>(2, QSize(200, 150)) << -1
        << QList<QRect>{{0, 0, 300, 150}, {0, 50, 300, 150}};
    // The fixed window keeps its least 250 by 100 at the spread start x = 50.
    QTest::newRow("vertically, a window held to its least size among overlapping columns")
        << "vertical" << QSize(300, 200) << QList<QSize>{{250, 150}, {250, 100}} << 1
        << QList<QRect>{{0, 0, 250, 200}, {50, 0, 250, 100}};
    // Cascading steps each window one title bar down and right. With three windows the others are
    // sized to the area less two steps, 600 − 40 = 560 by 300 − 40 = 260, so the last window ends
    // at the bottom-right corner.
    QTest::newRow("cascade, one title bar apart")
        << "cascade" << QSize(600, 300) << QList<QSize>(3, QSize(100, 50)) << -1
        << QList<QRect>{{0, 0, 560, 260}, {20, 20, 560, 260}, {40, 40, 560, 260}};
    // The fixed window keeps its least 100 by 50 at its own step.
    QTest::newRow("cascade, a window held to its least size is not stretched")
        << "cascade" << QSize(600, 300) << QList<QSize>(3, QSize(100, 50)) << 1
        << QList<QRect>{{0, 0, 560, 260}, {20, 20, 100, 50}, {40, 40, 560, 260}};
    // The free window is 300 − 20 = 280 square. The fixed 290-pixel window would end at 20 + 290 =
    // 310, so it shifts left to x = 10 and ends at 300, while its top stays one step down.
    QTest::newRow("cascade, a fixed window stays inside the right edge")
        << "cascade" << QSize(300, 300) << QList<QSize>{{100, 50}, {290, 100}} << 1
        << QList<QRect>{{0, 0, 280, 280}, {10, 20, 290, 100}};
    // A 20-pixel step would put the last title bar at 40 + 20 = 60, below the area. The step
    // shrinks to 15 so it ends at 50, and widths follow as 300 − 30 = 270.
    QTest::newRow("cascade, a low area keeps the last title bar inside")
        << "cascade" << QSize(300, 50) << QList<QSize>(3, QSize(100, 20)) << -1
        << QList<QRect>{{0, 0, 270, 20}, {15, 15, 270, 20}, {30, 30, 270, 20}};
    QTest::newRow("no windows") << "vertical" << QSize(600, 300) << QList<QSize>{} << -1
                                << QList<QRect>{};
}

void TestShellParts::tiles()
{
    QFETCH(QString, mode);
    QFETCH(QSize, area);
    QFETCH(QList<QSize>, minimums);
    QFETCH(int, fixed);
    QFETCH(QList<QRect>, expected);
    QList<ArrangeItem> items;
    // The fixed index gets an item whose second size equals its minimum, and every other item gets
    // only its minimum; an index of −1 matches none.
    for (qsizetype i = 0; i < minimums.size(); ++i)
        items.append(i == fixed ? ArrangeItem{minimums[i], minimums[i]} : ArrangeItem{minimums[i]});
    // Any mode other than horizontal or vertical runs the cascade; 20 is the title bar height the
    // rows assume.
    const QList<QRect> rects =
        mode == QLatin1String("horizontal") ? Arrange::tileHorizontally(area, items, 20)
        : mode == QLatin1String("vertical") ? Arrange::tileVertically(area, items, 20)
                                            : Arrange::cascade(area, items, 20);
    QCOMPARE(rects, expected);
}

void TestShellParts::iconsAlongBottom()
{
    // Icons fill rows from the bottom, each row starting at x = 0. The first row is at 300 − 30 =
    // 270 and holds two 160-pixel icons, since a third would end at 480. The next row rises one
    // icon height, to 240.
    const QList<QSize> icons(4, QSize(160, 30));
    const QList<QPoint> expected = {{0, 270}, {160, 270}, {0, 240}, {160, 240}};
    QCOMPARE(Arrange::iconsAlongBottom(QSize(400, 300), icons), expected);
}

void TestShellParts::placementToPixels_data()
{
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("height");
    QTest::addColumn<int>("width");
    // Stored numbers are 15 per pixel, with top giving y and left giving x: 600 / 15 = 40, 1500 /
    // 15 = 100, 6000 / 15 = 400 wide and 4500 / 15 = 300 high.
    QTest::addColumn<QRect>("pixels");
    // The first-run main window is 800 x 600 pixels at 100,40.
    QTest::newRow("as saved") << "600"
                              << "1500"
                              << "4500" << 6000 << QRect(100, 40, 400, 300);
    // An empty height text converts like 0, and the position stays at 0,0 rather than taking the
    // first run's 100,40.
    QTest::newRow("no size, from a file that ends early") << "0"
                                                          << "0"
                                                          << "" << 0 << QRect(0, 0, 800, 600);
    // Each size falls back on its own: height 0 takes 600 while width 6000 still gives 400, and 15
    // and 30 give y = 1 and x = 2.
    QTest::newRow("zero height only") << "15"
                                      << "30"
                                      << "0" << 6000 << QRect(2, 1, 400, 600);
    // Negative sizes fall back to the first run's size just as 0 does.
    QTest::newRow("negative size") << "15"
                                   << "30"
                                   << "-4500" << -6000 << QRect(2, 1, 800, 600);
    // Positions far out clamp to −32767 pixels, not −32768.
    QTest::newRow("far above and left") << "-99999999999"
                                        << "-99999999999"
                                        << "4500" << 6000 << QRect(-32767, -32767, 400, 300);
    // Left 99999999 / 15 = 6666666, and it clamps to 32767 along with the huge top and height. The
    // width, already held to qint16, divides to 32767 / 15 = 2184 with the remainder dropped.
    QTest::newRow("far below and right")
        << "99999999999"
        << "99999999"
        << "99999999999" << 32767 << QRect(32767, 32767, 2184, 32767);
}

// Sizes of 0 apply as the first run's, and no number wraps on its way to a pixel.
void TestShellParts::placementToPixels()
{
    QFETCH(QString, top);
    QFETCH(QString, left);
    QFETCH(QString, height);
    QFETCH(int, width);
    QFETCH(QRect, pixels);
    // Top, left and height come from text, while the width is a qint16 from the start; the first
    // run's main placement supplies sizes that fall back.
    const FullPlacement placement{LayoutNumber::fromText(top), LayoutNumber::fromText(left),
                                  LayoutNumber::fromText(height), qint16(width)};
    QCOMPARE(Placement::toPixels(placement, DataFile::firstRunState().MainPlacement), pixels);
}

void TestShellParts::withinReach_data()
{
    // Title bars 24 pixels high.
    QTest::addColumn<QList<QRect>>("areas");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("placed");
    const QList<QRect> screen = {{0, 0, 800, 600}};
    // A frame stays in reach while at least 100 pixels of its title bar lie inside across and the
    // whole 24-pixel title bar lies inside down; otherwise it moves by the least amount that
    // restores this.
    QTest::newRow("inside stays") << screen << QRect(100, 100, 300, 200)
                                  << QRect(100, 100, 300, 200);
    QTest::newRow("100 pixels of title bar inside stays")
        << screen << QRect(700, 100, 300, 200) << QRect(700, 100, 300, 200);
    QTest::newRow("99 pixels inside moves one pixel")
        << screen << QRect(701, 100, 300, 200) << QRect(700, 100, 300, 200);
    // From far right the frame lands at 800 − 100 = 700.
    QTest::newRow("far to the right")
        << screen << QRect(99999, 100, 300, 200) << QRect(700, 100, 300, 200);
    // From far left it lands with 100 pixels showing: 100 − 300 = −200.
    QTest::newRow("far to the left")
        << screen << QRect(-99999, 100, 300, 200) << QRect(-200, 100, 300, 200);
    QTest::newRow("title bar above the top")
        << screen << QRect(100, -1, 300, 200) << QRect(100, 0, 300, 200);
    // A top of 590 moves to 600 − 24 = 576 so the whole title bar shows.
    QTest::newRow("title bar through the bottom edge")
        << screen << QRect(100, 590, 300, 200) << QRect(100, 576, 300, 200);
    QTest::newRow("title bar just inside the bottom edge")
        << screen << QRect(100, 576, 300, 200) << QRect(100, 576, 300, 200);
    // A title bar narrower than 100 pixels must show whole: 800 − 60 = 740.
    QTest::newRow("a narrow window's whole title bar")
        << screen << QRect(760, 100, 60, 200) << QRect(740, 100, 60, 200);
    // An oversized frame keeps its size while it needs no move; once moved (here to y = 0), it is
    // cut to the area's 800 by 600 and keeps its x of 100.
    QTest::newRow("larger than the area and in reach stays")
        << screen << QRect(0, 0, 1000, 700) << QRect(0, 0, 1000, 700);
    QTest::newRow("larger than the area and moved is cut to it")
        << screen << QRect(100, -10, 1000, 700) << QRect(100, 0, 800, 600);
    QTest::newRow("in reach on the second screen stays")
        << QList<QRect>{{0, 0, 800, 600}, {800, 0, 800, 600}} << QRect(1400, 300, 300, 200)
        << QRect(1400, 300, 300, 200);
    // The second screen ends at 1600, so the frame moves to 1600 − 100 = 1500.
    QTest::newRow("moved onto the nearer screen")
        << QList<QRect>{{0, 0, 800, 600}, {800, 0, 800, 600}} << QRect(1700, 100, 300, 200)
        << QRect(1500, 100, 300, 200);
}

void TestShellParts::withinReach()
{
    QFETCH(QList<QRect>, areas);
    QFETCH(QRect, frame);
    QFETCH(QRect, placed);
    QCOMPARE(Reach::withinReach(frame, 24, areas), placed);
}

void TestShellParts::inside_data()
{
    QTest::addColumn<QList<QRect>>("areas");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("placed");
    const QList<QRect> screen = {{0, 0, 800, 600}};
    // Unlike withinReach, the whole frame must lie inside one area: x 1 becomes 0, y 500 becomes
    // 600 − 200 = 400, and far off becomes 0,0.
    QTest::newRow("inside stays") << screen << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600);
    QTest::newRow("one pixel beyond the right edge")
        << screen << QRect(1, 100, 800, 200) << QRect(0, 100, 800, 200);
    QTest::newRow("below the bottom edge")
        << screen << QRect(100, 500, 300, 200) << QRect(100, 400, 300, 200);
    QTest::newRow("far above and to the left")
        << screen << QRect(-99999, -99999, 300, 200) << QRect(0, 0, 300, 200);
    QTest::newRow("larger than the area is cut to it")
        << screen << QRect(100, 50, 1000, 700) << QRect(0, 0, 800, 600);
    // Only the dimension that is too large is cut, and it then starts at the area's edge: width
    // 1000 becomes 800 at x = 0, while the 300 height and y = 50 stay.
    QTest::newRow("wider only keeps its height")
        << screen << QRect(100, 50, 1000, 300) << QRect(0, 50, 800, 300);
    // The 900 by 650 frame fits the 1024 by 768 second screen (900 + 900 = 1800 ≤ 1824), so it
    // stays there.
    QTest::newRow("inside the second screen stays")
        << QList<QRect>{{0, 0, 800, 600}, {800, 0, 1024, 768}} << QRect(900, 100, 900, 650)
        << QRect(900, 100, 900, 650);
    // Straddling the seam at 800, the frame needs a 100-pixel shift to fit the second screen
    // against 200 for the first, and goes to the second.
    QTest::newRow("across two screens moves onto the nearer")
        << QList<QRect>{{0, 0, 800, 600}, {800, 0, 800, 600}} << QRect(700, 100, 300, 200)
        << QRect(800, 100, 300, 200);
}

void TestShellParts::inside()
{
    QFETCH(QList<QRect>, areas);
    QFETCH(QRect, frame);
    QFETCH(QRect, placed);
    QCOMPARE(Reach::inside(frame, areas), placed);
}

QTEST_GUILESS_MAIN(TestShellParts)
#include "tst_shellparts.moc"
