/*
 * Records a window's frameless geometry into WindowSettings and applies recorded settings back,
 * moving only to a corner inside a screen's available area and sizing only within the window's
 * limits.
 */
#include "platform/widgets/WindowSettingsOps.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

WindowSettings CreateWindowSettings(const QWidget& window) {
    const QRect g = window.geometry();
    WindowSettings s;
    s.Top = g.y();
    s.Left = g.x();
    s.Width = g.width();
    s.Height = g.height();
    return s;
}

void ApplyWindowSettings(const WindowSettings& s, QWidget& window) {
    const QRect current = window.geometry();
    QRect g = current;

    QList<QScreen*> screens;
    // The primary screen is listed first so it wins when screens overlap; duplicates are skipped.
    if (QScreen* primary = QGuiApplication::primaryScreen()) screens << primary;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (!screens.contains(screen)) screens << screen;
    }
    bool move = false;
    for (QScreen* screen : std::as_const(screens)) {
        const QRect a = screen->availableGeometry();
        // 64-bit arithmetic: the recorded values come from a file and may be anything.
        const qint64 al = a.x(), at = a.y(), aw = a.width(), ah = a.height();
        // Half-open bounds: with an area at 0 and width 1920, Left 1919 matches and 1920 does not.
        if (al <= s.Left && s.Left < al + aw && at <= s.Top && s.Top < at + ah) {
            g.moveTo(static_cast<int>(s.Left), static_cast<int>(s.Top));
            move = true;
            break;
        }
    }

    // A width of -1 fails the minimum check and keeps the current width.
    if (window.minimumWidth() <= s.Width && s.Width <= window.maximumWidth())
        g.setWidth(static_cast<int>(s.Width));
    if (window.minimumHeight() <= s.Height && s.Height <= window.maximumHeight())
        g.setHeight(static_cast<int>(s.Height));

    // Only a matched position is set, so an unplaced window is still placed by the system.
    if (move)
        window.setGeometry(g);
    else if (g.size() != current.size())
        window.resize(g.size());
}
