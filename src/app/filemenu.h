#pragma once

#include <QString>

#include <optional>

// What the File menu shows for the active child window, found by its caption.
struct FileMenuSettings {
    bool closeVisible = false;
    QString openCaption;
    bool saveVisible = false;

    bool operator==(const FileMenuSettings &) const = default;
};

// No caption stands for no active child window.
FileMenuSettings fileMenuFor(const std::optional<QString> &activeCaption);
