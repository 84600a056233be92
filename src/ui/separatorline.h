#pragma once

#include <QFrame>

// A sunken horizontal line between groups of controls, read out as a separator.
class SeparatorLine : public QFrame {
    Q_OBJECT

public:
    explicit SeparatorLine(QWidget *parent = nullptr);
};
