/*
 * Builds the navigation bar, four buttons around a caption, and ties line edits to the fields of a
 * RecordSet opened over a DatabaseConnection. Refresh opens both and shows the current record.
 * Every data action goes through act: button presses, Close, UpdateRecord and BoundRecordset
 * calls. act asks Validate, saves the boxes' edits, runs the step, rewrites the boxes and raises
 * Reposition. Each binding remembers the text last shown, so editedValues can tell typing from
 * loading.
 */
#include "datacontrol.h"

#include "ui/busypointer.h"
#include "platform/dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

DataControl::DataControl(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Records"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(addButton(QStringLiteral("|<"), QStringLiteral("First record"),
                                QStringLiteral("datFirst"), MoveFirstAction));
    layout->addWidget(addButton(QStringLiteral("<"), QStringLiteral("Previous record"),
                                QStringLiteral("datPrevious"), MovePreviousAction));
    m_caption = new QLabel(QStringLiteral(" "));
    m_caption->setObjectName(QStringLiteral("datCaption"));
    m_caption->setFrameShape(QFrame::Panel);
    m_caption->setFrameShadow(QFrame::Sunken);
    m_caption->setIndent(4);
    layout->addWidget(m_caption, 1);
    layout->addWidget(addButton(QStringLiteral(">"), QStringLiteral("Next record"),
                                QStringLiteral("datNext"), MoveNextAction));
    layout->addWidget(addButton(QStringLiteral(">|"), QStringLiteral("Last record"),
                                QStringLiteral("datLast"), MoveLastAction));
}

DataControl::~DataControl()
{
    release();
}

QToolButton *DataControl::addButton(const QString &text, const QString &name,
                                    const QString &objectName, qint16 action)
{
    // The button is made without a parent; addWidget in the constructor gives it one.
    auto *button = new QToolButton;
    button->setText(text);
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setObjectName(objectName);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    connect(button, &QToolButton::clicked, this, [this, action] { navigate(action); });
    return button;
}

QString DataControl::Caption() const
{
    return m_caption->text();
}

void DataControl::setCaption(const QString &caption)
{
    m_caption->setText(caption);
}

void DataControl::bind(QLineEdit *box, const QString &dataField)
{
    // The box's present text counts as shown, so what it holds when bound is not taken for an
    // edit.
    m_bindings.append({box, dataField, box->text()});
}

void DataControl::Refresh()
{
    // The old record set goes before its connection, and both go before a new connection is
    // opened.
    release();
    m_connection = std::make_unique<DatabaseConnection>(DatabaseName);
    if (!m_connection->isOpen()) {
        // The error is copied out because release destroys the connection that holds it.
        const DataError error = m_connection->error();
        release();
        // With no set open, showCurrent empties every box.
        showCurrent();
        failed(error, Origin::Control);
        return;
    }
    auto set = std::make_unique<RecordSet>(m_connection->database(), RecordSource);
    if (!set->isOpen()) {
        // Copied before set.reset destroys the set, and release then drops the connection opened
        // above.
        const DataError error = set->lastError();
        set.reset();
        release();
        showCurrent();
        failed(error, Origin::Control);
        return;
    }
    m_set = std::move(set);
    showCurrent();
    emit Reposition();
}

void DataControl::Close()
{
    // The step does nothing, but going through act still runs Validate and saves pending edits
    // before the set goes. A failure goes to the Error handler.
    if (m_set)
        act(
            CloseAction, [](RecordSet &) { return true; }, Step::StaysPut, Origin::Control);
    release();
}

void DataControl::release()
{
    m_set.reset();
    m_connection.reset();
}

bool DataControl::UpdateRecord()
{
    // This only validates and saves the boxes; a failure is returned and not raised.
    return act(
        UpdateAction, [](RecordSet &) { return true; }, Step::StaysPut, Origin::Code);
}

bool DataControl::hasPendingEdit() const
{
    return !editedValues().isEmpty();
}

// The buttons never leave the record set before its first or after its last record, and do
// nothing where there is no record to go to.
void DataControl::navigate(qint16 action)
{
    if (!m_set)
        return;
    act(
        action,
        [action](RecordSet &set) {
            // An empty set counts as success, so a press there is no error.
            if (set.RecordCount() == 0)
                return true;
            switch (action) {
            case MoveFirstAction:
                return set.MoveFirst();
            case MovePreviousAction:
                // Example: at record 1 of 5, MovePrevious leaves the set at Bof, and MoveFirst
                // brings it back to record 1.
                return set.MovePrevious() && (!set.Bof() || set.MoveFirst());
            case MoveNextAction:
                return set.MoveNext() && (!set.Eof() || set.MoveLast());
            default:
                // MoveLastAction is the only other code the buttons pass.
                return set.MoveLast();
            }
        },
        Step::Repositions, Origin::Control);
}

bool DataControl::act(qint16 action, const std::function<bool(RecordSet &)> &step, Step kind,
                      Origin origin)
{
    if (!m_set)
        return failed(DataError::noRecordSet(), origin);
    const RecordSet::Values edited = editedValues();
    bool save = !edited.isEmpty();
    // Validate is told whether there are edits and returns whether to save them, so it can cancel
    // a save. The set is checked again after the callback.
    if (m_validate)
        save = m_validate(action, save);
    if (!m_set)
        return failed(DataError::noRecordSet(), origin);
    if (save) {
        // Edits typed where no record stands are added as a new record.
        if (!m_set->hasCurrentRecord() && !m_set->isNewRecord())
            m_set->AddNew();
        if (!m_set->Update(edited))
            return failed(m_set->lastError(), origin);
        // After a save the boxes and their shown texts match the record, so the step starts with
        // nothing pending.
        showCurrent();
    }
    const bool moved = step(*m_set);
    // Whatever happened, the boxes show where the record set now stands.
    if (kind == Step::Repositions || moved)
        showCurrent();
    if (!moved)
        return failed(m_set->lastError(), origin);
    // StaysPut actions raise no Reposition and only clear the busy pointer.
    if (kind == Step::Repositions)
        emit Reposition();
    else
        BusyPointer::set(false);
    return true;
}

bool DataControl::failed(const DataError &error, Origin origin)
{
    // Kept for BoundRecordset::lastError, whatever the origin.
    m_recordset.m_error = error;
    // Only actions the control began itself reach the Error handler; calls from code just get
    // false.
    if (origin == Origin::Control)
        raiseError(error);
    BusyPointer::set(false);
    return false;
}

void DataControl::raiseError(const DataError &error)
{
    // With no Error handler, or one that asks for it, a critical message box shows the error text
    // over the window.
    const ErrorResponse response = m_error ? m_error(error) : ErrorResponse::ShowMessage;
    if (response == ErrorResponse::ShowMessage)
        Dialogs::current().messageBox(window(), error.text, QString(), MessageIcon::Critical,
                                      MessageButtons::Ok);
}

void DataControl::showCurrent()
{
    for (Binding &binding : m_bindings) {
        if (!binding.box)
            continue;
        binding.box->setText(m_set ? m_set->value(binding.field) : QString());
        // A box shows no more than its limit of a longer value; only typing changes it.
        binding.shown = binding.box->text();
    }
}

// What the boxes hold that the current record does not. A new record takes every box, so
// long as something was typed into one of them; so do boxes typed into where no record
// stands (an empty book, or one whose last record was deleted), which the save then adds as
// a new record rather than drop what was typed.
RecordSet::Values DataControl::editedValues() const
{
    RecordSet::Values values;
    if (!m_set)
        return values;
    // With no current record, every box is taken and not only the changed ones. For example, one
    // changed box out of eight gives all eight values.
    const bool whole = !m_set->hasCurrentRecord();
    bool typed = false;
    for (const Binding &binding : m_bindings) {
        if (!binding.box)
            continue;
        const QString text = binding.box->text();
        const bool changed = text != binding.shown;
        typed = typed || changed;
        if (changed || whole)
            values.append({binding.field, text});
    }
    // Values gathered only because whole was set are dropped unless some box was typed into, so
    // untouched boxes at an empty position save nothing.
    if (!typed)
        return {};
    return values;
}
