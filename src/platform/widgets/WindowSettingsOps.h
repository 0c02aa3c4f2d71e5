#pragma once
#include "core/Settings.h"

class QWidget;

// Recording and restoring a window's position and size. Both use the frame-less geometry
// (QWidget::geometry), so what is recorded is exactly what is applied.

// The window's current top, left, width and height.
WindowSettings CreateWindowSettings(const QWidget& window);

// Moves the window to the recorded top-left corner when that corner lies in the available area
// of a screen (primary screen first, then the others; the first match wins), otherwise keeps
// its position. Each recorded dimension is used only when it lies within the window's minimum
// and maximum, so −1 leaves it unchanged.
void ApplyWindowSettings(const WindowSettings& s, QWidget& window);
