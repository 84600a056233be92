/*
 * Builds the find bar's widgets in stacked rows and ties the buttons, Enter in its two edit boxes
 * and Escape to the find and replace commands, which search through a TextSearch on the notes text
 * box. Before reading the box's selection as a starting point, the commands let the box finish a
 * replacement under way (finishReplacing). A match found is selected in the box, and the outcome
 * is written to a status line that is hidden while empty. Opening or closing the bar, or showing
 * or hiding its replacement row, emits heightChanged so the window can shrink the box, and the bar
 * places itself under the box again whenever the box moves or is resized.
 */
#include "findbar.h"

#include "notestextbox.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
using Sci = QsciScintillaBase;

// A selection longer than this, or of more than one line, is not offered as the text to find.
constexpr qsizetype LongestOffered = 200;

// The accessible name drops the '&' that marks the mnemonic, so "&Next" is read as "Next".
QPushButton *button(const QString &caption, const QString &name, QWidget *parent)
{
    auto *made = new QPushButton(caption, parent);
    made->setObjectName(name);
    made->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    made->setAutoDefault(false);
    return made;
}

QLineEdit *textBox(const QString &name, const QString &accessibleName, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    return box;
}

QLabel *label(const QString &caption, QWidget *buddy, QWidget *parent)
{
    auto *made = new QLabel(caption, parent);
    made->setBuddy(buddy);
    return made;
}
} // namespace

// The search is built on the same text box the bar sits under; the bar starts hidden, and only
// open() shows it.
FindBar::FindBar(NotesTextBox *box, QWidget *parent) : QWidget(parent), m_box(box), m_search(box)
{
    setObjectName(QStringLiteral("FindBar"));
    setAccessibleName(QStringLiteral("Find"));
    setAutoFillBackground(true);

    txtFind = textBox(QStringLiteral("txtFind"), QStringLiteral("Text to find"), this);
    txtReplace = textBox(QStringLiteral("txtReplace"), QStringLiteral("Replacement text"), this);
    cmdNext = button(QStringLiteral("&Next"), QStringLiteral("cmdNext"), this);
    cmdPrevious = button(QStringLiteral("&Previous"), QStringLiteral("cmdPrevious"), this);
    cmdReplace = button(QStringLiteral("&Replace"), QStringLiteral("cmdReplace"), this);
    cmdReplaceAll = button(QStringLiteral("Replace &all"), QStringLiteral("cmdReplaceAll"), this);
    chkMatchCase = new QCheckBox(QStringLiteral("Match &case"), this);
    chkMatchCase->setObjectName(QStringLiteral("chkMatchCase"));
    chkWholeWord = new QCheckBox(QStringLiteral("Whole w&ord"), this);
    chkWholeWord->setObjectName(QStringLiteral("chkWholeWord"));
    cmdCloseBar = new QToolButton(this);
    cmdCloseBar->setObjectName(QStringLiteral("cmdCloseBar"));
    cmdCloseBar->setText(QStringLiteral("\u00D7"));
    cmdCloseBar->setAccessibleName(QStringLiteral("Close the find bar"));
    cmdCloseBar->setToolTip(QStringLiteral("Close the find bar (Escape)"));
    cmdCloseBar->setAutoRaise(true);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    // Stays hidden until setStatus gets a non-empty text.
    lblStatus->hide();

    // Rows of their own, so that the bar fits the narrowest notes window: the find row, the
    // replace rows, the options and the status line.
    QLabel *findLabel = label(QStringLiteral("F&ind:"), txtFind, this);
    QLabel *replaceLabel = label(QStringLiteral("Replace wit&h:"), txtReplace, this);
    lblStatus->setWordWrap(true);
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->setSpacing(2);
    // Only the widget equal to `stretching` takes the spare width; with none, a trailing stretch
    // keeps the buttons or check boxes packed at the left.
    const auto row = [rows](std::initializer_list<QWidget *> widgets, QWidget *stretching) {
        auto *line = new QHBoxLayout;
        for (QWidget *widget : widgets)
            line->addWidget(widget, widget == stretching ? 1 : 0);
        if (!stretching)
            line->addStretch(1);
        rows->addLayout(line);
    };
    row({findLabel, txtFind, cmdNext, cmdPrevious, cmdCloseBar}, txtFind);
    row({replaceLabel, txtReplace}, txtReplace);
    row({cmdReplace, cmdReplaceAll}, nullptr);
    row({chkMatchCase, chkWholeWord}, nullptr);
    rows->addWidget(lblStatus);
    // open() shows or hides these four together, and reads the first one's visibility as the whole
    // row's.
    m_replaceRow = {replaceLabel, txtReplace, cmdReplace, cmdReplaceAll};

    // The close button, though it sits in the first row, comes last in the tab order, after the
    // options.
    setTabOrder(txtFind, cmdNext);
    setTabOrder(cmdNext, cmdPrevious);
    setTabOrder(cmdPrevious, txtReplace);
    setTabOrder(txtReplace, cmdReplace);
    setTabOrder(cmdReplace, cmdReplaceAll);
    setTabOrder(cmdReplaceAll, chkMatchCase);
    setTabOrder(chkMatchCase, chkWholeWord);
    setTabOrder(chkWholeWord, cmdCloseBar);

    connect(cmdNext, &QPushButton::clicked, this, &FindBar::FindNext);
    connect(cmdPrevious, &QPushButton::clicked, this, &FindBar::FindPrevious);
    connect(cmdReplace, &QPushButton::clicked, this, &FindBar::ReplaceOne);
    connect(cmdReplaceAll, &QPushButton::clicked, this, &FindBar::ReplaceAll);
    connect(cmdCloseBar, &QToolButton::clicked, this, &FindBar::CloseBar);
    // A search that the text's change ended has nothing to say.
    connect(&m_search, &TextSearch::stopped, this, [this] { setStatus(QString()); });
    // The edit boxes are watched for Enter, the text box for moves and resizes, which the bar
    // follows.
    txtFind->installEventFilter(this);
    txtReplace->installEventFilter(this);
    box->installEventFilter(this);

    // With this context, Escape closes the bar only while the focus is inside the bar.
    auto *escape = new QAction(this);
    escape->setShortcut(Qt::Key_Escape);
    escape->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QAction::triggered, this, &FindBar::CloseBar);
    addAction(escape);
    hide();
}

void FindBar::addShortcutsTo(QWidget *window)
{
    // The actions belong to `window`, and their context limits them to the focus being somewhere
    // in that window, so the keys do nothing from other windows.
    const auto add = [this, window](const QKeySequence &keys, void (FindBar::*handler)()) {
        auto *action = new QAction(window);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, handler);
        window->addAction(action);
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_F), &FindBar::Find);
    add(QKeySequence(Qt::Key_F3), &FindBar::FindNext);
    add(QKeySequence(Qt::SHIFT | Qt::Key_F3), &FindBar::FindPrevious);
    add(QKeySequence(Qt::CTRL | Qt::Key_H), &FindBar::Replace);
}

// isVisibleTo rather than isVisible, so the answer is the same while the window itself is hidden
// or minimised.
int FindBar::heightShown() const
{
    return isVisibleTo(parentWidget()) ? sizeHint().height() : 0;
}

// The row shows for Replace, and otherwise only when the bar is already open with the row shown:
// Find on a closed bar hides the row, Find on an open bar keeps it as it was.
void FindBar::open(bool replacing)
{
    const bool shown = isVisibleTo(parentWidget());
    const bool rowShown = m_replaceRow.first()->isVisibleTo(this);
    for (QWidget *widget : std::as_const(m_replaceRow))
        widget->setVisible(replacing || (shown && rowShown));
    if (!shown)
        show();
    // Nothing changes height when the bar was already open and the row kept its state.
    if (!shown || rowShown != m_replaceRow.first()->isVisibleTo(this)) {
        // The layout has the new height only once it has been asked.
        layout()->activate();
        emit heightChanged();
        // Placed here as well, because the box may keep its size after heightChanged, and then no
        // Resize reaches the filter to move the bar.
        placeUnderBox();
    }
}

void FindBar::Find()
{
    open(false);
    // What is selected in the text, when it is a short piece of one line, is what to find.
    m_box->finishReplacing();
    // Equal start and end mean no selection; a selection from 10 to 210 is offered, one from 10 to
    // 211 is not.
    const auto start = qsizetype(m_box->SendScintilla(Sci::SCI_GETSELECTIONSTART));
    const auto end = qsizetype(m_box->SendScintilla(Sci::SCI_GETSELECTIONEND));
    if (end > start && end - start <= LongestOffered) {
        const QString selected = m_box->textBetween(start, end);
        // Either kind of line end excludes the selection.
        if (!selected.contains(QLatin1Char('\n')) && !selected.contains(QLatin1Char('\r')))
            txtFind->setText(selected);
    }
    // The whole text is selected, so typing replaces it.
    txtFind->setFocus(Qt::ShortcutFocusReason);
    txtFind->selectAll();
}

void FindBar::Replace()
{
    open(true);
    // An empty find box gets the focus first; once it holds text, the replacement box does.
    QWidget *target = txtFind->text().isEmpty() ? txtFind : txtReplace;
    target->setFocus(Qt::ShortcutFocusReason);
    static_cast<QLineEdit *>(target)->selectAll();
}

// Searching from the selection's end, not its start, keeps the current match from being found
// again.
void FindBar::FindNext()
{
    m_box->finishReplacing();
    search(TextSearch::Direction::Forward,
           qsizetype(m_box->SendScintilla(Sci::SCI_GETSELECTIONEND)));
}

void FindBar::FindPrevious()
{
    m_box->finishReplacing();
    search(TextSearch::Direction::Backward,
           qsizetype(m_box->SendScintilla(Sci::SCI_GETSELECTIONSTART)));
}

void FindBar::search(TextSearch::Direction direction, qsizetype from)
{
    // With nothing to find, the command opens the bar and puts the focus in the find box instead.
    if (txtFind->text().isEmpty()) {
        Find();
        return;
    }
    open(false);
    // Any earlier outcome is cleared before the new search.
    setStatus(QString());
    // The callback may run after find has returned; it always rewrites the status, so "Searching…"
    // below lasts only until then.
    m_search.find(
        request(), direction, from,
        [this, direction](const std::optional<TextSearch::Match> &match) {
            if (!match) {
                setStatus(QStringLiteral("not found"));
                return;
            }
            // Anchor at the match's start, caret at its end, so the next FindNext starts after
            // this match and FindPrevious before it.
            m_box->SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(match->start),
                                 static_cast<long>(match->end));
            if (!match->wrapped)
                setStatus(QString());
            else if (direction == TextSearch::Direction::Forward)
                setStatus(QStringLiteral("Passed the end of the notes, continued from the start"));
            else
                setStatus(QStringLiteral("Passed the start of the notes, continued from the end"));
        });
    // Shown only when find returns with the search still going.
    if (m_search.isSearching())
        setStatus(QStringLiteral("Searching\u2026"));
}

// A selection that is not a match, such as one the user moved away from, is left alone, and the
// command just finds the next match from its end.
void FindBar::ReplaceOne()
{
    if (txtFind->text().isEmpty()) {
        Replace();
        return;
    }
    m_box->finishReplacing();
    const auto start = qsizetype(m_box->SendScintilla(Sci::SCI_GETSELECTIONSTART));
    auto end = qsizetype(m_box->SendScintilla(Sci::SCI_GETSELECTIONEND));
    if (m_search.isMatch(request(), start, end)) {
        // Searching from the replacement's end, with the caret collapsed there, keeps the new text
        // out of the search: replacing "a" with "aa" does not find the inserted "a".
        end = m_search.replace(start, end, txtReplace->text());
        m_box->SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(end),
                             static_cast<long>(end));
    }
    search(TextSearch::Direction::Forward, end);
}

void FindBar::ReplaceAll()
{
    if (txtFind->text().isEmpty()) {
        Replace();
        return;
    }
    m_box->finishReplacing();
    // The count of replacements decides the status; zero reads "not found".
    const int replaced = m_search.replaceAll(request(), txtReplace->text());
    setStatus(replaced == 0 ? QStringLiteral("not found")
                            : QStringLiteral("%1 replaced").arg(replaced));
}

void FindBar::CloseBar()
{
    // A search still running is cancelled before the bar goes, and heightChanged lets the box take
    // back the room.
    m_search.cancel();
    hide();
    emit heightChanged();
    m_box->setFocus(Qt::OtherFocusReason);
}

QString FindBar::status() const
{
    return lblStatus->text();
}

// Read from the fields at each command, so a changed option holds from the next search on.
SearchRequest FindBar::request() const
{
    return {txtFind->text(), chkMatchCase->isChecked(), chkWholeWord->isChecked()};
}

// A screen reader hears the status line change; an empty one is hidden.
void FindBar::setStatus(const QString &text)
{
    lblStatus->setText(text);
    lblStatus->setVisible(!text.isEmpty());
}

void FindBar::placeUnderBox()
{
    // Left edge at 0, top at the box's bottom, as wide as the box: a box at y 0 and 300 high puts
    // the bar's top at 300.
    setGeometry(0, m_box->y() + m_box->height(), m_box->width(), sizeHint().height());
}

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeUnderBox();
    if ((watched == txtFind || watched == txtReplace) && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Both the main Return key and the keypad's Enter count; returning true keeps the edit box
        // from seeing the key as well.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == txtReplace)
                ReplaceOne();
            else if (key->modifiers() & Qt::ShiftModifier)
                FindPrevious();
            else
                FindNext();
            return true;
        }
    }
    // Every other event goes on as usual.
    return QWidget::eventFilter(watched, event);
}
