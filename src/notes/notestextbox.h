#pragma once

#include "softbreaks.h"
#include "state/filefailure.h"

#include <Qsci/qsciscintillabase.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

class CaretBlink;
class QThread;

// The notes text box: a plain editor, without wrapping, margins or styling, that holds its
// text as the UTF-8 bytes it was given. Nothing is converted on the way in or out: CR LF,
// lone LF and lone CR, no-break spaces and every other character come back as they went in,
// and an edit changes only what was edited. A new line typed by the user is CR LF.
//
// A large text is put in on a worker thread, so the window stays responsive while a file of
// many megabytes comes in.
//
// A line longer than SoftBreaks::LongestLine is shown in pieces, each on a line of its own
// (softbreaks.h): positions are those of the text shown, breaks and all, while everything that
// reads the text (saving, copying, the clipboard, assistive technology) reads it without them.
//
// Assistive technology counts the text in characters (UTF-16 code units), the box in bytes.
// The box converts between the two through the document's own index of the characters
// before each line, counting only within a line, from the line's start or from the last
// position converted, so no call reads the text from its start. It tells assistive
// technology of every change itself (notestextaccessible), and only while that listens.
class NotesTextBox : public QsciScintillaBase {
    Q_OBJECT

public:
    explicit NotesTextBox(QWidget *parent = nullptr);
    ~NotesTextBox() override;

    // The text the box holds now, during a replacement still the former one: a view of the
    // box's own bytes, which holds until the text changes, or while a line shows in pieces,
    // of `copy`, which it fills.
    QByteArrayView view(QByteArray &copy) const;
    // The text into `into`, whose memory it reuses when there is enough.
    void copyTo(QByteArray &into) const;
    QByteArray utf8() const;
    QString text() const;
    // Where the box shows lines in pieces; empty when it shows every line whole.
    const SoftBreaks &breaks() const { return m_breaks; }
    // The text from stored position `from` to `to`, into `into`.
    void copyStored(qsizetype from, qsizetype to, QByteArray &into) const;

    // Yields the new text as UTF-8, or why there is none; it runs on a worker thread.
    using Source = std::function<std::variant<QByteArray, FileFailure>()>;
    // Runs on this thread once the new text is in, or with the failure when there is none
    // (the box then keeps its former text).
    using Done = std::function<void(const std::optional<FileFailure> &)>;
    // Replaces the text with these UTF-8 bytes: at once when it is short, otherwise as
    // replaceText does.
    void setText(const QByteArray &utf8, Done done = {});
    // Replaces the text with what `source` yields. Meanwhile the box is read-only and the
    // event loop goes on; a replacement already under way is finished first.
    void replaceText(Source source, Done done);
    bool isReplacing() const { return m_job != nullptr; }
    // Waits for a replacement under way and applies it now.
    void finishReplacing();
    // Replacements are numbered as they start: the one under way (0 when none) and the last
    // whose text went in tell a watcher which text it sees.
    quint64 replacementUnderWay() const;
    quint64 lastReplacementIn() const { return m_lastIn; }

    // Byte positions in the text shown and character offsets in the text itself; both are
    // clamped to the text.
    qsizetype length() const;
    qsizetype storedLength() const { return length() - m_breaks.count(); }
    int characterCount() const;
    int offsetAt(qsizetype position) const;
    qsizetype positionAt(int offset) const;
    // Where the character at the offset starts: past a break that stands at the offset.
    qsizetype characterAt(int offset) const;
    QString textBetween(qsizetype from, qsizetype to) const;

    // Breaks the lines that the user's changes since the event loop last came round made
    // longer than SoftBreaks::LongestLine, as one undo step, or within the undo step under way;
    // it runs by itself once the loop comes round.
    void breakLongLines();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    QByteArray fromMimeData(const QMimeData *source, bool &rectangular) const override;
    QMimeData *toMimeData(const QByteArray &text, bool rectangular) const override;
    void dropEvent(QDropEvent *event) override;

private:
    struct Job;
    struct Known {
        qsizetype position = 0;
        int offset = 0;
    };
    struct Insertion {
        qsizetype position = 0;
        qsizetype length = 0;
        int offset = 0;
    };

    void start(Source source, Done done, bool inBackground);
    void complete();
    void setUpDocument();
    void useCharacterIndex() const;
    int shownCharacterCount() const;
    int shownOffsetAt(qsizetype position) const;
    qsizetype shownPositionAt(int offset) const;
    // Appends the shown bytes from `from` to `to` without the breaks among them.
    void appendWithoutBreaks(qsizetype from, qsizetype to, QByteArray &into) const;
    void changed(qsizetype position, int type, qsizetype length);
    void pasteInPieces(QByteArray text, const std::vector<qsizetype> &places);
    void beforeChange(qsizetype position, qsizetype length, bool insertion);
    void tellInserted();
    // The event loop came round after changes.
    void endTurn();
    void tellCaret();

    std::unique_ptr<Job> m_job;
    quint64 m_jobsStarted = 0;
    quint64 m_lastIn = 0;
    // Whether the current document keeps its index of characters per line; it costs a pass
    // over the text, so only a box that assistive technology reads has one.
    mutable bool m_characterIndex = false;
    // The last position converted and its offset: the text before it is unchanged.
    mutable std::optional<Known> m_known;
    // An insertion seen before it was made; it is told once the text is in.
    std::optional<Insertion> m_insertion;
    // Changes since the event loop last came round, and whether the rest of them is told as
    // one replaced text, from this text.
    int m_changesThisTurn = 0;
    bool m_bulk = false;
    std::optional<QString> m_textBeforeBulk;

    SoftBreaks m_breaks;
    // The breaks of a paste about to go in, put into it for its long lines: the one insertion
    // while they are set is the paste's (the component tells no text before it goes in).
    std::optional<std::vector<qsizetype>> m_coming;
    bool m_puttingBreak = false;
    bool m_dropping = false;
    // What the user's changes of this turn of the event loop spanned.
    std::optional<std::pair<qsizetype, qsizetype>> m_changedRange;
    CaretBlink *m_caretBlink;
};
