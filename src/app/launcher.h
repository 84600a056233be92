#pragma once

#include <QLabel>

// Whether the pointer counts as over a launcher icon while the left button drags: the left
// edge column counts as outside and the top edge row as inside. Positions in twips.
bool launcherPointerInside(double x, double y, double width, double height);

// A launcher icon: the only part of a launcher cell that takes the mouse. It reports every
// press, move and release with the position in twips relative to itself, and a click when
// the button is released over it.
class LauncherIcon : public QLabel {
    Q_OBJECT

public:
    explicit LauncherIcon(int index, QWidget *parent = nullptr);

    // What a click does, for assistive technology's press action.
    void click();

signals:
    void mouseDown(int index, Qt::MouseButton button, Qt::KeyboardModifiers shift, double x,
                   double y);
    void mouseMove(int index, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, double x,
                   double y);
    void mouseUp(int index, Qt::MouseButton button, Qt::KeyboardModifiers shift, double x,
                 double y);
    void clicked(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_index;
};
