#include "form9.h"

#include "addresstable.h"
#include "datacontrol.h"
#include "platform/dialogs.h"
#include "state/deskstate.h"
#include "ui/busypointer.h"
#include "ui/twips.h"
#include "vcardbuttons.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const std::array<const char *, 8> Captions = {
    "Last Name:", "First Name:", "Adress:", "City:", "Zip Code:", "Phone:", "Fax:", "E-mail:"};
} // namespace

Form9::Form9(DeskState &desk) : ChildForm(desk, ChildWindowKind::Database, Frame::FixedDialog)
{
    auto *client = new QWidget;
    client->setObjectName(QStringLiteral("Form9Client"));
    for (int i = 0; i < 8; ++i) {
        const QString column = AddressTable::columnName(i);
        lblLabels[i] = new QLabel(QString::fromLatin1(Captions[i]), client);
        lblLabels[i]->setObjectName(QStringLiteral("lblLabels%1").arg(i));
        lblLabels[i]->setGeometry(Twips::toPixels(120, 60 + 320 * i, 1815, 255));
        txtFields[i] = new QLineEdit(client);
        txtFields[i]->setObjectName(QStringLiteral("txtFields%1").arg(i));
        txtFields[i]->setGeometry(Twips::toPixels(2040, 60 + 320 * i, 3375, 285));
        txtFields[i]->setMaxLength(AddressTable::Columns.at(i).limit);
        txtFields[i]->setAccessibleName(column);
        lblLabels[i]->setBuddy(txtFields[i]);
    }

    picButtons = new QWidget(client);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    picButtons->setAccessibleName(QStringLiteral("Buttons"));
    picButtons->setGeometry(Twips::toPixels(0, 2655, 5550, 300));
    cmdAdd = addButton(QStringLiteral("&Add"), 341, QStringLiteral("cmdAdd"));
    cmdDelete = addButton(QStringLiteral("&Delete"), 1657, QStringLiteral("cmdDelete"));
    cmdUpdate = addButton(QStringLiteral("&Update"), 2973, QStringLiteral("cmdUpdate"));
    cmdClose = addButton(QStringLiteral("&Close"), 4289, QStringLiteral("cmdClose"));
    connect(cmdAdd, &QPushButton::clicked, this, &Form9::cmdAdd_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &Form9::cmdDelete_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &Form9::cmdUpdate_Click);
    connect(cmdClose, &QPushButton::clicked, this, &Form9::cmdClose_Click);

    datPrimaryRS = new DataControl(client);
    datPrimaryRS->setObjectName(QStringLiteral("datPrimaryRS"));
    datPrimaryRS->setGeometry(Twips::toPixels(0, 2955, 5550, 345));
    datPrimaryRS->RecordSource = AddressTable::RecordSource;
    for (int i = 0; i < 8; ++i)
        datPrimaryRS->bind(txtFields[i], AddressTable::columnName(i));
    datPrimaryRS->setErrorHandler(
        [this](const DataError &DataErr) { return datPrimaryRS_Error(DataErr); });
    connect(datPrimaryRS, &DataControl::Reposition, this, &Form9::datPrimaryRS_Reposition);
    datPrimaryRS->setValidateHandler(
        [this](qint16 Action, bool Save) { return datPrimaryRS_Validate(Action, Save); });

    // Below the record area, so the window's own controls keep their places.
    picTransfer = new VCardButtons(datPrimaryRS, client);
    picTransfer->setGeometry(Twips::toPixels(0, 3330, 5550, 300));

    setWidget(client);
    setFixedTwipsSize(5550, 3660, SizeOf::Client);
}

QPushButton *Form9::addButton(const QString &caption, int left, const QString &objectName)
{
    auto *button = new QPushButton(caption, picButtons);
    button->setObjectName(objectName);
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    button->setAutoDefault(false);
    button->setGeometry(Twips::toPixels(left, 0, 975, 300));
    return button;
}

void Form9::loadContents()
{
    keepBusyPointerAfterLoad();
    // The data file stands in the program's directory; the address book beside it.
    datPrimaryRS->DatabaseName =
        QDir(QFileInfo(desk().DataFilePath).absolutePath()).filePath(AddressTable::FileName);
    txtFields[0]->setFocus();
}

// The control opens its file once the window has loaded and stands on the screen, so that an
// error box has the window and the main window behind it; until then the pointer stays busy.
void Form9::showEvent(QShowEvent *event)
{
    ChildForm::showEvent(event);
    if (m_opened || !isLoaded())
        return;
    m_opened = true;
    // A window closed before its turn came has nothing left to open.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isLoaded())
                datPrimaryRS->Refresh();
        },
        Qt::QueuedConnection);
}

void Form9::beforeUnload()
{
    datPrimaryRS->Close();
    BusyPointer::set(false);
}

void Form9::cmdAdd_Click()
{
    if (!datPrimaryRS->Recordset().AddNew())
        datPrimaryRS->raiseError(datPrimaryRS->Recordset().lastError());
    txtFields[0]->setFocus();
}

// Each step runs whatever became of the one before, and none reports a failure.
void Form9::cmdDelete_Click()
{
    BoundRecordset &records = datPrimaryRS->Recordset();
    records.Delete();
    records.MoveNext();
    if (records.Eof())
        records.MoveLast();
    datPrimaryRS_Reposition();
}

// Each step runs whatever became of the one before, and none reports a failure. Only a save
// that wrote a record makes that record current: with nothing typed, or when the save failed,
// the last record written is an older one, and the window stays where it is.
void Form9::cmdUpdate_Click()
{
    BoundRecordset &records = datPrimaryRS->Recordset();
    const std::optional<RecordSet::Key> writtenBefore = records.LastModified();
    datPrimaryRS->UpdateRecord();
    const std::optional<RecordSet::Key> written = records.LastModified();
    if (written && written != writtenBefore)
        records.setBookmark(*written);
}

std::optional<DataError> Form9::savePendingEdit()
{
    if (!datPrimaryRS->hasPendingEdit() || datPrimaryRS->UpdateRecord())
        return std::nullopt;
    return datPrimaryRS->Recordset().lastError();
}

void Form9::cmdClose_Click()
{
    BusyPointer::set(false);
    close();
}

// The window's own box says it all, so the control shows nothing more.
DataControl::ErrorResponse Form9::datPrimaryRS_Error(const DataError &DataErr)
{
    Dialogs::current().messageBox(this, QStringLiteral("Data error event hit err:") + DataErr.text,
                                  SuiteTitle, MessageIcon::None, MessageButtons::Ok);
    return DataControl::ErrorResponse::NoMessage;
}

// An open book without records says so; a book that could not be opened has already said
// why, and its caption stays blank.
void Form9::datPrimaryRS_Reposition()
{
    BusyPointer::set(false);
    const BoundRecordset &records = datPrimaryRS->Recordset();
    if (const std::optional<int> position = records.AbsolutePosition())
        datPrimaryRS->setCaption(QStringLiteral("Record: ") + QString::number(*position + 1));
    else if (records.isOpen() && records.RecordCount() == 0)
        datPrimaryRS->setCaption(QStringLiteral("No record"));
}

// The window never cancels the writing of edited boxes and checks no values.
bool Form9::datPrimaryRS_Validate(qint16 Action, bool Save)
{
    BusyPointer::set(Action != DataControl::CloseAction);
    return Save;
}
