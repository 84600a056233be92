#pragma once

// The address book: one record at a time of the address table in "database.mdb" beside the
// executable. The data flows through three layers, each with its own file:
//   RecordSet      (recordset.h)      the records in order over an SQLite connection; no widgets
//   DataControl    (datacontrol.h)    the navigation bar: binds the boxes to the current record,
//                                     asks the window's Validate and Error handlers for their
//                                     decisions and raises Reposition around each action
//   Form9          (this file)        the window: labels, boxes, buttons and its handlers
//   VCardButtons   (vcardbuttons.h)   import and export of vCard files, under the control
// The window never creates the file (AddressTable::createIfMissing is for the build); when the
// file cannot be opened it says so once and stays open with nothing to show.

#include "datacontrol.h"
#include "dataerror.h"
#include "ui/childform.h"

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class VCardButtons;

class Form9 : public ChildForm {
    Q_OBJECT

public:
    explicit Form9(DeskState &desk);

    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdUpdate_Click();
    void cmdClose_Click();
    DataControl::ErrorResponse datPrimaryRS_Error(const DataError &DataErr);
    void datPrimaryRS_Reposition();
    bool datPrimaryRS_Validate(qint16 Action, bool Save);

    // Saves what was typed into the record and not yet saved, as closing the window would,
    // but without showing a failure: the exit reports it. The window stays as it is.
    std::optional<DataError> savePendingEdit();

    std::array<QLabel *, 8> lblLabels{};
    std::array<QLineEdit *, 8> txtFields{};
    QWidget *picButtons;
    QPushButton *cmdAdd;
    QPushButton *cmdDelete;
    QPushButton *cmdUpdate;
    QPushButton *cmdClose;
    DataControl *datPrimaryRS;
    VCardButtons *picTransfer;

protected:
    // Form_Load's own steps: where the file is, and the busy pointer left for the first record.
    void loadContents() override;
    // Form_Unload's own step, after the record set and its connection have closed.
    void beforeUnload() override;
    void showEvent(QShowEvent *event) override;

private:
    QPushButton *addButton(const QString &caption, int left, const QString &objectName);

    bool m_opened = false;
};
