#pragma once

#include <QLabel>

// The calculator's readout. A screen reader finds it by its name and reads the number it
// shows as its value, and hears when that number changes.
class ReadoutLabel : public QLabel {
    Q_OBJECT

public:
    ReadoutLabel();

    void showReadout(const QString &text);
};
