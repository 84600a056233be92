#pragma once

// The About window: the suite's name and version, three credit lines, the suite's icon and
// OK, and a hidden greeting. It is a top-level window of its own, not a child of the main
// window, and keeps the main window from taking any input from Load to Unload (its timers,
// and with them the clock and the alarms, go on). Keys typed to the icon or OK pass through
// Greeting; a double-click on the icon thanks the user once the whole word is collected.
// Nothing here touches the desk.

#include <QDialog>
#include <QPointer>

class AboutIcon;
class QLabel;
class QLineEdit;
class QPushButton;

class Form8 : public QDialog {
    Q_OBJECT

public:
    // Creates the About window over `mainWindow`, runs its Load and shows it without
    // waiting for it to close.
    static Form8 *Show(QWidget *mainWindow);
    ~Form8() override;

    void Form_Load();
    void Command1_Click();
    void Picture1_DblClick();
    void picture1_KeyPress(char16_t KeyAscii);
    void command1_KeyPress(char16_t KeyAscii);
    void TrackGreeting();

    // Every way the window closes (OK, Enter, Escape, the close box) ends here.
    void done(int result) override;

    AboutIcon *Picture1;
    QLabel *Label1;
    QPushButton *Command1;
    QLineEdit *Text1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit Form8(QWidget *mainWindow);
    void Form_Unload();

    // The main window can be gone first when the desktop session ends.
    QPointer<QWidget> m_mainWindow;
    char16_t LastKey = 0;
    bool m_loaded = false;
};
