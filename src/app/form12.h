#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;
class MDIForm1;
struct DeskState;

// The splash window: shows while the suite starts, takes no input, and on the second tick
// of its one-second timer brings up the main window, whose Load unloads it.
class Form12 : public QWidget {
    Q_OBJECT

public:
    // `desk` is the run's desk, read already, which the main window takes over.
    explicit Form12(DeskState &desk);

    void Form_Load();
    void Timer1_Timer();

    // The main window it brought up, once it has.
    MDIForm1 *mainWindow() const { return m_main; }

    QLabel *Picture1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label6;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DeskState &m_desk;
    QTimer m_timer1;
    bool SplashShown = false;
    MDIForm1 *m_main = nullptr;
};
