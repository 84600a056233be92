#pragma once

#include "platform/dialogs.h"

#include <QString>
#include <QWidget>

class DataControl;
class QPushButton;

// The address book's bar under its navigation control: Import adds the cards of a vCard file
// as records, Export writes every record to one. Both work on the file that the navigation
// control has open, and first save the current record's edits, as moving to another record
// would. Import says what it added and cut; a file that cannot be read or written gets the
// suite's error box, and a database that fails gets the data error box.
class VCardButtons : public QWidget {
    Q_OBJECT

public:
    VCardButtons(DataControl *records, QWidget *parent);

    void cmdImport_Click();
    void cmdExport_Click();

    QPushButton *cmdImport;
    QPushButton *cmdExport;

private:
    // Asks for the file, then saves the record's edits; false when either ends the command.
    bool chooseFile(FileDialogKind kind, int flags);
    bool saveEdits();

    DataControl *m_records;
    // The file chosen last, which both dialogs offer again.
    QString m_fileName;
};
