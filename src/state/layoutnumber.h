#pragma once

#include <QString>

#include <variant>

// A placement value as the data file holds it. It keeps the exact text of its line until a
// window stores a float, so a window that never moves leaves its lines byte for byte as read.
class LayoutNumber {
public:
    LayoutNumber() = default;
    static LayoutNumber fromText(const QString &text);
    static LayoutNumber fromFloat(float value);

    void setFloat(float value) { m_value = value; }

    // The value a window applies: an unset value or a text that is not a number counts as 0.
    float toFloat() const;

    // The line written to the data file: the text as read, a float in general form, or empty.
    QString fileText() const;

    // Equal numbers write equal lines.
    bool operator==(const LayoutNumber &) const = default;

private:
    std::variant<std::monostate, QString, float> m_value;
};
