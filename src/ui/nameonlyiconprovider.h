#pragma once

#include <QFileIconProvider>
#include <QMimeDatabase>

// Icons and type names for the file dialog's list that go by a file's name alone. The
// toolkit's own provider asks the MIME database, which reads the start of every listed file
// whose name says nothing, on the user-interface thread: one file whose open blocks (a
// FIFO, a device such as /proc/kmsg, a file under another program's lease) would freeze the
// whole suite, clock and alarms included, for as long as the open waits.
class NameOnlyIconProvider final : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;

private:
    QMimeType mimeType(const QFileInfo &info) const;

    QMimeDatabase m_mimeTypes;
};
