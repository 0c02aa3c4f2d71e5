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

// A picture of the size, in the slot's memory when it already has that size.
static QImage& pictureOfSize(QImage& slot, int w, int h) {
    const QSize size(std::max(1, w), std::max(1, h));
    if (slot.size() != size || slot.format() != QImage::Format_RGB32)
        slot = QImage(size, QImage::Format_RGB32);
    return slot;
}

// Each pixel of `to` the mean of a 2 × 2 square of `from`, channel by channel, rounded: two
// channels at a time in 16-bit lanes, which four sums of bytes cannot overflow.
static void halve(const QImage& from, QImage& to) {
    for (int y = 0; y < to.height(); ++y) {
        const auto* r0 = reinterpret_cast<const quint32*>(from.constScanLine(2 * y));
        const auto* r1 = reinterpret_cast<const quint32*>(from.constScanLine(2 * y + 1));
        auto* out = reinterpret_cast<quint32*>(to.scanLine(y));
        for (int x = 0; x < to.width(); ++x) {
            const quint32 a = r0[2 * x], b = r0[2 * x + 1], c = r1[2 * x], d = r1[2 * x + 1];
            const quint32 rb =
                (a & 0xff00ffu) + (b & 0xff00ffu) + (c & 0xff00ffu) + (d & 0xff00ffu) + 0x20002u;
            const quint32 ag = ((a >> 8) & 0xff00ffu) + ((b >> 8) & 0xff00ffu) +
                               ((c >> 8) & 0xff00ffu) + ((d >> 8) & 0xff00ffu) + 0x20002u;
            out[x] = ((rb >> 2) & 0xff00ffu) | (((ag >> 2) & 0xff00ffu) << 8);
        }
    }
}

void LayOutSheet(PageLayout& layout, const Settings& s, const PageGeometry& page,
                 bool newProblems) {
    DrawingSurface::Recording nowhere;
    DrawingSurface a(nowhere, page.printableWidth, page.printableHeight);
    layout.DrawPage(&a, 1, s.Pref_Solutions, newProblems);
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

    const Placement at = PaperPlacement(gw, gh, PW, PH);
    if (at.width < 1 || at.height < 1) {
        // Nothing shows, but the sheet is still laid out: its problems are the ones printed.
        LayOutSheet(layout, s, page, newProblems);
        return;
    }
    // Shown smaller than the page, the paper is drawn at twice the size it is shown and
    // averaged down, which keeps thin rules and strokes that a direct small drawing would
    // lose; shown at its size or larger, it is drawn as shown.
    const bool reduce = at.width < PW || at.height < PH;
    const int k = reduce ? int(kOversampling) : 1;
    QImage& paper = pictureOfSize(b.paper, k * at.width, k * at.height);
    paper.fill(Qt::white);
    {
        // The painter keeps the page's units, so the layout is that of the page whatever the
        // canvas; only the pixels follow what is shown.
        QPainter painter(&paper);
        painter.scale(paper.width() / double(PW), paper.height() / double(PH));
        DrawingSurface p(painter, PW, PH);
        p.setForeColor(Qt::black);
        p.drawRect(0, 0, PW, PH);
        const int mx = std::max(0, page.offsetX), my = std::max(0, page.offsetY);
        painter.save();
        painter.translate(mx, my);
        painter.setClipRect(QRectF(0, 0, pw, ph));
        {
            DrawingSurface a(painter, pw, ph);
            layout.DrawPage(&a, 1, s.Pref_Solutions, newProblems);
        }
        painter.restore();
        p.setForeColor(printableFrame());
        p.drawRect(mx, my, pw, ph);
    }
    const QImage* shown = &paper;
    if (reduce) {
        shown = &pictureOfSize(b.shown, at.width, at.height);
        halve(paper, b.shown);
    }
    g->drawPicture(*shown, QRectF(at.x, at.y, at.width, at.height),
                   QRectF(0, 0, at.width, at.height));
}

}  // namespace PreviewPainter
