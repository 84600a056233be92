#include "form2.h"

#include "findbar.h"
#include "notestextbox.h"
#include "ui/twips.h"

Form2::Form2(DeskState &desk) : ChildForm(desk, ChildWindowKind::Notes, Frame::Sizable)
{
    // The box keeps its place at the corner and its own size; only Resize sets it.
    auto *client = new QWidget;
    client->setObjectName(QStringLiteral("NotesClient"));
    Text1 = new NotesTextBox(client);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Notes text"));
    Text1->move(0, 0);
    findBar = new FindBar(Text1, client);
    findBar->addShortcutsTo(this);
    connect(findBar, &FindBar::heightChanged, this, &Form2::Form_Resize);
    setWidget(client);
    setFocusProxy(Text1);
}

QByteArray Form2::text()
{
    Text1->finishReplacing();
    return Text1->utf8();
}

void Form2::setText(const QByteArray &text)
{
    Text1->setText(text);
    m_savePointInFile = false;
}

void Form2::Form_Resize()
{
    if (isMinimized())
        return;
    // A size that would come out negative is refused; what is left of the rule is skipped.
    const QSize outer = outerSize();
    const double height =
        Twips::fromPixels(outer.height()) - 435 - Twips::fromPixels(findBar->heightShown());
    if (height < 0)
        return;
    Text1->resize(Text1->width(), Twips::toPixels(height));
    const double width = Twips::fromPixels(outer.width()) - 135;
    if (width < 0)
        return;
    Text1->resize(Twips::toPixels(width), Text1->height());
}

// A maximised window shows no frame of its own, its title merged into the main window's menu
// bar, yet the rule allows for one: counting the frame it last had keeps the box reaching the
// bottom and right edges, as it does in a framed window.
QSize Form2::outerSize() const
{
    return isMaximized() ? widget()->size() + m_frame : size();
}

void Form2::resizeEvent(QResizeEvent *event)
{
    ChildForm::resizeEvent(event);
    if (!isMaximized() && !isMinimized())
        m_frame = size() - widget()->size();
    Form_Resize();
}

bool Form2::matchesItsFile()
{
    Text1->finishReplacing();
    return m_savePointInFile && !Text1->SendScintilla(QsciScintillaBase::SCI_GETMODIFY);
}

void Form2::markAsInItsFile()
{
    Text1->SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
    m_savePointInFile = true;
}

void Form2::storeInDesk()
{
    ChildForm::storeInDesk();
    // The former text goes first, or for a moment the text would be held three times: the
    // former, the box's and its copy.
    QByteArray &notes = desk().NotesText;
    notes.clear();
    notes = text();
    // After the text, which lets an Open under way finish and mark the text as its file's.
    desk().NotesFile.TextSaved = matchesItsFile();
}

void Form2::loadContents()
{
    // While the window is open its box holds the notes, and the desk gets them back when it
    // closes or the desk is written (storeInDesk); keeping the desk's copy meanwhile would
    // hold a long text twice all day. A text the box could not take stays in the desk.
    Text1->setText(desk().NotesText, [this](const std::optional<FileFailure> &failure) {
        if (!failure)
            desk().NotesText = QByteArray();
    });
    // The text starts at its own save point, unedited: in its file if it was when it left.
    m_savePointInFile = desk().NotesFile.TextSaved;
}
