#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class NotesTextBox;
class QsciScintillaBase;

// What to look for in the notes: the text, and whether letter case and word edges count.
struct SearchRequest {
    QString text;
    bool matchCase = false;
    bool wholeWord = false;
};

// Search and replace in the notes text box with the box's own search, over the text where
// the box keeps it: nothing is copied. While the box shows a long line in pieces, the search
// goes over the text itself a window at a time, copied into a box of its own that nobody
// sees, so a match may run across the end of a piece and a word ends where the text says.
// Positions are the box's byte positions, as shown. A search of
// a long text goes in slices of about 20 ms each with the event loop running between them,
// so a key press never waits long for a search of many megabytes; a change of the text
// meanwhile ends the search without an answer.
class TextSearch : public QObject {
    Q_OBJECT

public:
    enum class Direction { Forward, Backward };
    struct Match {
        qsizetype start = 0;
        qsizetype end = 0;
        // Found only after going round the end (or, backwards, the start) of the text.
        bool wrapped = false;
    };
    using Found = std::function<void(const std::optional<Match> &)>;
    // The first slice of every search; the next ones take as much as fits their time.
    static constexpr qsizetype FirstSliceBytes = 256 * 1024;

    explicit TextSearch(NotesTextBox *box, QObject *parent = nullptr);
    ~TextSearch() override;

    // Looks for the request from `from` on in `direction`, round the end of the text once:
    // forwards the first match that starts at or after `from`, backwards the last one that
    // starts before it. `found` runs once the answer is known, perhaps before find() returns.
    // A search already under way is dropped.
    void find(const SearchRequest &request, Direction direction, qsizetype from, Found found);
    bool isSearching() const { return bool(m_found); }
    void cancel();

    // Whether the text from `start` to `end` is exactly one match.
    bool isMatch(const SearchRequest &request, qsizetype start, qsizetype end);
    // Replaces the text from `start` to `end`, one undo step; returns where the new text ends.
    qsizetype replace(qsizetype start, qsizetype end, const QString &replacement);
    // Replaces every match, from the start of the text on, as one undo step; returns how
    // many there were.
    int replaceAll(const SearchRequest &request, const QString &replacement);

signals:
    // A search ended without an answer: the text changed, or cancel() was called.
    void stopped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Match starts from `from` up to `to`, the way the search takes them.
    struct Stretch {
        qsizetype from = 0;
        qsizetype to = 0;
        bool wrapped = false;
    };

    void step();
    // Positions below are in the searched text: the text itself while the box shows pieces.
    bool inPieces() const;
    qsizetype searchedLength() const;
    // Where the search looks from `from` to `until`: the box, or the window copied around it,
    // with a character either side for the edges of words.
    void look(qsizetype from, qsizetype until);
    // The first (forwards) or last (backwards) match that starts within [from, to).
    std::optional<Match> searchSlice(qsizetype from, qsizetype to, Direction direction);
    std::optional<Match> firstOf(const QByteArray &spelling, qsizetype from, qsizetype until);
    std::optional<Match> firstFrom(qsizetype from, qsizetype until);
    // Replaces the matches that start from `from` on, before `limit`, within what look()
    // took; moves `from` past the last and `limit` by what the replacements added.
    int replaceFrom(const QByteArray &bytes, qsizetype &from, qsizetype &limit);
    Match shown(const Match &match) const;
    // Sets the box's search up for the request; false when there is nothing to look for.
    bool prepare(const SearchRequest &request);
    void setFlags(const SearchRequest &request);
    void finish(const std::optional<Match> &match);
    qsizetype length() const;

    QPointer<NotesTextBox> m_box;
    // The box or the window; the position in the searched text where it starts.
    QsciScintillaBase *m_haystack = nullptr;
    qsizetype m_base = 0;
    // Where what look() took ends, before the character beyond it.
    qsizetype m_until = 0;
    std::unique_ptr<QsciScintillaBase> m_window;
    QByteArray m_windowBytes;
    // The request's text in each spelling that the box's search is to look for.
    QList<QByteArray> m_spellings;
    // How far beyond a slice a match that starts in it may reach.
    qsizetype m_reach = 0;
    Direction m_direction = Direction::Forward;
    QList<Stretch> m_stretches;
    Found m_found;
    // What the text was when the search began; a search over a changed text stops.
    void *m_document = nullptr;
    qsizetype m_shownLength = 0;
    qsizetype m_length = 0;
    qsizetype m_sliceBytes = 0;
    quint64 m_searches = 0;
};
