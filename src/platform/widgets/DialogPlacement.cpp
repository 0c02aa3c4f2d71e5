/*
 * Computes where a dialog opened over the main window goes, and moves it there.
 */
#include "platform/widgets/DialogPlacement.h"

#include <QWidget>

QPoint PlacementOver(const QRect& mainFrame, int dialogWidth) {
    // Frame left 100, width 800, dialog 300 wide: x is 350.
    return {mainFrame.left() + (mainFrame.width() - dialogWidth) / 2, mainFrame.top() + 30};
}

void PlaceOver(QWidget& dialog, const QWidget* mainWindow) {
    if (!mainWindow) return;
    dialog.move(PlacementOver(mainWindow->frameGeometry(), dialog.frameGeometry().width()));
}
