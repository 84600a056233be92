#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

// Where the notes box shows a long line in pieces.
//
// The box's component lays a line out whole, measuring every character, whenever the line
// changes and often when it is painted: a line of a megabyte costs over half a second a key.
// So a line longer than LongestLine is shown as pieces of about PieceBytes, each ended by a
// line feed that the box put in and that is no part of the text. This table keeps where those
// breaks are, as positions in the text the box shows (display positions); a position in the
// text itself (a stored position) is the display position less the breaks before it.
//
// The component's undo puts back what a change took away, breaks and line ends alike, without
// telling them apart. So every change the box records in its undo history is counted here
// too, and for each that put breaks in or took them away the table keeps where they were
// within it: when undo or redo puts that change's text in again, its breaks come back as
// breaks.
class SoftBreaks {
public:
    static constexpr qsizetype PieceBytes = 1024;
    // A line up to this long stays whole: its layout costs about 2 ms.
    static constexpr qsizetype LongestLine = 4 * PieceBytes;

    // A change the undo history records, one that undo or redo makes, or one made while the
    // history records nothing.
    enum class Origin { User, Undo, Redo, Unrecorded };

    bool isEmpty() const { return m_breaks.empty(); }
    qsizetype count() const { return qsizetype(m_breaks.size()); }
    const std::vector<qsizetype> &positions() const;
    // How many breaks lie before the display position.
    qsizetype before(qsizetype display) const;
    bool isBreak(qsizetype display) const;
    qsizetype toStored(qsizetype display) const { return display - before(display); }
    // Where a stored position shows; where a break sits at it, before the break, or with
    // `afterBreak` after it.
    qsizetype toDisplay(qsizetype stored, bool afterBreak = false) const;

    // A new text, with breaks at these display positions (ascending), and no undo history.
    void reset(std::vector<qsizetype> breaks = {});

    // A change of the shown text, as the component reports it. A change by the user may
    // bring breaks of its own (offsets from `at` within the inserted bytes); undo and redo
    // bring back those the change had.
    void inserted(qsizetype at, qsizetype length, Origin origin,
                  const std::vector<qsizetype> &breaks = {});
    void deleted(qsizetype at, qsizetype length, Origin origin);

    // Where a text is to break: offsets before which a break goes, in lines (runs without CR
    // or LF) longer than LongestLine, about every PieceBytes, after a space where one is near
    // and never within a character or before a mark that belongs to the one before it.
    // `lead` is how much of the line comes before the text.
    static std::vector<qsizetype> placesIn(QByteArrayView text, qsizetype lead = 0);
    // Puts a line feed into `text` before each of `places` (from placesIn), in place; returns
    // their display positions.
    static std::vector<qsizetype> putIn(QByteArray &text, const std::vector<qsizetype> &places);

private:
    struct Entry {
        qsizetype action = 0;
        std::vector<qsizetype> breaks;
    };

    void dropRedo();
    const Entry *entryFor(qsizetype action) const;
    qsizetype at(qsizetype index) const;
    void moveStep(qsizetype index) const;
    void shift(qsizetype from, qsizetype length);
    void add(qsizetype at, const std::vector<qsizetype> &offsets);

    // The breaks from m_step on lie m_stepLength further than the table says. A change moves
    // only the breaks between the step and itself, so Replace All, going from one match to
    // the next, costs no pass over all the breaks a match.
    mutable std::vector<qsizetype> m_breaks;
    mutable qsizetype m_step = 0;
    mutable qsizetype m_stepLength = 0;
    // Changes in the undo history before the point where the user is, and those of them that
    // held breaks, in order.
    qsizetype m_actions = 0;
    std::vector<Entry> m_journal;
};
