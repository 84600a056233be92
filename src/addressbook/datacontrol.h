#pragma once

#include "boundrecordset.h"
#include "databaseconnection.h"
#include "recordset.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QToolButton;

// The bound navigation control: buttons to the first, previous, next and last record around
// a caption, over a record set that it opens from `DatabaseName` and `RecordSource`. The text
// boxes bound to it show the current record's columns; what is typed into them is written
// back when the record is saved, which moving away from an edited record also does. Boxes
// typed into where no record stands are saved as a new record.
//
// Every data action, whether from its own buttons or from the window's code through
// Recordset(), asks the Validate handler first and raises Reposition after the current record
// has changed; opening raises Reposition too, even when there is no record to show. Failures
// of its own actions (opening, moving, the writing that a move does) go to the Error handler.
// An action that ends without a Reposition (one that failed, a delete, a save) sets the
// pointer back to normal itself, since no Reposition handler will.
class DataControl : public QWidget {
    Q_OBJECT

public:
    // The data actions as Validate numbers them.
    enum Action : qint16 {
        MoveFirstAction = 1,
        MovePreviousAction = 2,
        MoveNextAction = 3,
        MoveLastAction = 4,
        AddNewAction = 5,
        UpdateAction = 6,
        DeleteAction = 7,
        FindAction = 8,
        BookmarkAction = 9,
        CloseAction = 10,
        UnloadAction = 11,
    };

    // What the control does after an error once its Error handler has seen it.
    enum class ErrorResponse { NoMessage, ShowMessage };
    // Told the coming action and whether edited boxes will be written; returns whether they
    // are.
    using ValidateHandler = std::function<bool(qint16 Action, bool Save)>;
    // Told a failure of the control's own actions; returns whether the control shows it.
    using ErrorHandler = std::function<ErrorResponse(const DataError &DataErr)>;

    explicit DataControl(QWidget *parent = nullptr);
    ~DataControl() override;

    QString DatabaseName;
    QString RecordSource;

    QString Caption() const;
    void setCaption(const QString &caption);

    // Shows column `dataField` of the current record in `box` and takes its text back.
    void bind(QLineEdit *box, const QString &dataField);
    // Without a handler, edited boxes are written and errors are shown.
    void setValidateHandler(ValidateHandler handler) { m_validate = std::move(handler); }
    void setErrorHandler(ErrorHandler handler) { m_error = std::move(handler); }

    // Opens the file and the record source afresh and shows the first record.
    void Refresh();
    // Writes an edited record, then closes the record set and the connection.
    void Close();
    // The save: writes the boxes into the current record, adding it when it is a new one.
    bool UpdateRecord();
    // Whether the boxes hold something typed that the record set does not have yet, which
    // closing or moving would write.
    bool hasPendingEdit() const;

    BoundRecordset &Recordset() { return m_recordset; }

    // Tells the Error handler; unless it answers NoMessage, shows the error itself.
    void raiseError(const DataError &error);

signals:
    void Reposition();

private:
    friend class BoundRecordset;
    enum class Step { Repositions, StaysPut };
    enum class Origin { Control, Code };

    bool act(qint16 action, const std::function<bool(RecordSet &)> &step, Step kind, Origin origin);
    void navigate(qint16 action);
    bool failed(const DataError &error, Origin origin);
    void release();
    void showCurrent();
    RecordSet::Values editedValues() const;
    QToolButton *addButton(const QString &text, const QString &name, const QString &objectName,
                           qint16 action);

    struct Binding {
        QPointer<QLineEdit> box;
        QString field;
        QString shown;
    };

    // The record set goes before the connection it reads through.
    std::unique_ptr<DatabaseConnection> m_connection;
    std::unique_ptr<RecordSet> m_set;
    BoundRecordset m_recordset{this};
    QList<Binding> m_bindings;
    QLabel *m_caption;
    ValidateHandler m_validate;
    ErrorHandler m_error;
};
