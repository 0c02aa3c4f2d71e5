#include "sheet/SheetBands.h"

#include <QPainter>
#include <algorithm>

namespace {
constexpr qint64 kBandBytes = qint64(2) << 20;
// Rows drawn beyond a band's inner edges and thrown away: the rasteriser rounds the coverage
// of a stroke cut by the device's edge a little differently from one running through.
constexpr int kMargin = 4;
}  // namespace

SheetBands::SheetBands(int width, int height, int rows)
    : mWidth(width), mHeight(height), mMostRows(0) {
    if (rows <= 0) {
        rows = int(std::clamp<qint64>(kBandBytes / (4 * qint64(std::max(1, width))), 16, 512));
        mMostRows = std::min(2 * rows, std::max(1, height));
    }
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
    // The rows each picture's drawing may reach; the rest of it is white. And for each row,
    // how many operations a band starting there would play that the band before it played
    // too (those reaching into both bands' margins): where a band is best cut.
    std::array<std::vector<bool>, 2> ink;
    std::vector<bool> anyInk(size_t(std::max(0, mHeight)), false);
    std::vector<int> shared(anyInk.size() + 1, 0);
    for (int i = 0; i < count; ++i) {
        ink[size_t(i)].assign(anyInk.size(), false);
        for (const DrawingSurface::Recording* layer : {pages[i].base, pages[i].over}) {
            if (!layer) continue;
            for (const auto& [first, last] : layer->rowsReached(mHeight)) {
                for (int y = first; y < last; ++y)
                    ink[size_t(i)][size_t(y)] = anyInk[size_t(y)] = true;
                ++shared[size_t(std::max(0, first - kMargin))];
                --shared[size_t(std::min(mHeight, last + kMargin))];
            }
        }
    }
    for (size_t y = 1; y < shared.size(); ++y) shared[y] += shared[y - 1];
    // Large text cut by a band's edge comes out a shade different from text drawn whole, some
    // rows in from the edge: a band grows, within bounds, to hold the longest run of drawing.
    int longest = 0;
    for (int y = 0, run = 0; y < mHeight; ++y)
        longest = std::max(longest, run = anyInk[size_t(y)] ? run + 1 : 0);
    if (ready() && std::min(longest, mMostRows) > mRows) {
        const int rows = std::min(longest, mMostRows);
        std::array<QImage, 2> grown;
        for (QImage& band : grown) band = QImage(mWidth, rows + 2 * kMargin, QImage::Format_RGB32);
        if (!grown[0].isNull() && !grown[1].isNull()) {
            mBands = std::move(grown);
            mRows = rows;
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
        // A step that is not Ok ends the picture's try: failed, or to start over.
        const auto stepped = [&](int i, Step step) {
            if (step == Step::Ok) return true;
            active[size_t(i)] = false;
            if (step == Step::Restart) pending[size_t(i)] = true;
            return false;
        };
        for (int top = 0; top < mHeight && (active[0] || active[1]);) {
            if (!anyInk[size_t(top)]) {
                // Rows no drawing reaches are white in every picture: nothing to draw.
                int rows = 1;
                while (top + rows < mHeight && !anyInk[size_t(top + rows)]) ++rows;
                for (int i = 0; i < count; ++i)
                    if (active[size_t(i)])
                        stepped(i, mStreams[size_t(i)].addWhiteRows(rows, &pages[i].error));
                top += rows;
                continue;
            }
            // A band starts where the drawing does and ends before white rows; one that would
            // be too long is cut where the fewest operations are drawn twice.
            int rows = 1;
            while (rows < mRows && top + rows < mHeight && anyInk[size_t(top + rows)]) ++rows;
            if (rows == mRows && top + rows < mHeight && anyInk[size_t(top + rows)])
                for (int r = rows - 1; r >= (mRows + 1) / 2; --r)
                    if (shared[size_t(top + r)] < shared[size_t(top + rows)]) rows = r;
            // The drawn rows: the band and margins inside the picture, never past its edges.
            const int above = std::min(kMargin, top);
            const int drawn = above + rows + std::min(kMargin, mHeight - top - rows);
            bool firstDrawn = false;
            for (int i = 0; i < count; ++i) {
                if (!active[size_t(i)]) continue;
                const Page& p = pages[i];
                const std::vector<bool>& inked = ink[size_t(i)];
                const bool any = std::find(inked.begin() + top, inked.begin() + top + rows, true) !=
                                 inked.begin() + top + rows;
                // The second picture, when its base is the first's alone, is drawn over the
                // first's band: the first has taken its rows already.
                const bool over =
                    i == 1 && any && firstDrawn && p.base == pages[0].base && !pages[0].over;
                QImage& band = mBands[over ? 0 : size_t(i)];
                if (any) {
                    // The device ends where the drawn rows end, as the picture's edges would.
                    QImage rowsDrawn(band.bits(), mWidth, drawn, band.bytesPerLine(),
                                     QImage::Format_RGB32);
                    if (!over) rowsDrawn.fill(Qt::white);
                    // A painter per layer, as when each was drawn on the whole picture.
                    for (const DrawingSurface::Recording* layer :
                         {over ? nullptr : p.base, p.over}) {
                        if (!layer) continue;
                        QPainter painter(&rowsDrawn);
                        layer->play(painter, top - above, drawn);
                    }
                    if (i == 0) firstDrawn = true;
                }
                SheetPng::Stream& stream = mStreams[size_t(i)];
                for (int y = 0; y < rows;) {
                    int same = 1;
                    while (y + same < rows &&
                           inked[size_t(top + y + same)] == inked[size_t(top + y)])
                        ++same;
                    if (!inked[size_t(top + y)]) {
                        if (!stepped(i, stream.addWhiteRows(same, &pages[i].error))) break;
                        y += same;
                        continue;
                    }
                    for (; same > 0; --same, ++y)
                        if (!stepped(i, stream.addRow(reinterpret_cast<const quint32*>(
                                                          band.constScanLine(above + y)),
                                                      &pages[i].error)))
                            break;
                    if (!active[size_t(i)]) break;
                }
            }
            top += rows;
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
