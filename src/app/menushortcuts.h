#pragma once

#include <QList>
#include <QObject>

class QAction;
class QWidget;

// Gives a window's menu shortcuts priority over the keys its controls would keep for
// themselves: a text box claims Ctrl+A for select-all, yet in the main window Ctrl+A opens
// the alarms window from wherever the focus is.
class MenuShortcuts : public QObject {
    Q_OBJECT

public:
    MenuShortcuts(QWidget *window, QList<QAction *> actions);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QList<QAction *> m_actions;
};
