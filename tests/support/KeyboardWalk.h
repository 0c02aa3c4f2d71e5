#pragma once
// Walking a window with Tab and Shift+Tab by real key events, and the controls such a walk must
// reach.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QStringList>
#include <QWidget>
#include <QtTest>

// Object names of the widgets focus visits from `start` (included) until it comes back to it;
// Shift+Tab when `backwards`. Stops after `limit` presses.
inline QStringList focusWalk(QWidget* start, bool backwards = false, int limit = 64) {
    start->setFocus(Qt::TabFocusReason);
    QStringList names;
    if (QApplication::focusWidget() != start) return names;
    names << start->objectName();
    for (int i = 0; i < limit; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == start) break;
        names << now->objectName();
    }
    return names;
}

// Every widget of the window that takes focus from Tab and can now: enabled and shown.
// Scroll-area viewports and scroll bars belong to their area.
inline QStringList tabbableControls(QWidget& window) {
    QStringList names;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) continue;
        if (!w->isEnabled() || !w->isVisibleTo(&window)) continue;
        if (qobject_cast<QAbstractScrollArea*>(w->parentWidget()) ||
            (w->parentWidget() &&
             qobject_cast<QAbstractScrollArea*>(w->parentWidget()->parentWidget())))
            continue;
        names << w->objectName();
    }
    names.sort();
    return names;
}

inline QStringList sorted(QStringList names) {
    names.sort();
    return names;
}
