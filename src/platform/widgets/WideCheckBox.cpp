/*
 * Widens a check box's clickable area to its whole rectangle.
 */
#include "platform/widgets/WideCheckBox.h"

bool WideCheckBox::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}
