#pragma once

#include <QPointer>
#include <QWidget>

class QPushButton;

// The client area of a window that has a default button, pressed by Enter unless another
// button has the focus, and a cancel button, pressed by Escape. Buttons outside a dialog do
// not do this by themselves.
class ButtonPanel : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    void setDefaultButton(QPushButton *button);
    void setCancelButton(QPushButton *button);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<QPushButton> m_default;
    QPointer<QPushButton> m_cancel;
};
