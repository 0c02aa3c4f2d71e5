#include "sheet/SheetPng.h"

#include "sheet/RowDeflate.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#define ZLIB_CONST
#include <zlib.h>

namespace SheetPng {

namespace {

constexpr uchar kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Compressed data goes out in chunks of this size, so the memory of a file stays fixed.
constexpr size_t kIdatSize = size_t(1) << 18;
constexpr int kMaxPalette = 256;

void put32(uchar* at, quint32 v) {
    at[0] = uchar(v >> 24);
    at[1] = uchar(v >> 16);
    at[2] = uchar(v >> 8);
    at[3] = uchar(v);
}

void append32(QByteArray& out, quint32 v) {
    uchar b[4];
    put32(b, v);
    out.append(reinterpret_cast<const char*>(b), 4);
}

void appendChunk(QByteArray& out, const char* type, const uchar* data, quint32 size) {
    append32(out, size);
    const qsizetype start = out.size();
    out.append(type, 4);
    if (size > 0) out.append(reinterpret_cast<const char*>(data), size);
    append32(out, quint32(crc32(0, reinterpret_cast<const Bytef*>(out.constData() + start),
                                uInt(size + 4))));
}

// The grey row of an RGB32 row; false when a pixel is not grey. With `adler`, also the check
// value of the stored row (the filter byte before dst, then dst) on its own, worked out from
// the grey bytes while they are at hand instead of in a pass of their own. Written so that
// the compiler can vectorise the rest: the check rides along with the copy.
template <bool kSum>
bool greyRowOf(const quint32* src, uchar* dst, int width, quint32* adler) {
    constexpr quint64 kBase = 65521;
    quint64 s1 = 1 + quint64(dst[-1]), s2 = s1;
    int x = 0;
    quint32 mixed = 0;
#if defined(__SSE2__)
    // Sixteen pixels a step: their low bytes packed down, and each pixel's bytes compared with
    // the bytes one place up, which are equal in a grey pixel. The sums are those of
    // RowDeflate::adler32, over at most 5552 bytes at a time so that no lane overflows.
    const __m128i low = _mm_set1_epi32(0xff), zero = _mm_setzero_si128();
    const __m128i weightsLow = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i weightsHigh = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    const auto total = [](__m128i v) {
        v = _mm_add_epi32(v, _mm_srli_si128(v, 8));
        v = _mm_add_epi32(v, _mm_srli_si128(v, 4));
        return quint64(quint32(_mm_cvtsi128_si32(v)));
    };
    __m128i mixedV = zero;
    while (x + 16 <= width) {
        const int stop = x + std::min((width - x) & ~15, 5536);
        const int first = x;
        __m128i sum = zero, before = zero, weighted = zero;
        for (; x < stop; x += 16) {
            const auto* at = reinterpret_cast<const __m128i*>(src + x);
            const __m128i a = _mm_loadu_si128(at), b = _mm_loadu_si128(at + 1),
                          c = _mm_loadu_si128(at + 2), d = _mm_loadu_si128(at + 3);
            const __m128i ab = _mm_or_si128(_mm_xor_si128(a, _mm_srli_epi32(a, 8)),
                                            _mm_xor_si128(b, _mm_srli_epi32(b, 8)));
            const __m128i cd = _mm_or_si128(_mm_xor_si128(c, _mm_srli_epi32(c, 8)),
                                            _mm_xor_si128(d, _mm_srli_epi32(d, 8)));
            mixedV = _mm_or_si128(mixedV, _mm_or_si128(ab, cd));
            const __m128i lowAB = _mm_packs_epi32(_mm_and_si128(a, low), _mm_and_si128(b, low));
            const __m128i lowCD = _mm_packs_epi32(_mm_and_si128(c, low), _mm_and_si128(d, low));
            const __m128i grey = _mm_packus_epi16(lowAB, lowCD);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), grey);
            if constexpr (kSum) {
                before = _mm_add_epi32(before, sum);
                sum = _mm_add_epi32(sum, _mm_sad_epu8(grey, zero));
                weighted = _mm_add_epi32(
                    weighted,
                    _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(grey, zero), weightsLow),
                                  _mm_madd_epi16(_mm_unpackhi_epi8(grey, zero), weightsHigh)));
            }
        }
        if constexpr (kSum) {
            s2 = (s2 + quint64(x - first) * s1 + 16 * total(before) + total(weighted)) % kBase;
            s1 = (s1 + total(sum)) % kBase;
        }
    }
    mixedV = _mm_or_si128(mixedV, _mm_srli_si128(mixedV, 8));
    mixedV = _mm_or_si128(mixedV, _mm_srli_si128(mixedV, 4));
    mixed = quint32(_mm_cvtsi128_si32(mixedV));
    for (int tail = x; kSum && tail < width; ++tail) s2 += s1 += uchar(src[tail]);
#else
    if constexpr (kSum) {
        for (int k = 0; k < width; ++k) dst[k] = uchar(src[k]);
        const quint32 all = RowDeflate::adler32(1, dst - 1, size_t(width) + 1);
        s1 = all & 0xffff;
        s2 = all >> 16;
    }
#endif
    for (; x < width; ++x) {
        const quint32 p = src[x];
        dst[x] = uchar(p);
        mixed |= p ^ (p >> 8);  // red, green and blue equal: each byte equals the one below
    }
    if constexpr (kSum) *adler = quint32(s2 % kBase) << 16 | quint32(s1 % kBase);
    return (mixed & 0xffffu) == 0;
}

bool greyRow(const quint32* src, uchar* dst, int width) {
    return greyRowOf<false>(src, dst, width, nullptr);
}

// Stored with the PNG filter Sub: each byte less the same channel of the pixel before, so
// that a run of any one colour becomes a run of zeros for the compressor.
void rgbRow(const quint32* src, uchar* dst, int width) {
    quint32 before = 0;
    for (int x = 0; x < width; ++x) {
        const quint32 p = src[x];
        dst[3 * x] = uchar((p >> 16) - (before >> 16));
        dst[3 * x + 1] = uchar((p >> 8) - (before >> 8));
        dst[3 * x + 2] = uchar(p - before);
        before = p;
    }
}

// The colours of a picture while they fit in a palette: open addressing over twice the
// palette's size, with the last colour remembered because sheets are mostly long runs.
class ColourTable {
public:
    void clear() {
        mKeys.fill(0);
        mColours.clear();
        mLast = 0;
        mLastIndex = 0;
    }
    // Index of the colour, added when new; -1 once more than a palette's worth are seen.
    int indexOf(quint32 rgb) {
        const quint32 key = rgb | 0xff000000u;  // never 0, the empty slot
        if (key == mLast) return mLastIndex;
        size_t slot = (key * 0x9e3779b1u) >> (32 - kBits);
        while (mKeys[slot] != 0 && mKeys[slot] != key) slot = (slot + 1) & (kSlots - 1);
        if (mKeys[slot] == 0) {
            if (int(mColours.size()) == kMaxPalette) return -1;
            mKeys[slot] = key;
            mIndex[slot] = uchar(mColours.size());
            mColours.push_back(key);
        }
        mLast = key;
        mLastIndex = mIndex[slot];
        return mLastIndex;
    }
    const std::vector<quint32>& colours() const { return mColours; }

private:
    static constexpr int kBits = 9;
    static constexpr size_t kSlots = size_t(1) << kBits;
    std::array<quint32, kSlots> mKeys{};
    std::array<uchar, kSlots> mIndex{};
    std::vector<quint32> mColours;
    quint32 mLast = 0;
    int mLastIndex = 0;
};

}  // namespace

struct Stream::State {
    RowDeflate deflater;
    QIODevice* out = nullptr;
    int width = 0, height = 0, dpmX = 0, dpmY = 0;
    int rowsLeft = 0;
    Kind kind = Kind::Grey;
    bool allGrey = true;      // a palette picture whose rows were all grey so far
    bool hold = false;        // output waits for finish()
    bool lastWhite = false;   // the last row added was white, and `row` still holds it
    QByteArray head;          // signature to the palette: known at the start but for a palette
    QByteArray body;          // complete chunks not yet written out
    std::vector<uchar> idat;  // the data chunk being filled
    std::vector<uchar> row;   // filter byte, then the row's samples
    ColourTable colours;

    void makeHead() {
        head.resize(0);
        head.append(reinterpret_cast<const char*>(kSignature), 8);
        uchar header[13];
        put32(header, quint32(width));
        put32(header + 4, quint32(height));
        header[8] = 8;
        header[9] = kind == Kind::Grey ? 0 : kind == Kind::Rgb ? 2 : 3;
        header[10] = header[11] = header[12] = 0;
        appendChunk(head, "IHDR", header, 13);
        if (dpmX > 0 && dpmY > 0) {
            uchar phys[9];
            put32(phys, quint32(dpmX));
            put32(phys + 4, quint32(dpmY));
            phys[8] = 1;  // per metre
            appendChunk(head, "pHYs", phys, 9);
        }
        if (kind == Kind::Palette) {
            std::vector<uchar> plte;
            for (quint32 c : colours.colours()) {
                plte.push_back(uchar(c >> 16));
                plte.push_back(uchar(c >> 8));
                plte.push_back(uchar(c));
            }
            appendChunk(head, "PLTE", plte.data(), quint32(plte.size()));
        }
    }

    // Chunks go out as they are complete, except a palette picture's: its palette comes first
    // in the file and is complete only with the last row.
    bool pass(QString* error) {
        if (!out || hold) return true;
        for (QByteArray* part : {&head, &body}) {
            if (part->isEmpty()) continue;
            if (out->write(*part) != part->size()) {
                *error = out->errorString();
                return false;
            }
            part->resize(0);
        }
        return true;
    }

    // Full data chunks of what the compressor has made so far go to the body.
    bool drain(bool all, QString* error) {
        std::vector<uchar>& made = deflater.out();
        size_t at = 0;
        while (made.size() - at >= kIdatSize || (all && at < made.size())) {
            const size_t size = std::min(kIdatSize, made.size() - at);
            appendChunk(body, "IDAT", made.data() + at, quint32(size));
            at += size;
        }
        if (at == 0) return true;
        made.erase(made.begin(), made.begin() + qsizetype(at));
        deflater.taken(at);
        return pass(error);
    }

    bool addRow(QString* error) {
        lastWhite = false;
        deflater.addRow(row.data());
        return drain(false, error);
    }
    bool addRow(quint32 rowAdler, QString* error) {
        lastWhite = false;
        deflater.addRow(row.data(), rowAdler);
        return drain(false, error);
    }
};

Stream::Stream() : mState(std::make_unique<State>()) {}
Stream::~Stream() = default;

Kind Stream::kind() const {
    return mState->kind;
}

bool Stream::begin(QIODevice* out, int width, int height, int dpmX, int dpmY, Kind kind,
                   QString* error) {
    State& s = *mState;
    if (width < 1 || height < 1 || qint64(width) * 3 + 1 > std::numeric_limits<qint32>::max()) {
        *error = QStringLiteral("the picture could not be created");
        return false;
    }
    s.out = out;
    s.width = width;
    s.height = height;
    s.dpmX = dpmX;
    s.dpmY = dpmY;
    s.rowsLeft = height;
    s.kind = kind;
    s.allGrey = true;
    s.lastWhite = false;
    s.hold = kind == Kind::Palette;
    s.colours.clear();
    s.row.resize(size_t(width) * size_t(kind == Kind::Rgb ? 3 : 1) + 1);
    // Grey and palette rows unfiltered: their runs compress well as they are.
    s.row[0] = kind == Kind::Rgb ? 1 : 0;
    s.deflater.reset(s.row.size());
    s.body.resize(0);
    s.head.resize(0);
    if (kind != Kind::Palette) s.makeHead();
    return s.pass(error);
}

Stream::Step Stream::addRow(const quint32* rgb, QString* error) {
    State& s = *mState;
    if (s.rowsLeft <= 0) return Step::Ok;
    uchar* out = s.row.data() + 1;
    const int w = s.width;
    switch (s.kind) {
        case Kind::Grey: {
            quint32 rowAdler = 1;
            if (!greyRowOf<true>(rgb, out, w, &rowAdler)) {
                s.kind = Kind::Palette;
                return Step::Restart;
            }
            --s.rowsLeft;
            return s.addRow(rowAdler, error) ? Step::Ok : Step::Failed;
        }
        case Kind::Palette:
            if (s.allGrey) s.allGrey = greyRow(rgb, out, w);
            for (int x = 0; x < w; ++x) {
                const int i = s.colours.indexOf(rgb[x]);
                if (i < 0) {
                    s.kind = Kind::Rgb;
                    return Step::Restart;
                }
                out[x] = uchar(i);
            }
            break;
        case Kind::Rgb:
            rgbRow(rgb, out, w);
            break;
    }
    --s.rowsLeft;
    return s.addRow(error) ? Step::Ok : Step::Failed;
}

Stream::Step Stream::addGreyRow(const uchar* grey, QString* error) {
    State& s = *mState;
    if (s.rowsLeft <= 0) return Step::Ok;
    if (s.kind != Kind::Grey) {
        *error = QStringLiteral("the picture could not be compressed");
        return Step::Failed;
    }
    std::memcpy(s.row.data() + 1, grey, size_t(s.width));
    --s.rowsLeft;
    return s.addRow(error) ? Step::Ok : Step::Failed;
}

Stream::Step Stream::addWhiteRows(int count, QString* error) {
    State& s = *mState;
    count = std::min(count, s.rowsLeft);
    if (count <= 0) return Step::Ok;
    if (!s.lastWhite) {
        // The row as addRow() stores it. White is grey, so a palette picture stays all grey.
        uchar* out = s.row.data() + 1;
        const size_t w = size_t(s.width);
        switch (s.kind) {
            case Kind::Grey:
                std::memset(out, 0xff, w);
                break;
            case Kind::Palette: {
                const int i = s.colours.indexOf(0xffffffffu);
                if (i < 0) {
                    s.kind = Kind::Rgb;
                    return Step::Restart;
                }
                std::memset(out, i, w);
                break;
            }
            case Kind::Rgb:
                // Filtered: white less black before the first pixel, then nothing changes.
                std::memset(out, 0, 3 * w);
                std::memset(out, 0xff, 3);
                break;
        }
        --s.rowsLeft;
        --count;
        if (!s.addRow(error)) return Step::Failed;
        s.lastWhite = true;
    }
    for (; count > 0; --count) {
        --s.rowsLeft;
        s.deflater.addRepeatedRow();
        if (!s.drain(false, error)) return Step::Failed;
    }
    return Step::Ok;
}

Stream::Step Stream::finish(QString* error) {
    State& s = *mState;
    if (s.kind == Kind::Palette && s.allGrey) {
        s.kind = Kind::Grey;  // grey after all: the cheaper form
        return Step::Restart;
    }
    s.deflater.finish();
    if (s.deflater.totalOut() > quint64(std::numeric_limits<qint32>::max())) {
        *error = QStringLiteral("the picture is too large for a PNG file");
        return Step::Failed;
    }
    if (!s.drain(true, error)) return Step::Failed;
    appendChunk(s.body, "IEND", nullptr, 0);
    if (s.kind == Kind::Palette) {
        s.makeHead();
        s.body.prepend(s.head);
        s.head.resize(0);
        s.hold = false;
    }
    return s.pass(error) ? Step::Ok : Step::Failed;
}

QByteArray Stream::takeBytes() {
    QByteArray all = mState->head + mState->body;
    mState->head.resize(0);
    mState->body.resize(0);
    return all;
}

struct Encoder::State {
    Stream stream;
    QByteArray file;
};

Encoder::Encoder() : mState(std::make_unique<State>()) {}
Encoder::~Encoder() = default;

const QByteArray& Encoder::encode(const QImage& picture, QString* error) {
    State& s = *mState;
    QString reason;
    const auto fail = [&](const QString& why) -> const QByteArray& {
        if (error) *error = why;
        s.file.resize(0);
        return s.file;
    };
    if (picture.isNull()) return fail(QStringLiteral("the picture could not be created"));
    const QImage::Format format = picture.format();
    const QImage src = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                               format == QImage::Format_Grayscale8
                           ? picture
                           : picture.convertToFormat(QImage::Format_RGB32);
    if (src.isNull()) return fail(QStringLiteral("the picture could not be created"));
    const bool grey8 = src.format() == QImage::Format_Grayscale8;

    // Grey is tried first, then an exact palette, then RGB: each try that meets a pixel it
    // cannot hold starts over with the next.
    Kind kind = Kind::Grey;
    for (;;) {
        if (!s.stream.begin(nullptr, src.width(), src.height(), src.dotsPerMeterX(),
                            src.dotsPerMeterY(), kind, &reason))
            return fail(reason);
        Stream::Step step = Stream::Step::Ok;
        for (int y = 0; y < src.height() && step == Stream::Step::Ok; ++y)
            step = grey8 ? s.stream.addGreyRow(src.constScanLine(y), &reason)
                         : s.stream.addRow(reinterpret_cast<const quint32*>(src.constScanLine(y)),
                                           &reason);
        if (step == Stream::Step::Ok) step = s.stream.finish(&reason);
        if (step == Stream::Step::Failed) return fail(reason);
        kind = s.stream.kind();
        if (step == Stream::Step::Ok) break;
    }
    mKind = kind;
    s.file = s.stream.takeBytes();
    return s.file;
}

}  // namespace SheetPng
