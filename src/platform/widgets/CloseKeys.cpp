/*
 * Adds one window-wide shortcut per close key, each connected to the window's close slot.
 */
#include "platform/widgets/CloseKeys.h"

#include <QKeySequence>
#include <QList>
#include <QShortcut>
#include <QWidget>

namespace CloseKeys {

void Install(QWidget* window) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Close);
    // Esc and Ctrl+W are appended only when the platform's Close bindings lack them, so no
    // sequence gets two shortcuts.
    for (const QKeySequence& k : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        if (!keys.contains(k)) keys.append(k);
    for (const QKeySequence& k : keys) {
        auto* shortcut = new QShortcut(k, window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, window, &QWidget::close);
    }
}

}  // namespace CloseKeys
