#include "mainwindow/PreviewPainter.h"

#include "platform/DrawingSurface.h"
#include "sheet/PageLayout.h"
#include "sheet/PageSetup.h"
#include "core/Settings.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace PreviewPainter {

Placement PaperPlacement(int gw, int gh, int pw, int ph) {
    if (pw < 1 || ph < 1) return {};
    const double f = 0.95 * std::min(double(gw) / double(pw), double(gh) / double(ph));
    Placement p;
    p.width = int(double(pw) * f);
    p.height = int(double(ph) * f);
    p.x = (gw - p.width) / 2;
    p.y = (gh - p.height) / 2;
    return p;
}

// A white picture of the size, in the slot's memory when it already has that size.
static QImage& whitePicture(QImage& slot, int w, int h) {
    const QSize size(std::max(1, w), std::max(1, h));
    if (slot.size() != size || slot.format() != QImage::Format_RGB32)
        slot = QImage(size, QImage::Format_RGB32);
    slot.fill(Qt::white);
    return slot;
}

void DrawPreview(DrawingSurface* g, PageLayout& layout, const Settings& s, const PageGeometry& page,
                 bool newProblems, bool dark, Buffers* buffers) {
    if (!g) return;
    Buffers local;
    Buffers& b = buffers ? *buffers : local;
    const int gw = g->Width(), gh = g->Height();
    g->setForeColor(dark ? darkBackground() : lightBackground());
    g->fillRect(0, 0, gw, gh);
    g->setForeColor(Qt::black);
    g->drawRect(0, 0, gw, gh);

    // The page setup guarantees sizes of at least 1; a platform without any page still must
    // not fail, so the sheet is skipped rather than drawn into an empty picture.
    const int pw = page.printableWidth, ph = page.printableHeight;
    const int PW = page.paperWidth, PH = page.paperHeight;
    if (pw < 1 || ph < 1 || PW < 1 || PH < 1) return;

    // Both pictures keep the page's units through a scaled painter, so the layout is that of
    // the page whatever the canvas; only their pixels follow what is shown.
    const Placement at = PaperPlacement(gw, gh, PW, PH);
    const double f = std::min({1.0, kOversampling * std::max(1, at.width) / double(PW),
                               kOversampling * std::max(1, at.height) / double(PH)});
    auto scaledSize = [f](int w, int h) {
        return QSize(std::max(1, int(std::ceil(w * f))), std::max(1, int(std::ceil(h * f))));
    };

    const QSize sheetSize = scaledSize(pw, ph);
    QImage& sheet = whitePicture(b.sheet, sheetSize.width(), sheetSize.height());
    {
        QPainter painter(&sheet);
        painter.scale(sheet.width() / double(pw), sheet.height() / double(ph));
        DrawingSurface a(painter, pw, ph);
        layout.DrawPage(&a, 1, s.Pref_Solutions, newProblems);
    }

    const QSize paperSize = scaledSize(PW, PH);
    QImage& paper = whitePicture(b.paper, paperSize.width(), paperSize.height());
    {
        QPainter painter(&paper);
        painter.scale(paper.width() / double(PW), paper.height() / double(PH));
        DrawingSurface p(painter, PW, PH);
        p.setForeColor(Qt::white);
        p.fillRect(0, 0, PW, PH);
        p.setForeColor(Qt::black);
        p.drawRect(0, 0, PW, PH);
        const int mx = std::max(0, page.offsetX), my = std::max(0, page.offsetY);
        p.drawPicture(sheet, QRectF(mx, my, pw, ph), QRectF(0, 0, sheet.width(), sheet.height()));
        p.setForeColor(printableFrame());
        p.drawRect(mx, my, pw, ph);
    }

    if (at.width < 1 || at.height < 1) return;
    // Reduced by averaging first: a plain scaled draw samples the page and loses thin rules and
    // strokes; the averaged picture then lands 1 : 1 in the same rectangle.
    const QImage reduced =
        paper.scaled(at.width, at.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    g->drawPicture(reduced, QRectF(at.x, at.y, at.width, at.height),
                   QRectF(0, 0, at.width, at.height));
}

}  // namespace PreviewPainter
