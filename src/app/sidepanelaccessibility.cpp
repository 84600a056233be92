/*
 * Supplies the accessible interfaces for the side panel's widgets through one factory registered
 * with the toolkit, which chooses by class name. Launcher icons become buttons; status boxes
 * become read-only text whose text interface reads and moves the box's own selection; the panel
 * lists only its boxes, separator and icons as children; and the separator line takes the
 * separator role. For any other class name the factory returns null, leaving that class to other
 * factories and the toolkit's defaults.
 */
#include "sidepanelaccessibility.h"

#include "launcher.h"
#include "sidepanel.h"
#include "statusbox.h"

#include <QAccessibleWidget>

namespace {
class LauncherButton final : public QAccessibleWidget {
public:
    explicit LauncherButton(LauncherIcon *icon) : QAccessibleWidget(icon, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &actionName) override
    {
        // The press action calls the icon's own click, so assistive technology opens the window
        // the same way the mouse does; any other action name does nothing.
        if (actionName == pressAction())
            static_cast<LauncherIcon *>(widget())->click();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

// Reads as the read-only line edit it looks like: an editable-text role whose value is the
// text, with the text interface that screen readers read it through.
class ReadOnlyTextBox final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ReadOnlyTextBox(StatusBox *box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    // Returns the object itself as its text interface; every other interface type falls back to
    // the widget's.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override
    {
        // Adds read-only, editable and selectable-text to the widget's own state, so that role and
        // state together describe a text field that can be read and selected but not changed.
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.editable = true;
        state.selectableText = true;
        return state;
    }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? box()->text() : QAccessibleWidget::text(kind);
    }

    void selection(int index, int *start, int *end) const override
    {
        // There is at most one selection, at index 0; any other index, or no selection, reports an
        // empty range at 0.
        const bool any = index == 0 && selectionCount() == 1;
        *start = any ? box()->selectionStart() : 0;
        *end = any ? box()->selectionEnd() : 0;
    }
    int selectionCount() const override
    {
        return box()->selectionStart() != box()->selectionEnd() ? 1 : 0;
    }
    void addSelection(int start, int end) override { box()->setSelection(start, end); }
    void removeSelection(int index) override
    {
        // Removing the selection collapses it at the cursor, so the cursor stays where it was.
        if (index == 0)
            box()->setSelection(box()->cursorPosition(), box()->cursorPosition());
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            box()->setSelection(start, end);
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    // The box has no cursor apart from its selection, so placing the cursor collapses the
    // selection there; setSelection clamps the position, so 12 in an eight-character box becomes
    // 8.
    void setCursorPosition(int position) override { box()->setSelection(position, position); }
    QString text(int start, int end) const override
    {
        return box()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(box()->text().size()); }
    QRect characterRect(int offset) const override
    {
        // The box returns the rectangle in its own coordinates, and it is moved to screen
        // coordinates by the box's global origin; the null rectangle given for an offset outside
        // the text is passed on unmoved.
        const QRect cell = box()->characterRect(offset);
        return cell.isNull() ? cell : cell.translated(box()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        // Takes a screen point; answers -1 when the point falls outside the box, and otherwise the
        // nearest offset along the line.
        const QPoint local = box()->mapFromGlobal(point);
        return box()->rect().contains(local) ? box()->offsetAt(local.x()) : -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = offset;
        return {};
    }

private:
    StatusBox *box() const { return static_cast<StatusBox *>(widget()); }
};

// Lists as children only the three boxes, the separator and the five icons, nine in all, so the
// raised and pressed faces behind the icons never reach the tree.
class PanelWithoutFaces final : public QAccessibleWidget {
public:
    explicit PanelWithoutFaces(SidePanel *panel) : QAccessibleWidget(panel) {}

    int childCount() const override { return int(readable().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> children = readable();
        return index >= 0 && index < children.size()
                   ? QAccessible::queryAccessibleInterface(children[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // A null child, or one not among those nine, gives -1.
        return child ? int(readable().indexOf(child->object())) : -1;
    }

private:
    QList<QWidget *> readable() const
    {
        const auto *panel = static_cast<const SidePanel *>(widget());
        QList<QWidget *> children = {panel->Text1, panel->Text2, panel->Text3, panel->Frame1};
        for (LauncherIcon *icon : panel->Picture2)
            children.append(icon);
        return children;
    }
};

QAccessibleInterface *sidePanelFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("LauncherIcon"))
        return new LauncherButton(static_cast<LauncherIcon *>(object));
    if (className == QLatin1String("StatusBox"))
        return new ReadOnlyTextBox(static_cast<StatusBox *>(object));
    if (className == QLatin1String("SidePanel"))
        return new PanelWithoutFaces(static_cast<SidePanel *>(object));
    if (className == QLatin1String("SeparatorLine"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Separator);
    return nullptr;
}
} // namespace

void SidePanelAccessibility::install()
{
    // The function-local static runs the registration once, however often install is called, for
    // example once for each panel built.
    static const bool installed = [] {
        QAccessible::installFactory(&sidePanelFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
