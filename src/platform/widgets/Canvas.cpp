/*
 * Paints through the owner's handler on a DrawingSurface sized to the widget, or fills the widget
 * with the palette's window colour when no handler is set.
 */
#include "platform/widgets/Canvas.h"

#include "platform/DrawingSurface.h"

#include <QPainter>

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Because painting is opaque, the case with no handler must fill the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

qreal Canvas::scaleFactor() const {
    const QWidget* w = window();
    return w ? w->devicePixelRatioF() : devicePixelRatioF();
}

void Canvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawingSurface surface(painter, width(), height());
    if (mHandler)
        mHandler(this, surface);
    else
        painter.fillRect(rect(), palette().window());
}
