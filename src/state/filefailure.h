#pragma once

#include <QString>

class QFileDevice;

// Why a file could not be read or written, as the error box shows it: a number in the
// classic run-time error series and the operating system's reason.
struct FileFailure {
    int number = 0;
    QString description;
};

FileFailure fileFailure(const QFileDevice &file);
