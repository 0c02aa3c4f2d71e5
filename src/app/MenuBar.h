#pragma once
#include "platform/widgets/MenuItems.h"

#include <QList>
#include <QString>

class QAction;
class QMenuBar;
class QObject;

// The menu bar MenuBar1: File, Edit and Help. Every item, separators included, is an action
// named after the item, so handlers are attached by name.
namespace MenuBar {

struct ItemSpec {
    QString name;
    QString caption;   // "-" for a separator
    QString shortcut;  // the platform's shortcut text; empty when none
};
struct MenuSpec {
    QString name;
    QString caption;
    QList<ItemSpec> items;
};

// The three menus in order, with their items in order.
const QList<MenuSpec>& Layout();

// Builds a menu bar from Layout(). The item actions are children of `actionOwner`, which keeps
// them alive whichever window shows the bar.
QMenuBar* Build(QObject* actionOwner);

// The item (or menu) of that name in the bar, or null.
inline QAction* FindItem(const QMenuBar* bar, const QString& name) {
    return MenuItems::Find(bar, name);
}

}  // namespace MenuBar
