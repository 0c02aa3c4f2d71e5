#pragma once
#include <QString>

class QAction;
class QMenuBar;

namespace MenuItems {
// The item (or menu) of that object name in the bar, or null. Handlers are attached by name.
QAction* Find(const QMenuBar* bar, const QString& name);
}  // namespace MenuItems
