#pragma once

#include <QWidget>

#include <array>

class LauncherIcon;
class QFrame;
class QPushButton;
class StatusBox;

// The side panel on the left of the main window: the time, weekday and date boxes, a
// separator and the five launcher cells. Each cell stacks a raised face (a disabled button),
// a pressed face (a sunken panel) and the icon, which alone takes the mouse.
class SidePanel : public QWidget {
    Q_OBJECT

public:
    explicit SidePanel(QWidget *parent = nullptr);

    void showPressedFace(int index, bool pressed);
    bool isPressed(int index) const;

    StatusBox *Text1;
    StatusBox *Text2;
    StatusBox *Text3;
    QFrame *Frame1;
    std::array<QPushButton *, 5> Command1{};
    std::array<QFrame *, 5> Picture3{};
    std::array<LauncherIcon *, 5> Picture2{};
};
