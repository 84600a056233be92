#include "ui/textfit.h"
#include "ui/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// A small design of three rows: a label and a box in two columns, a far label after the
// first box, and a button under the boxes that ends where they end. The first label's text
// decides how much it grows.
class TestTextFit : public QObject {
    Q_OBJECT

private slots:
    void growingLabelPushesItsNeighbours_data();
    void growingLabelPushesItsNeighbours();
};

void TestTextFit::growingLabelPushesItsNeighbours_data()
{
    QTest::addColumn<QString>("text");
    // How far the label grows: not at all, less than the far label's spare gap, more.
    QTest::addColumn<int>("least");
    QTest::addColumn<int>("most");
    QTest::newRow("fits") << "Time:" << 0 << 0;
    QTest::newRow("within the far gap") << "Time: hh" << 1 << 16;
    QTest::newRow("across the far gap") << "Time and date: (hh:mm:ss mm-dd-yyyy)" << 17 << 1000;
}

void TestTextFit::growingLabelPushesItsNeighbours()
{
    QFETCH(QString, text);
    QFETCH(int, least);
    QFETCH(int, most);
    QCOMPARE(Twips::perPixel(), 15.0);

    const auto container = std::make_unique<QWidget>();
    auto *label = new QLabel(text, container.get());
    auto *box = new QLineEdit(container.get());
    auto *far = new QLabel(QStringLiteral("Far"), container.get());
    auto *under = new QLabel(QStringLiteral("Date:"), container.get());
    auto *underBox = new QLineEdit(container.get());
    auto *button = new QPushButton(QStringLiteral("OK"), container.get());
    TextFit::Layout layout;
    layout.add(label, 120, 120, 600, 255);     // 8..48 px
    layout.add(box, 840, 120, 1200, 285);      // 56..136: one spacing after the label
    layout.add(far, 2400, 120, 600, 255);      // 160..200: 16 px more than a spacing
    layout.add(under, 120, 480, 600, 255);     // the label's column
    layout.add(underBox, 840, 480, 1200, 285); // the box's column
    layout.add(button, 1140, 840, 900, 375);   // 76..136: ends with the boxes
    const QSize grown = layout.apply();

    const int growth = label->width() - 40;
    QVERIFY2(growth >= least && growth <= most, qPrintable(QString::number(growth)));
    // Nothing before the labels moves them; the column's other label grows alike.
    QCOMPARE(label->geometry(), QRect(8, 8, 40 + growth, 17));
    QCOMPARE(under->geometry(), QRect(8, 32, 40 + growth, 17));
    // The boxes keep their size and their spacing from the label, as one column.
    QCOMPARE(box->geometry(), QRect(56 + growth, 8, 80, 19));
    QCOMPARE(underBox->geometry(), QRect(56 + growth, 32, 80, 19));
    // The button keeps its right edge under the boxes'.
    QCOMPARE(button->geometry().right(), box->geometry().right());
    QCOMPARE(button->size(), QSize(60, 25));
    // The far label first gives up its spare gap.
    const int pushed = std::max(0, growth - 16);
    QCOMPARE(far->geometry(), QRect(160 + pushed, 8, 40, 17));
    QCOMPARE(grown, QSize(pushed, 0));
    // A line drawn in the gap between label and box stays in it.
    QVERIFY(layout.x(780) >= label->geometry().right() + 1);
    QVERIFY(layout.x(780) < box->x());
}

QTEST_MAIN(TestTextFit)
#include "tst_textfit.moc"
