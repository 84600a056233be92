#pragma once

#include <QLabel>

// The suite's icon in the About window: a picture that takes the focus, so that keys can be
// typed to it, and answers a double-click. Assistive technology sees a button whose press
// does what the double-click does.
class AboutIcon : public QLabel {
    Q_OBJECT

public:
    explicit AboutIcon(QWidget *parent = nullptr);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
