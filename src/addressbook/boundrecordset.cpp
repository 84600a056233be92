/*
 * Forwards a window's record-set calls to its DataControl. Queries read the control's current
 * RecordSet directly and, when none is open, answer as an empty set would: a count of 0, Eof and
 * Bof true, and no position or keys. Each move, add, delete and bookmark goes through
 * DataControl::act with Origin::Code. Validate therefore runs and edited boxes are saved first,
 * and a failure is only stored in m_error for lastError, never passed to the control's Error
 * handler.
 */
#include "boundrecordset.h"

#include "datacontrol.h"

const RecordSet *BoundRecordset::set() const
{
    // This is null whenever the control has no open record set, as after Close or a failed
    // Refresh.
    return m_control->m_set.get();
}

bool BoundRecordset::isOpen() const
{
    return set() != nullptr;
}

int BoundRecordset::RecordCount() const
{
    return set() ? set()->RecordCount() : 0;
}

bool BoundRecordset::Eof() const
{
    return !set() || set()->Eof();
}

bool BoundRecordset::Bof() const
{
    return !set() || set()->Bof();
}

std::optional<int> BoundRecordset::AbsolutePosition() const
{
    return set() ? set()->AbsolutePosition() : std::nullopt;
}

std::optional<RecordSet::Key> BoundRecordset::Bookmark() const
{
    return set() ? set()->Bookmark() : std::nullopt;
}

std::optional<RecordSet::Key> BoundRecordset::LastModified() const
{
    return set() ? set()->LastModified() : std::nullopt;
}

bool BoundRecordset::MoveFirst()
{
    return m_control->act(DataControl::MoveFirstAction, &RecordSet::MoveFirst,
                          DataControl::Step::Repositions, DataControl::Origin::Code);
}

bool BoundRecordset::MoveLast()
{
    return m_control->act(DataControl::MoveLastAction, &RecordSet::MoveLast,
                          DataControl::Step::Repositions, DataControl::Origin::Code);
}

bool BoundRecordset::MoveNext()
{
    return m_control->act(DataControl::MoveNextAction, &RecordSet::MoveNext,
                          DataControl::Step::Repositions, DataControl::Origin::Code);
}

bool BoundRecordset::MovePrevious()
{
    return m_control->act(DataControl::MovePreviousAction, &RecordSet::MovePrevious,
                          DataControl::Step::Repositions, DataControl::Origin::Code);
}

bool BoundRecordset::AddNew()
{
    return m_control->act(DataControl::AddNewAction, &RecordSet::AddNew,
                          DataControl::Step::Repositions, DataControl::Origin::Code);
}

bool BoundRecordset::Delete()
{
    // Delete is StaysPut: the boxes are rewritten only when it succeeds, and Reposition is not
    // raised.
    return m_control->act(DataControl::DeleteAction, &RecordSet::Delete,
                          DataControl::Step::StaysPut, DataControl::Origin::Code);
}

bool BoundRecordset::setBookmark(RecordSet::Key bookmark)
{
    // The key is captured by value, so the step can run later inside act, after Validate and any
    // save.
    return m_control->act(
        DataControl::BookmarkAction,
        [bookmark](RecordSet &set) { return set.setBookmark(bookmark); },
        DataControl::Step::Repositions, DataControl::Origin::Code);
}
