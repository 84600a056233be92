#pragma once

#include "recordset.h"

class DataControl;

// The record set as a window's code sees it through its navigation control: the same calls
// as the record set itself, but each data action first asks the control's Validate (and
// writes the boxes when they were edited), and each move shows the new current record in the
// bound boxes and raises Reposition. A failure is only returned, for the calling code to
// handle; the control reports its own failures to its Error handler.
class BoundRecordset {
public:
    explicit BoundRecordset(DataControl *control) : m_control(control) {}

    bool isOpen() const;
    int RecordCount() const;
    bool Eof() const;
    bool Bof() const;
    std::optional<int> AbsolutePosition() const;
    std::optional<RecordSet::Key> Bookmark() const;
    std::optional<RecordSet::Key> LastModified() const;
    const DataError &lastError() const { return m_error; }

    bool MoveFirst();
    bool MoveLast();
    bool MoveNext();
    bool MovePrevious();
    bool AddNew();
    bool Delete();
    bool setBookmark(RecordSet::Key bookmark);

private:
    friend class DataControl;
    const RecordSet *set() const;

    DataControl *m_control;
    DataError m_error;
};
