// The smallest seconds clock the toolkit makes: a label whose text is the time, set just after
// each second begins, with shared memory images off as in the suite. bench/idle runs it beside
// the suite and xclock, to show what any program built on the toolkit costs for a clock.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QTimer>

int main(int argc, char *argv[])
{
    qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    QLabel label;
    label.setWindowTitle(QStringLiteral("qtclock"));
    label.setAlignment(Qt::AlignCenter);
    label.resize(120, 40);
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const QTime now = QTime::currentTime();
        label.setText(now.toString(QStringLiteral("HH:mm:ss")));
        timer.start(1000 - now.msec() + 5);
    });
    timer.start(0);
    label.show();
    return app.exec();
}
