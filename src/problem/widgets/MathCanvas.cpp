#include "problem/widgets/MathCanvas.h"

#include "platform/DrawingSurface.h"
#include "platform/SizeClimb.h"
#include "core/Settings.h"
#include "problem/MathProblem.h"

#include <QImage>
#include <algorithm>

MathCanvas::MathCanvas(QWidget* parent)
    : Canvas(parent), mParentWindow(parent ? parent->window() : nullptr) {}

void MathCanvas::Draw(DrawingSurface& surface, const MathProblem* problem, const QString& fontName,
                      bool bold, bool italic) {
    QWidget* win = ParentWindow();
    const qreal scale = win ? win->devicePixelRatioF() : devicePixelRatioF();
    Render(surface, scale, problem, fontName, bold, italic);
}

int MathCanvas::Render(DrawingSurface& surface, qreal scale, const MathProblem* problem,
                       const QString& fontName, bool bold, bool italic) {
    const int pw = static_cast<int>(surface.Width() * scale);
    const int ph = static_cast<int>(surface.Height() * scale);
    if (pw < 1 || ph < 1) return 0;
    QImage picture(pw, ph, QImage::Format_RGB32);
    picture.fill(Qt::white);
    int found = 0;
    {
        DrawingSurface p(picture);
        p.setForeColor(Qt::black);
        p.drawRect(0, 0, pw, ph);
        p.setTextFont(fontName);
        p.setBold(bold);
        p.setItalic(italic);
        p.setTextSize(0);
        if (problem) {
            // Grow the text until the problem no longer fits, then step back one size. A row
            // is bound by the box's width and would touch its frame: it keeps a margin.
            const double room = problem->isRow() ? pw - 2 * std::max(2.0, pw / 24.0) : pw;
            double h = 0, w = 0;
            const auto tooLarge = [&](int size) {
                p.setTextSize(size);
                h = problem->Height(&p);
                w = problem->Width(&p);
                return !(h < ph && w < room);
            };
            // Where the climb ends, from one measure: the size that fills the box.
            constexpr int kProbeSize = 12;
            const double end = tooLarge(kProbeSize) || h <= 0 || w <= 0
                                   ? 0
                                   : kProbeSize * std::min(ph / h, room / w);
            int size = ClimbToFirstStop(end, 100000, tooLarge);
            --size;
            // Not even 1-point text fits: the box stays empty.
            if (size >= 1) {
                p.setTextSize(size);
                h = problem->Height(&p);
                w = problem->Width(&p);
                if (problem->Error) p.setForeColor(QColor(255, 0, 0));
                // The example shows its answer unless the blank is an operand, which stays empty.
                problem->Draw(&p, (pw - w) / 2, (ph - h) / 2, problem->Blank == UnknownResult);
                found = size;
            }
        }
    }
    surface.drawPicture(picture, QRectF(0, 0, surface.Width(), surface.Height()),
                        QRectF(0, 0, pw, ph));
    return found;
}
