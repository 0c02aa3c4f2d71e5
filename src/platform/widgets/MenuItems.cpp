/*
 * Looks up a menu bar action by object name, searching only the top-level items and one level of
 * their submenus.
 */
#include "platform/widgets/MenuItems.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace MenuItems {

QAction* Find(const QMenuBar* bar, const QString& name) {
    if (!bar) return nullptr;
    for (QAction* top : bar->actions()) {
        if (top->objectName() == name) return top;
        if (const QMenu* menu = top->menu())
            for (QAction* a : menu->actions())
                if (a->objectName() == name) return a;
    }
    return nullptr;
}

}  // namespace MenuItems
