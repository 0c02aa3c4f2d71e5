#pragma once
#include "platform/DrawingSurface.h"

#include <QByteArray>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

class QIODevice;

// A PDF written as its pages are drawn: each page goes out to the device when it is complete,
// so the memory of an export does not grow with its pages. Text stays text, in fonts embedded
// with only the glyphs the pages use, placed where Qt's own text layout puts each glyph; rules
// and boxes are paths. Everything drawn on a page is written with one text object per run of
// text and as few operators as its look needs: that is what keeps a page near a kilobyte.
class PdfStream {
public:
    // paper: the page in points; area: where the drawing's origin and extent lie on it, in
    // points from the paper's top left corner (surface units are points).
    PdfStream(QIODevice& out, const QSizeF& paper, const QRectF& area);
    ~PdfStream();
    PdfStream(const PdfStream&) = delete;
    PdfStream& operator=(const PdfStream&) = delete;

    // The resolution text is laid out for: a recording surface for a page measures as this.
    static constexpr int kDpi = 72;

    bool addPage(const DrawingSurface::Recording& page);
    // The fonts, the page tree and the document's title and creator; the file is complete.
    bool finish(const QString& title, const QString& creator);
    const QString& error() const;

private:
    struct State;
    std::unique_ptr<State> d;
};
