#pragma once
#include "platform/widgets/Canvas.h"

#include <QPointer>

class DrawingSurface;
class MathProblem;

// A canvas that shows one problem as large as it fits, rendered at device resolution.
class MathCanvas : public Canvas {
    Q_OBJECT
public:
    explicit MathCanvas(QWidget* parent = nullptr);

    // Called from the owner's paint handler with the problem to show (or none).
    void Draw(DrawingSurface& surface, const MathProblem* problem, const QString& fontName,
              bool bold, bool italic);

    QWidget* ParentWindow() const { return mParentWindow.data(); }

    // The drawing itself, at a given scale factor; returns the text size used (0 when none).
    static int Render(DrawingSurface& surface, qreal scale, const MathProblem* problem,
                      const QString& fontName, bool bold, bool italic);

private:
    QPointer<QWidget> mParentWindow;
};
