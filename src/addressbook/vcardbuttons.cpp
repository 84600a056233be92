/*
 * Two buttons that move records between the address book's database and vCard files. Each click
 * first lets a file dialog pick the file and keeps its name for the next dialog, then saves any
 * pending edit in the data control before the database is touched. Import reads the file, adds its
 * cards through VCardTransfer and reopens the record set; export reads every record and writes
 * them all as cards. The busy pointer is turned on before the work and off again on every way out,
 * each failure included, before any message is shown.
 */
#include "vcardbuttons.h"

#include "datacontrol.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/errorbox.h"
#include "state/regularfile.h"
#include "ui/busypointer.h"
#include "ui/twips.h"
#include "vcardtransfer.h"

#include <QPushButton>

namespace {
const QString VCardFilter =
    QStringLiteral("vCard files (*.vcf;*.vcard)|*.vcf;*.vcard|All files(*.*)|*.*");

// Builds the text shown after an import, one sentence a line. For 3 records, 0 cut and 1 skipped
// it reads "Added 3 records…", "No value had to be cut.", "1 card named nobody and was skipped."
// and the closing note; with no skipped card that line is left out.
QString importReport(const VCardTransfer::Added &added)
{
    QStringList lines;
    lines << (added.records == 1
                  ? QStringLiteral("Added 1 record to the address book.")
                  : QStringLiteral("Added %1 records to the address book.").arg(added.records));
    if (added.cut == 0)
        lines << QStringLiteral("No value had to be cut.");
    else if (added.cut == 1)
        lines << QStringLiteral("1 value was longer than its box takes and was cut.");
    else
        lines << QStringLiteral("%1 values were longer than their boxes take and were cut.")
                     .arg(added.cut);
    if (added.skipped == 1)
        lines << QStringLiteral("1 card named nobody and was skipped.");
    else if (added.skipped > 1)
        lines << QStringLiteral("%1 cards named nobody and were skipped.").arg(added.skipped);
    // A card may hold more than the book has boxes for (a country, an organisation, notes),
    // which "no value cut" alone would seem to say was kept.
    lines << QStringLiteral("Of each card only the names, the address, city and zip code, one "
                            "phone, one fax and one e-mail address are kept.");
    return lines.join(QLatin1Char('\n'));
}
} // namespace

VCardButtons::VCardButtons(DataControl *records, QWidget *parent)
    : QWidget(parent), m_records(records)
{
    setObjectName(QStringLiteral("picTransfer"));
    setAccessibleName(QStringLiteral("vCard files"));
    // Every button is 1291 by 300 twips at the top edge and differs only in its left edge; the
    // accessible name drops the "&" that marks the access key, so "&Import..." is read as
    // "Import...".
    const auto button = [this](const QString &caption, const QString &name,
                               const QString &description, int left) {
        auto *created = new QPushButton(caption, this);
        created->setObjectName(name);
        created->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
        created->setAccessibleDescription(description);
        created->setToolTip(description);
        created->setAutoDefault(false);
        created->setGeometry(Twips::toPixels(left, 0, 1291, 300));
        return created;
    };
    cmdImport = button(QStringLiteral("&Import..."), QStringLiteral("cmdImport"),
                       QStringLiteral("Adds the cards of a vCard file as records"), 341);
    cmdExport = button(QStringLiteral("E&xport..."), QStringLiteral("cmdExport"),
                       QStringLiteral("Writes every record to a vCard file"), 1973);
    connect(cmdImport, &QPushButton::clicked, this, &VCardButtons::cmdImport_Click);
    connect(cmdExport, &QPushButton::clicked, this, &VCardButtons::cmdExport_Click);
}

// True when no record set is open, so there is nothing to save, or when the current record was
// written; otherwise the record set's error is shown and false stops the caller.
bool VCardButtons::saveEdits()
{
    if (!m_records->Recordset().isOpen() || m_records->UpdateRecord())
        return true;
    m_records->raiseError(m_records->Recordset().lastError());
    return false;
}

// Cancelling returns false with nothing changed; a chosen name is kept even when saving the edits
// then fails.
bool VCardButtons::chooseFile(FileDialogKind kind, int flags)
{
    const std::optional<FileDialogAnswer> answer =
        Dialogs::current().fileDialog(window(), {kind, VCardFilter, 1, flags, m_fileName});
    if (!answer)
        return false;
    m_fileName = answer->fileName;
    return saveEdits();
}

void VCardButtons::cmdImport_Click()
{
    if (!chooseFile(FileDialogKind::Open, FileDialogFlags::FileMustExist))
        return;
    BusyPointer::set(true);
    const RegularFile::Contents file = RegularFile::read(m_fileName);
    // The pointer goes off before the error box appears.
    if (file.failure) {
        BusyPointer::set(false);
        Module1::ShowErrorBox(file.failure->description, qint16(file.failure->number));
        return;
    }
    // A DataError is shown through the data control and the record set is not refreshed.
    const std::variant<VCardTransfer::Added, DataError> result =
        VCardTransfer::addCards(m_records->DatabaseName, VCard::read(file.bytes));
    if (const auto *error = std::get_if<DataError>(&result)) {
        BusyPointer::set(false);
        m_records->raiseError(*error);
        return;
    }
    // Opened afresh, the record set has the new records in their places.
    m_records->Refresh();
    BusyPointer::set(false);
    Dialogs::current().messageBox(window(), importReport(std::get<VCardTransfer::Added>(result)),
                                  QString(), MessageIcon::Information, MessageButtons::Ok);
}

void VCardButtons::cmdExport_Click()
{
    // The dialog asks before it replaces a file that is there.
    if (!chooseFile(FileDialogKind::Save, FileDialogFlags::OverwritePrompt))
        return;
    BusyPointer::set(true);
    const std::variant<QList<AddressRecord>, DataError> records =
        VCardTransfer::allRecords(m_records->DatabaseName);
    // A failed read of the records ends the export before any file is written.
    if (const auto *error = std::get_if<DataError>(&records)) {
        BusyPointer::set(false);
        m_records->raiseError(*error);
        return;
    }
    // The notes' Save writes the same way: whole or not at all where the folder allows.
    const std::optional<FileFailure> failure =
        RegularFile::write(m_fileName, VCard::write(std::get<QList<AddressRecord>>(records)),
                           RegularFile::DirectWrite::WhenFolderRefuses);
    // Runs after the write whatever its outcome, with the time taken from the current clock.
    RegularFile::removeLeftovers(m_fileName, Clock::current().now());
    BusyPointer::set(false);
    if (failure)
        Module1::ShowErrorBox(failure->description, qint16(failure->number));
}
