// Build tool: renders the suite's SVG icon into the PNG sizes of the desktop's icon theme.
// Usage: horalune-rendericon icon.svg output-directory size...
// Writes output-directory/<size>x<size>/apps/horalune.png for each size.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

// Loads the SVG once and checks it before any size is looked at, then handles the sizes in the
// order given. Each size must be a whole number from 1 to 1024. Each size gets its own image,
// cleared to transparent so that uncovered pixels stay see-through, and the picture is painted
// scaled to fill it. The first bad size or failed write ends the run, with 2 for bad arguments or
// 1 for a file problem, and PNGs already written for earlier sizes remain.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (arguments.size() < 4) {
        err << "usage: horalune-rendericon icon.svg output-directory size...\n";
        return 2;
    }
    QSvgRenderer renderer(arguments.at(1));
    if (!renderer.isValid()) {
        err << arguments.at(1) << ": not a readable SVG image\n";
        return 1;
    }
    for (const QString &sizeText : arguments.mid(3)) {
        bool ok = false;
        const int size = sizeText.toInt(&ok);
        if (!ok || size < 1 || size > 1024) {
            err << sizeText << ": not an icon size\n";
            return 2;
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(arguments.at(2)).arg(size);
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        const QString file = folder + QStringLiteral("/horalune.png");
        if (!QDir().mkpath(folder) || !image.save(file, "PNG")) {
            err << file << ": cannot be written\n";
            return 1;
        }
    }
    return 0;
}
