#pragma once
#include <QWidget>
#include <functional>

class DrawingSurface;

// A double-buffered drawing area that takes no focus; its owner paints it through a handler.
class Canvas : public QWidget {
    Q_OBJECT
public:
    using PaintHandler = std::function<void(Canvas* canvas, DrawingSurface& surface)>;

    explicit Canvas(QWidget* parent = nullptr);
    void setPaintHandler(PaintHandler handler) { mHandler = std::move(handler); }

    // The window's device pixels per layout unit.
    qreal scaleFactor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PaintHandler mHandler;
};
