#include "sheet/SheetBands.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

namespace {
constexpr qint64 kBandBytes = qint64(2) << 20;
// Rows drawn beyond a band's inner edges and thrown away: the rasteriser rounds the coverage
// of a stroke cut by the device's edge a little differently from one running through.
constexpr int kMargin = 4;
}  // namespace

SheetBands::SheetBands(int width, int height, int rows) : mWidth(width), mHeight(height) {
    if (rows <= 0)
        rows = int(std::clamp<qint64>(kBandBytes / (4 * qint64(std::max(1, width))), 16, 512));
    mRows = std::clamp(rows, 1, std::max(1, height));
    if (width < 1 || height < 1) return;
    for (QImage& band : mBands) band = QImage(width, mRows + 2 * kMargin, QImage::Format_RGB32);
    if (mBands[0].isNull() || mBands[1].isNull()) mBands = {};
}

void SheetBands::write(Page* pages, int count) {
    count = std::clamp(count, 0, 2);
    using Step = SheetPng::Stream::Step;
    // What each picture is tried as: grey where its drawing uses no colour, else a palette
    // (which finds out whether the picture is grey after all).
    std::array<SheetPng::Kind, 2> kinds{};
    std::array<bool, 2> pending{};
    for (int i = 0; i < count; ++i) {
        Page& p = pages[i];
        const bool grey = (!p.base || p.base->onlyGrey()) && (!p.over || p.over->onlyGrey());
        kinds[size_t(i)] = grey ? SheetPng::Kind::Grey : SheetPng::Kind::Palette;
        pending[size_t(i)] = true;
        p.written = false;
        p.error.clear();
        if (!ready()) {
            p.error = QStringLiteral("not enough memory for a picture of %1 × %2 pixels")
                          .arg(mWidth)
                          .arg(mHeight);
            pending[size_t(i)] = false;
        }
    }
    while (pending[0] || pending[1]) {
        std::array<bool, 2> active{};
        for (int i = 0; i < count; ++i) {
            if (!pending[size_t(i)]) continue;
            pending[size_t(i)] = false;
            Page& p = pages[i];
            QIODevice* out = p.open(&p.error);
            const int dpmX = mDotsPerMetre > 0 ? mDotsPerMetre : mBands[0].dotsPerMeterX();
            const int dpmY = mDotsPerMetre > 0 ? mDotsPerMetre : mBands[0].dotsPerMeterY();
            if (out && mStreams[size_t(i)].begin(out, mWidth, mHeight, dpmX, dpmY, kinds[size_t(i)],
                                                 &p.error))
                active[size_t(i)] = true;
        }
        for (int top = 0; top < mHeight && (active[0] || active[1]); top += mRows) {
            const int rows = std::min(mRows, mHeight - top);
            // The drawn rows: the band and margins inside the picture, never past its edges.
            const int above = std::min(kMargin, top);
            const int drawn = above + rows + std::min(kMargin, mHeight - top - rows);
            bool firstDrawn = false;
            for (int i = 0; i < count; ++i) {
                if (!active[size_t(i)]) continue;
                const Page& p = pages[i];
                QImage& band = mBands[size_t(i)];
                const bool copy = i == 1 && firstDrawn && p.base == pages[0].base && !pages[0].over;
                if (copy)
                    std::memcpy(band.bits(), mBands[0].constBits(), size_t(band.sizeInBytes()));
                else
                    band.fill(Qt::white);
                // A painter per layer, as when each was drawn on the whole picture.
                for (const DrawingSurface::Recording* layer : {copy ? nullptr : p.base, p.over}) {
                    if (!layer) continue;
                    // The device ends where the drawn rows end, as the picture's edges would.
                    QImage rowsDrawn(band.bits(), mWidth, drawn, band.bytesPerLine(),
                                     QImage::Format_RGB32);
                    QPainter painter(&rowsDrawn);
                    layer->play(painter, top - above, drawn);
                }
                if (i == 0) firstDrawn = true;
                SheetPng::Stream& stream = mStreams[size_t(i)];
                for (int y = 0; y < rows; ++y) {
                    const Step step = stream.addRow(
                        reinterpret_cast<const quint32*>(band.constScanLine(above + y)),
                        &pages[i].error);
                    if (step == Step::Ok) continue;
                    active[size_t(i)] = false;
                    if (step == Step::Restart) pending[size_t(i)] = true;
                    break;
                }
            }
        }
        for (int i = 0; i < count; ++i) {
            if (!active[size_t(i)]) continue;
            const Step step = mStreams[size_t(i)].finish(&pages[i].error);
            if (step == Step::Ok) pages[i].written = true;
            if (step == Step::Restart) pending[size_t(i)] = true;
        }
        for (int i = 0; i < count; ++i)
            if (pending[size_t(i)]) {
                kinds[size_t(i)] = mStreams[size_t(i)].kind();
                pages[i].error.clear();
            }
    }
}
