#include "platform/DrawingSurface.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QHash>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPen>
#include <QRawFont>
#include <QSet>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <unordered_map>

namespace {

// A font on a device: what a font measures and how its text is drawn depend on both.
struct FaceOnDevice {
    DrawingSurface::FaceKey face;
    int dpiX, dpiY;
    FaceOnDevice(const DrawingSurface::FaceKey& f, const QPaintDevice* device)
        : face(f), dpiX(device->logicalDpiX()), dpiY(device->logicalDpiY()) {}
    bool operator==(const FaceOnDevice&) const = default;
    friend size_t qHash(const FaceOnDevice& k, size_t seed = 0) {
        return qHashMulti(seed, k.face, k.dpiX, k.dpiY);
    }
};

// A glyph's coverage at one fraction of a pixel, as runs of equal coverage.
struct GlyphMask {
    struct Span {
        qint16 y, x;  // from the mask's first pixel
        quint16 length;
        quint8 coverage;
    };
    int left = 0, top = 0;      // the first pixel, from the whole pixel of the glyph's origin
    int width = 0, height = 0;  // the box, a pixel wider each side than the outline's
    std::vector<Span> spans;
    std::vector<std::pair<qint16, qint16>> rows;  // each row's ink, [first, last)
    // Whether this mask's ink at (x, y) and another's at (ox, oy) share a row's stretch:
    // neighbouring and slanted glyphs' boxes meet where their ink does not.
    bool meets(int x, int y, const GlyphMask& o, int ox, int oy) const {
        if (x >= ox + o.width || ox >= x + width || y >= oy + o.height || oy >= y + height)
            return false;
        for (int r = std::max(y, oy); r < std::min(y + height, oy + o.height); ++r) {
            const auto [a0, a1] = rows[size_t(r - y)];
            const auto [b0, b1] = o.rows[size_t(r - oy)];
            if (a0 < a1 && b0 < b1 && x + a0 < ox + b1 && ox + b0 < x + a1) return true;
        }
        return false;
    }
};
// Glyph coverage kept for every painting thread. Each thread loads and fills outlines of its
// own: a path is not safe to fill from two threads, and a glyph loaded at another moment may
// come out a shade different. Threads whose outlines of a glyph agree point for point fill it
// to the same pixels, so they share one kept coverage per fraction of a pixel.
class SharedMasks {
public:
    using Mask = std::shared_ptr<const GlyphMask>;
    // The coverage of one outline, by fraction: x + 64 y, in 64ths of a pixel.
    struct Outline {
        Qt::FillRule rule;
        std::vector<QPainterPath::Element> elements;
        std::unordered_map<int, Mask> masks;
    };

    static SharedMasks& instance() {
        static SharedMasks shared;
        return shared;
    }

    // The kept coverage of this outline of the glyph `key` names.
    template <typename Key>
    std::shared_ptr<Outline> outlineOf(const Key& key, const QPainterPath& path) {
        const size_t hash = qHash(key, 0);
        std::lock_guard guard(mLock);
        std::vector<std::shared_ptr<Outline>>& alike = mOutlines[hash];
        for (const std::shared_ptr<Outline>& o : alike)
            if (same(*o, path)) return o;
        // Threads keep what they hold; the rest starts afresh.
        if (mCount >= kMostOutlines) forgetAll();
        auto made = std::make_shared<Outline>();
        made->rule = path.fillRule();
        made->elements.reserve(size_t(path.elementCount()));
        for (int i = 0; i < path.elementCount(); ++i) made->elements.push_back(path.elementAt(i));
        mOutlines[hash].push_back(made);
        ++mCount;
        return made;
    }

    void clear() {
        std::lock_guard guard(mLock);
        forgetAll();
    }

    Mask find(const Outline& outline, int fraction) {
        std::lock_guard guard(mLock);
        const auto found = outline.masks.find(fraction);
        return found != outline.masks.end() ? found->second : nullptr;
    }

    // Keeps a mask made by a thread, or the same one another thread kept first.
    Mask add(Outline& outline, int fraction, GlyphMask&& made) {
        auto mask = std::make_shared<const GlyphMask>(std::move(made));
        std::lock_guard guard(mLock);
        const auto [at, added] = outline.masks.emplace(fraction, mask);
        if (!added) return at->second;
        mBytes += qint64(mask->spans.size() * sizeof(GlyphMask::Span) + mask->rows.size() * 4) +
                  qint64(sizeof(GlyphMask)) + 96;
        if (mBytes > kMostBytes) {
            // Masks being laid stay alive with their holders.
            for (auto& [hash, alike] : mOutlines)
                for (const std::shared_ptr<Outline>& o : alike) o->masks.clear();
            outline.masks.clear();
            mBytes = 0;
        }
        return mask;
    }

private:
    static constexpr qint64 kMostBytes = qint64(16) << 20;
    static constexpr size_t kMostOutlines = 8192;

    void forgetAll() {  // with the lock held
        mOutlines.clear();
        mCount = 0;
        mBytes = 0;
    }

    static bool same(const Outline& o, const QPainterPath& path) {
        if (o.rule != path.fillRule() || qsizetype(o.elements.size()) != path.elementCount())
            return false;
        for (size_t i = 0; i < o.elements.size(); ++i) {
            const QPainterPath::Element e = path.elementAt(int(i));
            const QPainterPath::Element& k = o.elements[i];
            if (e.x != k.x || e.y != k.y || e.type != k.type) return false;
        }
        return true;
    }

    std::mutex mLock;
    std::unordered_map<size_t, std::vector<std::shared_ptr<Outline>>> mOutlines;
    size_t mCount = 0;
    qint64 mBytes = 0;
};

// Large text on a picture. Qt fills the outlines of glyphs this large itself, but loads and
// hints each one from the font file again on every call, which took much of a sheet's
// drawing; here each glyph's outline is loaded once per thread, and the outlines of recent
// strings are kept whole. Text small enough for Qt's glyph cache is left to Qt, which draws
// it differently. Pictures drawn whole and drawn in bands both come this way, so they stay
// alike to the pixel.
//
// Filling the outlines was then still most of a picture's cost, and a set of sheets draws the
// same few glyphs at the same places over and over. So each glyph's coverage is kept, as
// Qt's rasteriser computes it for that glyph at each fraction of a pixel it is drawn at, and
// laid onto the picture as Qt lays a filled path's coverage: the same pixels, far cheaper.
class TextOutlines {
public:
    using Mask = GlyphMask;
    struct Glyph {
        QPainterPath outline;  // with the glyph's origin at (0, 0)
        QRectF bounds;
        std::shared_ptr<SharedMasks::Outline> masks;  // its coverage, kept for every thread
    };
    struct Placed {
        std::shared_ptr<Glyph> glyph;
        QPointF at;  // the glyph's origin from the text's, in whole 64ths of a pixel
    };
    struct Outline {
        std::vector<Placed> glyphs;
        // The glyphs as one path, for Qt to fill where their coverage cannot be laid; made the
        // first time it is wanted, which is seldom.
        const QPainterPath& whole() const {
            if (!mWhole) {
                mWhole.emplace();
                mWhole->setFillRule(Qt::WindingFill);
                for (const Placed& p : glyphs) mWhole->addPath(p.glyph->outline.translated(p.at));
            }
            return *mWhole;
        }

    private:
        mutable std::optional<QPainterPath> mWhole;
    };

    // The outline of text with its baseline starting at the origin; null when Qt's own
    // drawing is to be used. Valid until the next call.
    const Outline* find(const QFont& font, const DrawingSurface::FaceKey& fontKey,
                        const QString& text, const QPaintDevice* device) {
        const FaceOnDevice face(fontKey, device);
        const auto large = mLarge.constFind(face);
        if (large != mLarge.constEnd() && !*large) return nullptr;
        const bool known = large != mLarge.constEnd();
        const StringKey key{face, text};
        auto found = mStrings.constFind(key);
        if (found == mStrings.constEnd()) {
            if (mStrings.size() >= kMostStrings) mStrings.clear();
            std::optional<Outline> path = make(face, font, text, device);
            if (!path && !known) return nullptr;  // make() found the face small
            found = mStrings.insert(key, std::move(path));
        }
        return found->has_value() ? &**found : nullptr;
    }

    // The glyph's coverage at a fraction of a pixel (0 to 63 each way); null for glyphs too
    // large to keep.
    SharedMasks::Mask mask(Glyph& glyph, int fx, int fy) {
        const int key = fx + 64 * fy;
        SharedMasks& shared = SharedMasks::instance();
        if (SharedMasks::Mask found = shared.find(*glyph.masks, key)) return found;
        const double ox = fx / 64.0, oy = fy / 64.0;
        Mask m;
        // A pixel to spare each side: smoothing never reaches beyond the outline's own
        // pixels, but the box is of its control points, in floating point.
        m.left = int(std::floor(glyph.bounds.left() + ox)) - 1;
        m.top = int(std::floor(glyph.bounds.top() + oy)) - 1;
        m.width = int(std::ceil(glyph.bounds.right() + ox)) + 1 - m.left;
        m.height = int(std::ceil(glyph.bounds.bottom() + oy)) + 1 - m.top;
        if (glyph.bounds.isEmpty()) {  // a space: no ink
            m.width = m.height = 0;
            return shared.add(*glyph.masks, key, std::move(m));
        }
        if (m.width > kLargestMask || m.height > kLargestMask) return nullptr;
        // Filled on a picture kept for the thread, clear outside the calls: a glyph lying
        // wholly inside a device is filled the same whatever the device's size.
        thread_local QImage scratch;
        if (scratch.width() < m.width || scratch.height() < m.height) {
            scratch =
                QImage(std::max(m.width, scratch.width()), std::max(m.height, scratch.height()),
                       QImage::Format_ARGB32_Premultiplied);
            if (scratch.isNull()) return nullptr;
            scratch.fill(0);
        }
        {
            QPainter painter(&scratch);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.translate(ox - m.left, oy - m.top);
            painter.fillPath(glyph.outline, Qt::black);
        }
        // Opaque black over nothing leaves the coverage as the alpha, and nothing else. Each
        // row's ink is noted too, to tell glyphs whose ink meets from those whose boxes do.
        m.rows.assign(size_t(m.height), {qint16(m.width), qint16(0)});
        for (int y = 0; y < m.height; ++y) {
            quint32* row = reinterpret_cast<quint32*>(scratch.scanLine(y));
            auto& [first, last] = m.rows[size_t(y)];
            for (int x = 0; x < m.width;) {
                const quint32 c = row[x];
                int run = 1;
                while (x + run < m.width && row[x + run] == c) ++run;
                if (c) {
                    m.spans.push_back({qint16(y), qint16(x), quint16(run), quint8(c >> 24)});
                    first = std::min(first, qint16(x));
                    last = qint16(x + run);
                }
                x += run;
            }
            std::fill(row, row + m.width, 0u);
        }
        m.spans.shrink_to_fit();
        return shared.add(*glyph.masks, key, std::move(m));
    }

private:
    static constexpr qsizetype kMostStrings = 256, kMostGlyphs = 4096;
    static constexpr int kLargestMask = 640;
    // Qt draws glyphs up to 64 pixels (64 included) from its cache of small pictures of them;
    // a pixel more is left to Qt too, so a rounded size never lands on the wrong side.
    static constexpr qreal kCachedGlyphSize = 64;

    struct StringKey {
        FaceOnDevice face;
        QString text;
        bool operator==(const StringKey&) const = default;
    };
    friend size_t qHash(const StringKey& k, size_t seed) {
        return qHashMulti(seed, k.face, k.text);
    }
    struct GlyphKey {
        FaceOnDevice face;
        QString family;  // of the font the glyph comes from, which may stand in for the face
        quint32 glyph;
        bool operator==(const GlyphKey&) const = default;
    };
    friend size_t qHash(const GlyphKey& k, size_t seed) {
        return qHashMulti(seed, k.face, k.family, k.glyph);
    }

    std::optional<Outline> make(const FaceOnDevice& face, const QFont& font, const QString& text,
                                const QPaintDevice* device);
    // Whether the face's text at the raw font's size is filled from outlines, noted for the face.
    bool drawnFromOutlines(const FaceOnDevice& face, const QRawFont& raw) {
        const bool large = raw.pixelSize() >= kCachedGlyphSize + 1;
        mLarge.insert(face, large);
        return large;
    }
    // Adds the glyph, its outline loaded once, to the text at `place`.
    void addGlyph(Outline& made, const FaceOnDevice& face, const QRawFont& raw,
                  const QString& family, quint32 index, QPointF place) {
        const GlyphKey key{face, family, index};
        auto kept = mGlyphs.constFind(key);
        if (kept == mGlyphs.constEnd()) {
            if (mGlyphs.size() >= kMostGlyphs) mGlyphs.clear();
            auto glyph = std::make_shared<Glyph>();
            glyph->outline = raw.pathForGlyph(index);
            glyph->bounds = glyph->outline.controlPointRect();
            glyph->masks = SharedMasks::instance().outlineOf(key, glyph->outline);
            kept = mGlyphs.insert(key, std::move(glyph));
        }
        made.glyphs.push_back({*kept, place});
    }

    QHash<FaceOnDevice, bool> mLarge;  // whether the face's text is drawn from outlines
    QHash<StringKey, std::optional<Outline>> mStrings;
    QHash<GlyphKey, std::shared_ptr<Glyph>> mGlyphs;
};

thread_local TextOutlines tTextOutlines;

// Measures kept per font and resolution for the thread's surfaces. Laying out a sheet tries
// each text size up to the one that fits, and every new size made Qt set up a font face (and
// ask fontconfig) just to measure: more than the rest of a sheet's drawing.
class MeasureCache {
public:
    std::shared_ptr<TextMeasures> of(const DrawingSurface::FaceKey& fontKey,
                                     const QPaintDevice* device) {
        const FaceOnDevice key(fontKey, device);
        if (mMeasures.size() >= kMostKept && !mMeasures.contains(key)) mMeasures.clear();
        std::shared_ptr<TextMeasures>& kept = mMeasures[key];
        if (!kept) kept = std::make_shared<TextMeasures>();
        return kept;
    }

private:
    static constexpr qsizetype kMostKept = 1024;
    QHash<FaceOnDevice, std::shared_ptr<TextMeasures>> mMeasures;
};

thread_local MeasureCache tMeasureCache;

// Numbers and signs measured and drawn without shaping. Shaping a short string costs Qt far
// more than drawing it, and a sheet, its preview and its pictures are mostly numbers, all
// different. Characters join a face's table only after Qt's own layout of them beside every
// character already in it showed the same glyph and advance each time: then neither kerning,
// ligatures nor a stand-in font plays a part, and summing the advances is what Qt's layout
// does. Anything else, or a face that refuses, goes to Qt's own text drawing.
class PlainText {
public:
    struct Glyph {
        quint32 index;
        double advance;  // in whole 64ths of a pixel, as Qt keeps them
    };

    // The glyphs of `text` in the face's table; false when the text is not plain for it.
    bool glyphs(const QFont& font, const DrawingSurface::FaceKey& fontKey, const QString& text,
                const QPaintDevice* device, std::vector<Glyph>* out, QRawFont* raw = nullptr) {
        if (text.isEmpty() || text.size() > 64 || font.underline() || font.overline() ||
            font.strikeOut() || font.letterSpacing() != 0 || font.wordSpacing() != 0)
            return false;
        const FaceOnDevice key(fontKey, device);
        if (mFaces.size() >= kMostFaces && !mFaces.contains(key)) mFaces.clear();
        Face& face = mFaces[key];
        out->clear();
        for (QChar c : text) {
            const char16_t u = c.unicode();
            if (!candidate(u)) return false;
            auto found = face.glyphs.constFind(u);
            if (found == face.glyphs.constEnd()) {
                if (face.refused.contains(u) || !learn(face, font, device, u)) return false;
                found = face.glyphs.constFind(u);
            }
            out->push_back(*found);
        }
        if (raw) *raw = face.raw;
        return true;
    }

private:
    static constexpr qsizetype kMostFaces = 256;
    struct Face {
        QHash<char16_t, Glyph> glyphs;
        QSet<char16_t> refused;
        QRawFont raw;
    };

    // What numbers, signs and the words beside them are made of: printable ASCII and the few
    // signs and spaces number texts use, all left to right.
    static bool candidate(char16_t u) {
        return (u >= 0x20 && u < 0x7f) || u == 0xa0 || u == 0xd7 || u == 0xf7 || u == 0x2009 ||
               u == 0x202f || u == 0x2212 || u == 0x2013;
    }

    // Lays out the character between each known one (and beside itself) and keeps it when
    // every glyph came out as alone.
    bool learn(Face& face, const QFont& font, const QPaintDevice* device, char16_t u) {
        QString probe(1, QChar(u));
        for (auto it = face.glyphs.constBegin(); it != face.glyphs.constEnd(); ++it)
            probe.append(QChar(it.key())).append(QChar(u));
        probe.append(QChar(u));
        QTextLayout layout(probe, font, const_cast<QPaintDevice*>(device));
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = line.isValid() ? line.glyphRuns() : QList<QGlyphRun>();
        bool plain = runs.size() == 1;
        std::optional<Glyph> own;
        if (plain) {
            const QGlyphRun& run = runs.first();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> at = run.positions();
            if (face.glyphs.isEmpty()) face.raw = run.rawFont();
            plain = run.rawFont() == face.raw && glyphs.size() == probe.size() &&
                    at.size() == probe.size();
            for (qsizetype i = 0; plain && i < probe.size(); ++i) {
                const double next = i + 1 < at.size() ? at[i + 1].x() : line.horizontalAdvance();
                const Glyph g{glyphs[i], next - at[i].x()};
                if (at[i].y() != at[0].y()) plain = false;
                const char16_t c = probe[i].unicode();
                const Glyph want = c == u ? own.value_or(g) : face.glyphs.value(c);
                if (c == u) own = g;
                if (g.index != want.index || g.advance != want.advance) plain = false;
            }
        }
        if (!plain || !own) {
            face.refused.insert(u);
            if (face.glyphs.isEmpty()) face.raw = QRawFont();
            return false;
        }
        face.glyphs.insert(u, *own);
        return true;
    }

    QHash<FaceOnDevice, Face> mFaces;
};

thread_local PlainText tPlainText;

std::optional<TextOutlines::Outline> TextOutlines::make(const FaceOnDevice& face, const QFont& font,
                                                        const QString& text,
                                                        const QPaintDevice* device) {
    if (font.underline() || font.overline() || font.strikeOut()) {
        mLarge.insert(face, false);
        return std::nullopt;
    }
    Outline made;
    // Numbers and signs come from the face's table, placed one advance after another as Qt's
    // layout places them; laying out each new number took much of the text's drawing.
    thread_local std::vector<PlainText::Glyph> plain;
    QRawFont raw;
    if (tPlainText.glyphs(font, face.face, text, device, &plain, &raw)) {
        if (!drawnFromOutlines(face, raw)) return std::nullopt;
        const QString family = raw.familyName();
        double x = 0;
        for (const PlainText::Glyph& g : plain) {
            addGlyph(made, face, raw, family, g.index, QPointF(x, 0));
            x += g.advance;
        }
        return made;
    }
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) return std::nullopt;
    for (const QGlyphRun& run : line.glyphRuns()) {
        raw = run.rawFont();
        if (!drawnFromOutlines(face, raw)) return std::nullopt;
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> at = run.positions();
        const QString family = raw.familyName();
        for (qsizetype i = 0; i < glyphs.size() && i < at.size(); ++i)
            addGlyph(made, face, raw, family, glyphs[i],
                     QPointF(at[i].x(), at[i].y() - line.ascent()));
    }
    return made;
}

// Text drawn as Qt draws it: through the face's table where the text is plain, else by Qt.
void drawText(QPainter& painter, const QFont& font, const DrawingSurface::FaceKey& fontKey,
              const QPointF& at, const QString& text) {
    thread_local std::vector<PlainText::Glyph> glyphs;
    QRawFont raw;
    if (painter.layoutDirection() != Qt::RightToLeft &&
        tPlainText.glyphs(font, fontKey, text, painter.device(), &glyphs, &raw)) {
        // Kept from call to call: the run that shares them ends with this call.
        thread_local QList<quint32> indexes;
        thread_local QList<QPointF> positions;
        indexes.resize(qsizetype(glyphs.size()));
        positions.resize(qsizetype(glyphs.size()));
        double x = 0;
        for (size_t i = 0; i < glyphs.size(); ++i) {
            indexes[qsizetype(i)] = glyphs[i].index;
            positions[qsizetype(i)] = QPointF(x, 0);
            x += glyphs[i].advance;
        }
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        painter.drawGlyphRun(at, run);
        return;
    }
    painter.setFont(font);
    painter.drawText(at, text);
}

// x times a (0 to 255) over 255 in each of x's four bytes, rounded as Qt's drawing does.
inline quint32 byteMul(quint32 x, quint32 a) {
    quint64 t = ((quint64(x) | (quint64(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return quint32(t) | quint32(t >> 24);
}

// The ink at each coverage, alone and over white (what most edge pixels lie on), for the
// colour of the last text drawn.
struct InkBlends {
    std::optional<quint32> ink;
    std::array<quint32, 256> part, onWhite;
    // `n` pixels from `at` under the ink at one coverage.
    Q_ALWAYS_INLINE void lay(quint32* at, int n, quint32 coverage) const {
        if (coverage == 255) {
            std::fill(at, at + n, *ink);
            return;
        }
        for (quint32* const end = at + n; at < end; ++at)
            *at = *at == 0xffffffffu ? onWhite[coverage]
                                     : part[coverage] + byteMul(*at, 255u - coverage);
    }
};

// Lays the glyphs' kept coverage onto the picture as Qt's filling of the outline would;
// false, having drawn nothing, where that would not come out the same (an unusual painter,
// or glyphs whose pixels meet: Qt sums those before it blends).
bool drawMasks(QPainter& painter, const TextOutlines::Outline& outline, QPointF origin,
               const QColor& color) {
    QPaintDevice* device = painter.device();
    if (color.alpha() != 255 || !device || device->devType() != QInternal::Image ||
        painter.hasClipping() || painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        !painter.testRenderHint(QPainter::Antialiasing) ||
        painter.deviceTransform().type() > QTransform::TxTranslate)
        return false;
    QImage& image = *static_cast<QImage*>(device);
    if (image.format() != QImage::Format_RGB32 &&
        image.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    const QTransform shift = painter.deviceTransform();
    const double x0 = (shift.dx() + origin.x()) * 64, y0 = (shift.dy() + origin.y()) * 64;
    if (x0 != std::floor(x0) || y0 != std::floor(y0) || std::abs(x0) > 1e9 || std::abs(y0) > 1e9)
        return false;
    struct Laid {
        SharedMasks::Mask mask;
        int x, y;  // of the mask's first pixel on the picture
    };
    thread_local std::vector<Laid> laid;
    laid.clear();
    for (const TextOutlines::Placed& p : outline.glyphs) {
        const double gx = x0 + p.at.x() * 64, gy = y0 + p.at.y() * 64;
        if (gx != std::floor(gx) || gy != std::floor(gy)) return false;
        const qint64 ix = qint64(gx), iy = qint64(gy);
        const qint64 wx = ix >> 6, wy = iy >> 6;  // floor, also below 0
        SharedMasks::Mask m = tTextOutlines.mask(*p.glyph, int(ix - wx * 64), int(iy - wy * 64));
        if (!m) return false;
        const Laid l{m, int(wx) + m->left, int(wy) + m->top};
        for (const Laid& o : laid)
            if (m->meets(l.x, l.y, *o.mask, o.x, o.y)) return false;
        laid.push_back(l);
    }
    const quint32 ink = color.rgba();
    const int width = image.width(), height = image.height();
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    thread_local InkBlends blends;
    if (blends.ink != ink) {
        for (quint32 c = 0; c < 256; ++c) {
            blends.part[c] = byteMul(ink, c);
            blends.onWhite[c] = blends.part[c] + (255u - c) * 0x01010101u;
        }
        blends.ink = ink;
    }
    const InkBlends& b = blends;
    for (const Laid& l : laid) {
        const TextOutlines::Mask& m = *l.mask;
        if (l.x >= 0 && l.y >= 0 && l.x + m.width <= width && l.y + m.height <= height &&
            stride % 4 == 0) {
            // Wholly on the picture, as most glyphs are: no span needs cutting.
            quint32* const first = reinterpret_cast<quint32*>(bits + stride * l.y) + l.x;
            const qsizetype pixels = stride / 4;
            for (const TextOutlines::Mask::Span& s : m.spans)
                b.lay(first + pixels * s.y + s.x, s.length, s.coverage);
            continue;
        }
        for (const TextOutlines::Mask::Span& s : m.spans) {
            const int y = l.y + s.y;
            const int from = std::max(0, l.x + s.x), to = std::min(width, l.x + s.x + s.length);
            if (y < 0 || y >= height || from >= to) continue;  // off the picture
            b.lay(reinterpret_cast<quint32*>(bits + stride * y) + from, to - from, s.coverage);
        }
    }
    return true;
}

// Draws text on a painter whose device is a picture and whose transform at most shifts.
void drawPictureText(QPainter& painter, const QFont& font, const DrawingSurface::FaceKey& fontKey,
                     const QColor& color, const QPointF& at, const QString& text) {
    const TextOutlines::Outline* outline =
        painter.transform().type() <= QTransform::TxTranslate
            ? tTextOutlines.find(font, fontKey, text, painter.device())
            : nullptr;
    if (!outline) {
        painter.setPen(color);
        drawText(painter, font, fontKey, at, text);
        return;
    }
    // Qt places text at whole 64ths of a pixel, cutting off the rest.
    const QPointF origin(std::trunc(at.x() * 64) / 64, std::trunc(at.y() * 64) / 64);
    if (drawMasks(painter, *outline, origin, color)) return;
    const QTransform before = painter.transform();
    painter.translate(origin);
    painter.fillPath(outline->whole(), color);
    painter.setTransform(before);
}

}  // namespace

struct TextMeasures {
    std::optional<double> ascent, descent;
    QHash<QString, double> widths;
    // How far each string's ink reaches above and below its baseline.
    QHash<QString, std::pair<double, double>> reach;
};

void DrawingSurface::takePainter() {
    mFont = mPainter->font();
    mFontName = mFont.family();
    mPainter->setRenderHint(QPainter::Antialiasing, true);
    mPainter->setRenderHint(QPainter::TextAntialiasing, true);
}

DrawingSurface::DrawingSurface(QPainter& painter, int width, int height)
    : mPainter(&painter), mWidth(width), mHeight(height) {
    takePainter();
}

DrawingSurface::DrawingSurface(QImage& image)
    : mOnPicture(true),
      mOwnPainter(std::in_place, &image),
      mPainter(&*mOwnPainter),
      mWidth(image.width()),
      mHeight(image.height()) {
    takePainter();
}

DrawingSurface::DrawingSurface(Recording& recording, int width, int height)
    // Text is measured by the device's resolution alone, so a one-pixel picture of the same
    // resolution measures as the real one.
    : mMetricsImage(std::in_place, 1, 1, QImage::Format_RGB32),
      mRecording(&recording),
      mWidth(width),
      mHeight(height) {
    mOwnPainter.emplace(&*mMetricsImage);
    mPainter = &*mOwnPainter;
    takePainter();
}

DrawingSurface::DrawingSurface(Recording& recording, int width, int height, int dpi)
    : DrawingSurface(recording, width, height) {
    if (dpi <= 0) return;
    mOwnPainter.reset();
    setDotsPerInch(*mMetricsImage, dpi);
    mOwnPainter.emplace(&*mMetricsImage);
    mPainter = &*mOwnPainter;
    takePainter();
}

void DrawingSurface::forgetKeptCoverage() {
    SharedMasks::instance().clear();
}

void DrawingSurface::setDotsPerInch(QImage& image, int dpi) {
    const int dpm = qRound(dpi / 0.0254);  // 0.0254 metres to the inch
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
}

void DrawingSurface::Recording::visit(Visitor& visitor) const {
    for (const Op& op : mOps) {
        if (const Text* o = std::get_if<Text>(&op.what)) {
            visitor.text(o->font, o->face, o->color, o->at, o->text);
            continue;
        }
        std::visit(
            [&](const auto& o) {
                using T = std::decay_t<decltype(o)>;
                if constexpr (std::is_same_v<T, Line>)
                    visitor.line(o.pen, o.from, o.to);
                else if constexpr (std::is_same_v<T, Fill>)
                    visitor.fill(o.rect, o.color);
                else if constexpr (std::is_same_v<T, Frame>)
                    visitor.frame(o.rect, o.color);
                else
                    visitor.picture(o.image, o.dest, o.source);
            },
            std::get<Shape>(op.what));
    }
}

bool DrawingSurface::Recording::onlyGrey() const {
    const auto grey = [](const QColor& c) {
        const QRgb rgb = c.rgba();
        return qRed(rgb) == qGreen(rgb) && qGreen(rgb) == qBlue(rgb);
    };
    const auto shapeGrey = [&](const Shape& shape) {
        return std::visit(
            [&](const auto& o) {
                using T = std::decay_t<decltype(o)>;
                if constexpr (std::is_same_v<T, Line>)
                    return grey(o.pen.color());
                else if constexpr (std::is_same_v<T, Picture>)
                    return o.image.allGray();
                else
                    return grey(o.color);
            },
            shape);
    };
    for (const Op& op : mOps) {
        const Text* text = std::get_if<Text>(&op.what);
        if (text ? !grey(text->color) : !shapeGrey(std::get<Shape>(op.what))) return false;
    }
    return true;
}

void DrawingSurface::Recording::paint(QPainter& painter, const Shape& shape) {
    std::visit(
        [&](const auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, Line>) {
                painter.setPen(o.pen);
                painter.drawLine(o.from, o.to);
            } else if constexpr (std::is_same_v<T, Fill>) {
                painter.fillRect(o.rect, o.color);
            } else if constexpr (std::is_same_v<T, Frame>) {
                // A one-pen outline on whole pixels, however the rest is smoothed.
                const bool aa = painter.testRenderHint(QPainter::Antialiasing);
                painter.setRenderHint(QPainter::Antialiasing, false);
                painter.setPen(QPen(o.color, 0));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(o.rect);
                painter.setRenderHint(QPainter::Antialiasing, aa);
            } else {
                painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
                painter.drawImage(o.dest, o.image, o.source);
            }
        },
        shape);
}

void DrawingSurface::Recording::play(QPainter& painter, int top, int rows) const {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.translate(0, -top);
    const double first = top, last = double(top) + rows;
    for (const Op& op : mOps) {
        if (op.bottom < first || op.top > last) continue;
        if (const Text* o = std::get_if<Text>(&op.what))
            drawPictureText(painter, o->font, o->face, o->color, o->at, o->text);
        else
            paint(painter, std::get<Shape>(op.what));
    }
}

std::vector<std::pair<int, int>> DrawingSurface::Recording::rowsReached(int height) const {
    std::vector<std::pair<int, int>> reached;
    if (height <= 0) return reached;
    reached.reserve(mOps.size());
    for (const Op& op : mOps) {
        // A row more either side than the op's own generous reach; reaches that are not
        // numbers (nothing bounds them) take every row.
        const double top = std::isnan(op.top) ? -1.0 : std::floor(op.top) - 1;
        const double bottom = std::isnan(op.bottom) ? double(height) : std::ceil(op.bottom) + 2;
        const int first = int(std::clamp(top, 0.0, double(height)));
        const int last = int(std::clamp(bottom, 0.0, double(height)));
        if (first < last) reached.push_back({first, last});
    }
    std::sort(reached.begin(), reached.end());
    return reached;
}

QString DrawingSurface::resolveFamily(const QString& name) {
    if (name.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0)
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    if (name.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0)
        return QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont).family();
    return name;
}

void DrawingSurface::setTextFont(const QString& name) {
    if (name == mFontName) return;
    mFontName = name;
    mFont.setFamily(resolveFamily(name));
    mFaceKey.style.clear();
    applyFont();
}

void DrawingSurface::setBold(bool on) {
    if (mFont.bold() == on) return;
    mFont.setBold(on);
    mFaceKey.style.clear();
    applyFont();
}

void DrawingSurface::setItalic(bool on) {
    if (mFont.italic() == on) return;
    mFont.setItalic(on);
    mFaceKey.style.clear();
    applyFont();
}

void DrawingSurface::setTextSize(double size) {
    if (size == mTextSize && mFontApplied) return;
    mTextSize = size;
    applyFont();
}

void DrawingSurface::applyFont() {
    // Sizes are in surface units whatever the device reports as its resolution.
    double units = mTextSize > 0
                       ? mTextSize
                       : QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF();
    if (units <= 0) units = 12;
    const QPaintDevice* dev = mPainter->device();
    const double dpi = dev && dev->logicalDpiY() > 0 ? dev->logicalDpiY() : 72.0;
    mFont.setPointSizeF(units * 72.0 / dpi);
    mPainter->setFont(mFont);
    mFontApplied = true;
    mMetrics.reset();
    mMeasures.reset();
}

const DrawingSurface::FaceKey& DrawingSurface::faceKey() {
    // A font's key names its size too, to six digits only: written once per style for size 1,
    // the size is carried beside it in full. Sizes change far more often than styles.
    if (mFaceKey.style.isEmpty()) {
        QFont style = mFont;
        style.setPointSizeF(1);
        mFaceKey.style = style.key();
    }
    mFaceKey.size = mFont.pointSizeF();
    return mFaceKey;
}

TextMeasures& DrawingSurface::measures() {
    if (!mMeasures) mMeasures = tMeasureCache.of(faceKey(), mPainter->device());
    return *mMeasures;
}

TextMeasures& DrawingSurface::lineMeasures() {
    TextMeasures& m = measures();
    if (!m.ascent) {
        m.ascent = metrics().ascent();
        m.descent = metrics().descent();
    }
    return m;
}

const QFontMetricsF& DrawingSurface::metrics() {
    if (!mMetrics) {
        if (mPainter->font() != mFont) mPainter->setFont(mFont);
        mMetrics.emplace(mFont, mPainter->device());
    }
    return *mMetrics;
}

double DrawingSurface::textAscent() {
    return *lineMeasures().ascent;
}

double DrawingSurface::textHeight() {
    const TextMeasures& m = lineMeasures();
    return *m.ascent + *m.descent;
}

double DrawingSurface::stringWidth(const QString& text) {
    TextMeasures& m = measures();
    const auto found = m.widths.constFind(text);
    if (found != m.widths.constEnd()) return *found;
    if (m.widths.size() >= 4096) m.widths.clear();
    thread_local std::vector<PlainText::Glyph> glyphs;
    double w = 0;
    if (tPlainText.glyphs(mFont, faceKey(), text, mPainter->device(), &glyphs)) {
        for (const PlainText::Glyph& g : glyphs) w += g.advance;
    } else {
        w = metrics().horizontalAdvance(text);
    }
    m.widths.insert(text, w);
    return w;
}

void DrawingSurface::setForeColor(const QColor& c) {
    mColor = c;
}

void DrawingSurface::setPenSize(double size) {
    mPenSize = size;
}

void DrawingSurface::drawString(const QString& text, double x, double baseline) {
    metrics();  // makes sure the painter carries the current font; measures nothing yet
    if (mRecording) {
        // Qt's tight bounding box of a string covers every pixel it draws, accents and slants
        // included; two rows more either side cover smoothing and the placing of outlines.
        TextMeasures& m = measures();
        auto reach = m.reach.constFind(text);
        if (reach == m.reach.constEnd()) {
            if (m.reach.size() >= 4096) m.reach.clear();
            const QRectF box = metrics().tightBoundingRect(text);
            reach = m.reach.insert(text, {-box.top(), box.bottom()});
        }
        mRecording->mOps.push_back(
            {baseline - reach->first - 2, baseline + reach->second + 2,
             Recording::Text{mPainter->font(), faceKey(), mColor, {x, baseline}, text}});
        return;
    }
    if (mOnPicture) {
        drawPictureText(*mPainter, mPainter->font(), faceKey(), mColor, {x, baseline}, text);
        return;
    }
    mPainter->setPen(mColor);
    // Printers are left Qt's own text drawing, which keeps the characters with the glyphs.
    const QPaintDevice* device = mPainter->device();
    if (device && device->devType() == QInternal::Image)
        drawText(*mPainter, mPainter->font(), faceKey(), QPointF(x, baseline), text);
    else
        mPainter->drawText(QPointF(x, baseline), text);
}

void DrawingSurface::add(double top, double bottom, Recording::Shape shape) {
    if (mRecording)
        mRecording->mOps.push_back({top, bottom, std::move(shape)});
    else
        Recording::paint(*mPainter, shape);
}

void DrawingSurface::drawLine(double x1, double y1, double x2, double y2) {
    const double reach = mPenSize + 2;
    add(std::min(y1, y2) - reach, std::max(y1, y2) + reach,
        Recording::Line{QPen(mColor, mPenSize, Qt::SolidLine, Qt::FlatCap), {x1, y1}, {x2, y2}});
}

void DrawingSurface::fillRect(double x, double y, double w, double h) {
    add(y - 2, y + h + 2, Recording::Fill{QRectF(x, y, w, h), mColor});
}

void DrawingSurface::drawRect(double x, double y, double w, double h) {
    if (w <= 0 || h <= 0) return;
    add(y - 2, y + h + 2, Recording::Frame{QRectF(x, y, w - 1, h - 1), mColor});
}

void DrawingSurface::drawPicture(const QImage& image, const QRectF& dest, const QRectF& source) {
    add(dest.top() - 2, dest.bottom() + 2, Recording::Picture{image, dest, source});
}
