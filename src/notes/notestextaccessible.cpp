/*
 * Makes the notes box read to assistive technology as an editable, multi-line text whose
 * selection, caret, text pieces, geometry and edits all go through Scintilla messages on the box's
 * own document. Accessible offsets count UTF-16 characters of the text without its breaks, while
 * Scintilla works in byte positions that include them; the box's offsetAt, positionAt and
 * characterAt convert between the two for every call. around() finds the piece of text for a
 * boundary, and the before and after queries step one piece back or forward through textAtOffset.
 * Edits replace a target range, so the box's own change notices tell of them.
 */
#include "notestextaccessible.h"

#include "notestextbox.h"

#include <QAccessibleWidget>

#include <algorithm>

namespace {
class NotesTextInterface final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
public:
    explicit NotesTextInterface(NotesTextBox *box)
        : QAccessibleWidget(box, QAccessible::EditableText)
    {
    }

    // The text and editable-text interfaces live on this same object, so each cast hands back
    // this; any other kind goes to the widget's own answer.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The Value is the whole text, with the breaks of long lines left out.
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return box()->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    // Selection: the box's main selection, as the caret and its anchor mark it.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // At most one selection is told; a caret with no selected text counts as none and leaves
        // both offsets at 0.
        if (selectionIndex != 0 || selectionCount() == 0)
            return;
        const auto [from, to] = selected();
        *startOffset = box()->offsetAt(from);
        *endOffset = box()->offsetAt(to);
    }
    int selectionCount() const override
    {
        const auto [from, to] = selected();
        return from == to ? 0 : 1;
    }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        // Collapses the selection onto the caret, which stays where it was.
        if (selectionIndex == 0)
            box()->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION,
                                 send(QsciScintillaBase::SCI_GETCURRENTPOS));
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // The anchor goes at the start offset and the caret at the end offset, each converted to a
        // byte position first.
        if (selectionIndex == 0)
            box()->SendScintilla(QsciScintillaBase::SCI_SETSEL,
                                 ulong(box()->positionAt(startOffset)),
                                 long(box()->positionAt(endOffset)));
    }

    int cursorPosition() const override
    {
        return box()->offsetAt(send(QsciScintillaBase::SCI_GETCURRENTPOS));
    }
    void setCursorPosition(int position) override
    {
        box()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, ulong(box()->positionAt(position)));
    }

    QString text(int startOffset, int endOffset) const override
    {
        return box()->textBetween(box()->positionAt(startOffset), box()->positionAt(endOffset));
    }
    int characterCount() const override { return box()->characterCount(); }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                         int *endOffset) const override
    {
        // characterAt moves past any breaks, so the piece found starts from a real character
        // rather than from a break.
        auto [from, to] = around(box()->characterAt(offset), boundary);
        *startOffset = box()->offsetAt(from);
        *endOffset = box()->offsetAt(to);
        return box()->textBetween(from, to);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                             int *endOffset) const override
    {
        const auto [from, to] = around(box()->characterAt(offset), boundary);
        if (from == 0) {
            *startOffset = *endOffset = 0;
            return {};
        }
        return textAtOffset(box()->offsetAt(from) - 1, boundary, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                            int *endOffset) const override
    {
        const auto [from, to] = around(box()->characterAt(offset), boundary);
        // A piece that reaches the end of the text has nothing after it, so both offsets are put
        // at the character count.
        if (to >= box()->length()) {
            *startOffset = *endOffset = box()->characterCount();
            return {};
        }
        return textAtOffset(box()->offsetAt(to), boundary, startOffset, endOffset);
    }

    QRect characterRect(int offset) const override
    {
        const qsizetype position = box()->characterAt(offset);
        const long x = send(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, position);
        const long y = send(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, position);
        const long next = send(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0,
                               send(QsciScintillaBase::SCI_POSITIONAFTER, position));
        const long line = send(QsciScintillaBase::SCI_LINEFROMPOSITION, position);
        const long height = send(QsciScintillaBase::SCI_TEXTHEIGHT, line);
        const QPoint corner = box()->viewport()->mapToGlobal(QPoint(int(x), int(y)));
        // The width runs to the x of the next position but is at least 1, since that next x can be
        // at or left of this one, as at the end of the text.
        return {corner, QSize(int(std::max(next - x, 1L)), int(height))};
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = box()->viewport()->mapFromGlobal(point);
        const long position = box()->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINTCLOSE,
                                                   ulong(local.x()), long(local.y()));
        // Scintilla gives -1 for a point not close to any character, and that -1 is passed on
        // unchanged.
        return position < 0 ? -1 : box()->offsetAt(position);
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // In SCI_SCROLLRANGE the second argument has priority, so the start of the range is kept
        // in view first and the end follows if it fits.
        box()->SendScintilla(QsciScintillaBase::SCI_SCROLLRANGE, ulong(box()->positionAt(endIndex)),
                             long(box()->positionAt(startIndex)));
    }
    // Plain text: one run without attributes.
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    void deleteText(int startOffset, int endOffset) override
    {
        // Deleting replaces the range with nothing, and inserting replaces an empty range.
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        // The document is UTF-8, so the replacement is sized in bytes, not in characters.
        const QByteArray utf8 = text.toUtf8();
        box()->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE,
                             ulong(box()->positionAt(startOffset)),
                             long(box()->positionAt(endOffset)));
        box()->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, ulong(utf8.size()),
                             utf8.constData());
    }

private:
    // The factory builds this interface only for a NotesTextBox, so the cast holds.
    NotesTextBox *box() const { return static_cast<NotesTextBox *>(widget()); }
    long send(unsigned int message, long argument = 0) const
    {
        return box()->SendScintilla(message, ulong(argument));
    }
    long send(unsigned int message, long first, long second) const
    {
        return box()->SendScintilla(message, ulong(first), second);
    }

    // Ordered low to high, so a selection made backwards gives the same pair as one made forwards.
    std::pair<qsizetype, qsizetype> selected() const
    {
        const long caret = send(QsciScintillaBase::SCI_GETCURRENTPOS);
        const long anchor = send(QsciScintillaBase::SCI_GETANCHOR);
        return {std::min(caret, anchor), std::max(caret, anchor)};
    }

    // The piece of text of the boundary's kind around a byte position: a character, a word,
    // or a line with its line end (sentences and paragraphs are lines in a plain text).
    std::pair<qsizetype, qsizetype> around(qsizetype position,
                                           QAccessible::TextBoundaryType boundary) const
    {
        const qsizetype length = box()->length();
        switch (boundary) {
        case QAccessible::CharBoundary:
            return {position, send(QsciScintillaBase::SCI_POSITIONAFTER, position)};
        case QAccessible::WordBoundary: {
            // A word goes on across the break of a line shown in pieces.
            const SoftBreaks &breaks = box()->breaks();
            // A position is inside a word when the word's end lies past it.
            const auto wordAt = [this](qsizetype at) {
                return at >= 0 && at < box()->length() &&
                       send(QsciScintillaBase::SCI_WORDENDPOSITION, at, 1) > at;
            };
            qsizetype from = send(QsciScintillaBase::SCI_WORDSTARTPOSITION, position, 1);
            const auto before = [this](qsizetype at) {
                return qsizetype(send(QsciScintillaBase::SCI_POSITIONBEFORE, at));
            };
            // While the word begins just after a break and there is a word character on both sides
            // of the break, the start moves to the start of the word before the break. With
            // "hel\nlo" (break at 3) and position 5, the start goes 4, then 0, and textBetween
            // turns {0, 6} into "hello".
            while (from > 0 && breaks.isBreak(from - 1) && wordAt(from) && wordAt(before(from - 1)))
                from = send(QsciScintillaBase::SCI_WORDSTARTPOSITION, before(from - 1), 1);
            qsizetype to = send(QsciScintillaBase::SCI_WORDENDPOSITION, position, 1);
            // The same join runs forward across a break that follows the word.
            while (breaks.isBreak(to) && wordAt(before(to)) && wordAt(to + 1))
                to = send(QsciScintillaBase::SCI_WORDENDPOSITION, to + 1, 1);
            return {from, to};
        }
        case QAccessible::SentenceBoundary:
        case QAccessible::ParagraphBoundary:
        case QAccessible::LineBoundary: {
            const long line = send(QsciScintillaBase::SCI_LINEFROMPOSITION, position);
            // The end is clamped to the length so that the last line never reaches past the text.
            return {send(QsciScintillaBase::SCI_POSITIONFROMLINE, line),
                    std::min<qsizetype>(send(QsciScintillaBase::SCI_POSITIONFROMLINE, line + 1),
                                        length)};
        }
        case QAccessible::NoBoundary:
            break;
        }
        // NoBoundary, and any kind not handled above, gives the whole text.
        return {0, length};
    }
};

QAccessibleInterface *notesTextFactory(const QString &className, QObject *object)
{
    // Returning nullptr for any other class lets the other factories answer for it.
    if (className == QLatin1String("NotesTextBox"))
        return new NotesTextInterface(static_cast<NotesTextBox *>(object));
    return nullptr;
}
} // namespace

void NotesTextAccessible::install()
{
    // The factory asked last is asked first, so this one must come after the component's,
    // which its first box installs.
    static const bool installed = [] {
        QAccessible::installFactory(notesTextFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
