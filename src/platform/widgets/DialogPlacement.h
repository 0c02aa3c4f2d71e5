#pragma once
#include <QPoint>
#include <QRect>

class QWidget;

// Dialogs opened over the main window: top edge 30 pixels below the main window's top edge,
// centred horizontally on it (integer division, truncating).
QPoint PlacementOver(const QRect& mainFrame, int dialogWidth);

// Moves the dialog there, measuring both windows with their frames, as the user sees them.
void PlaceOver(QWidget& dialog, const QWidget* mainWindow);
