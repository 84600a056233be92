#include "sidepanelaccessibility.h"

#include "launcher.h"
#include "sidepanel.h"

#include <QAccessibleWidget>
#include <QLineEdit>

namespace {
class LauncherButton final : public QAccessibleWidget {
public:
    explicit LauncherButton(LauncherIcon *icon) : QAccessibleWidget(icon, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            static_cast<LauncherIcon *>(widget())->click();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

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
    if (className == QLatin1String("SidePanel"))
        return new PanelWithoutFaces(static_cast<SidePanel *>(object));
    if (className == QLatin1String("SeparatorLine"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Separator);
    return nullptr;
}
} // namespace

void SidePanelAccessibility::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(&sidePanelFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
