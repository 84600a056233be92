#pragma once

#include "readoutfit.h"

#include <QLabel>

// The calculator's readout. A screen reader finds it by its name, reads the number it shows
// as its text, and hears when that number changes. The label's text is always the whole
// number; what it draws is fitted to its width (see ReadoutFit).
class ReadoutLabel : public QLabel {
    Q_OBJECT

public:
    ReadoutLabel();

    void showReadout(const QString &text);
    // What the readout draws now.
    const ReadoutFit &shown() const { return m_shown; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QRect textRect() const;
    void fitText();

    ReadoutFit m_shown;
};
