#include "sheet/SheetPng.h"

#include "sheet/AdlerBlock.h"
#include "sheet/RowDeflate.h"

#include <algorithm>
#include <array>
#include <cstdlib>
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
// The most a palette try keeps of its rows to go on from: half a page of ink at 300 dpi.
constexpr size_t kKeptBytes = size_t(4) << 20;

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
    constexpr quint64 kBase = 65521;  // adler32's
    quint64 s1 = 1 + quint64(dst[-1]), s2 = s1;
    int x = 0;
    quint32 mixed = 0;
#if defined(__SSE2__)
    // Sixteen pixels a step: their low bytes packed down, and each pixel's bytes compared with
    // the bytes one place up, which are equal in a grey pixel. The sums are those of
    // RowDeflate::adler32, a block at a time.
    const __m128i low = _mm_set1_epi32(0xff), white = _mm_set1_epi32(-1);
    __m128i mixedV = _mm_setzero_si128();
    while (x + 16 <= width) {
        const int stop = x + std::min((width - x) & ~15, AdlerBlock::kMostBytes & ~15);
        const int first = x;
        AdlerBlock block;
        const auto step = [&](int at) {
            const auto* in = reinterpret_cast<const __m128i*>(src + at);
            const __m128i a = _mm_loadu_si128(in), b = _mm_loadu_si128(in + 1),
                          c = _mm_loadu_si128(in + 2), d = _mm_loadu_si128(in + 3);
            // Most of an inked row is white paper: sixteen white pixels are sixteen 255s.
            const __m128i all = _mm_and_si128(_mm_and_si128(a, b), _mm_and_si128(c, d));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(all, white)) == 0xffff) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + at), white);
                if constexpr (kSum) block.add(white);
                return;
            }
            const __m128i ab = _mm_or_si128(_mm_xor_si128(a, _mm_srli_epi32(a, 8)),
                                            _mm_xor_si128(b, _mm_srli_epi32(b, 8)));
            const __m128i cd = _mm_or_si128(_mm_xor_si128(c, _mm_srli_epi32(c, 8)),
                                            _mm_xor_si128(d, _mm_srli_epi32(d, 8)));
            mixedV = _mm_or_si128(mixedV, _mm_or_si128(ab, cd));
            const __m128i lowAB = _mm_packs_epi32(_mm_and_si128(a, low), _mm_and_si128(b, low));
            const __m128i lowCD = _mm_packs_epi32(_mm_and_si128(c, low), _mm_and_si128(d, low));
            const __m128i grey = _mm_packus_epi16(lowAB, lowCD);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + at), grey);
            if constexpr (kSum) block.add(grey);
        };
        // Sixty-four pixels are looked at as one first: white stretches are long.
        for (; x + 64 <= stop; x += 64) {
            const auto* in = reinterpret_cast<const __m128i*>(src + x);
            __m128i all = _mm_loadu_si128(in);
            for (int k = 1; k < 16; ++k) all = _mm_and_si128(all, _mm_loadu_si128(in + k));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(all, white)) == 0xffff) {
                for (int k = 0; k < 4; ++k)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x + 16 * k), white);
                if constexpr (kSum) block.addWhite4();
                continue;
            }
            for (int k = 0; k < 4; ++k) step(x + 16 * k);
        }
        for (; x < stop; x += 16) step(x);
        if constexpr (kSum) block.fold(s1, s2, quint64(x - first));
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

// The red, green and blue bytes of an RGB32 row.
void rgbBytes(const quint32* src, uchar* dst, int width) {
    const auto pixel = [&](int x) {
        const quint32 p = src[x];
        dst[3 * x] = uchar(p >> 16);
        dst[3 * x + 1] = uchar(p >> 8);
        dst[3 * x + 2] = uchar(p);
    };
    int x = 0;
#if defined(__SSE2__)
    // Most of a sheet is white paper: sixteen white pixels are forty-eight 255s.
    const __m128i white = _mm_set1_epi32(-1);
    for (; x + 16 <= width; x += 16) {
        const auto* in = reinterpret_cast<const __m128i*>(src + x);
        const __m128i all =
            _mm_and_si128(_mm_and_si128(_mm_loadu_si128(in), _mm_loadu_si128(in + 1)),
                          _mm_and_si128(_mm_loadu_si128(in + 2), _mm_loadu_si128(in + 3)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(all, white)) == 0xffff) {
            auto* out = reinterpret_cast<__m128i*>(dst + 3 * x);
            _mm_storeu_si128(out, white);
            _mm_storeu_si128(out + 1, white);
            _mm_storeu_si128(out + 2, white);
            continue;
        }
        for (int k = x; k < x + 16; ++k) pixel(k);
    }
#endif
    for (; x < width; ++x) pixel(x);
}

int paethOf(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// A row of n RGB bytes stored with the PNG filter, of Sub, Up and Paeth, whose bytes taken as
// signed have the smallest sum of magnitudes (Sub on a tie, then Up): filtered rows of small
// values compress best. `raw` and `above` have three zero bytes before them, the pixel before
// the first; `out` gets the filter byte and the filtered bytes, `up` and `paeth` are scratch.
void filterRgb(const uchar* raw, const uchar* above, size_t n, uchar* out, uchar* up,
               uchar* paeth) {
    uchar* sub = out + 1;
    quint64 sums[3] = {};
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    __m128i sumSub = zero, sumUp = zero, sumPaeth = zero;
    // Magnitude of signed bytes: the smaller of v and -v as unsigned bytes.
    const auto magnitude = [&](__m128i v) {
        return _mm_sad_epu8(_mm_min_epu8(v, _mm_sub_epi8(zero, v)), zero);
    };
    // Paeth's choice on eight 16-bit lanes: a unless b or c is nearer the estimate a + b - c.
    const auto predict = [](__m128i a, __m128i b, __m128i c) {
        const auto abs16 = [](__m128i v) {
            return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v));
        };
        const __m128i pa = abs16(_mm_sub_epi16(b, c)), pb = abs16(_mm_sub_epi16(a, c));
        const __m128i pc = abs16(_mm_sub_epi16(_mm_add_epi16(a, b), _mm_add_epi16(c, c)));
        const __m128i takeA = _mm_andnot_si128(
            _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc)), _mm_set1_epi16(-1));
        const __m128i takeB = _mm_andnot_si128(_mm_cmpgt_epi16(pb, pc), _mm_set1_epi16(-1));
        const __m128i bc = _mm_or_si128(_mm_and_si128(takeB, b), _mm_andnot_si128(takeB, c));
        return _mm_or_si128(_mm_and_si128(takeA, a), _mm_andnot_si128(takeA, bc));
    };
    for (; i + 16 <= n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(raw + i));
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(raw + i - 3));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + i));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + i - 3));
        const __m128i s = _mm_sub_epi8(x, a), u = _mm_sub_epi8(x, b);
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(s, u), zero)) == 0xffff &&
            _mm_movemask_epi8(_mm_cmpeq_epi8(a, c)) == 0xffff) {
            // One colour here and above, as most of a sheet is: every filter leaves zeros.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(sub + i), zero);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(up + i), zero);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(paeth + i), zero);
            continue;
        }
        const __m128i pLow = predict(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero),
                                     _mm_unpacklo_epi8(c, zero));
        const __m128i pHigh = predict(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero),
                                      _mm_unpackhi_epi8(c, zero));
        const __m128i p = _mm_sub_epi8(x, _mm_packus_epi16(pLow, pHigh));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sub + i), s);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(up + i), u);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(paeth + i), p);
        sumSub = _mm_add_epi64(sumSub, magnitude(s));
        sumUp = _mm_add_epi64(sumUp, magnitude(u));
        sumPaeth = _mm_add_epi64(sumPaeth, magnitude(p));
    }
    const auto total = [](__m128i v) {
        alignas(16) quint64 lanes[2];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), v);
        return lanes[0] + lanes[1];
    };
    sums[0] = total(sumSub);
    sums[1] = total(sumUp);
    sums[2] = total(sumPaeth);
#endif
    const auto mag = [](uchar v) { return quint64(v < 128 ? v : 256 - v); };
    for (; i < n; ++i) {
        sub[i] = uchar(raw[i] - raw[i - 3]);
        up[i] = uchar(raw[i] - above[i]);
        paeth[i] = uchar(raw[i] - paethOf(raw[i - 3], above[i], above[i - 3]));
        sums[0] += mag(sub[i]);
        sums[1] += mag(up[i]);
        sums[2] += mag(paeth[i]);
    }
    out[0] = 1;
    if (sums[1] < sums[0] && sums[1] <= sums[2]) {
        out[0] = 2;
        std::memcpy(sub, up, n);
    } else if (sums[2] < sums[0] && sums[2] < sums[1]) {
        out[0] = 4;
        std::memcpy(sub, paeth, n);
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
    // The palette row of an RGB32 row; false once it takes more than a palette.
    bool indexRow(const quint32* rgb, uchar* out, int width) {
        const auto pixel = [&](int x) {
            const int i = indexOf(rgb[x]);
            out[x] = uchar(i);
            return i >= 0;
        };
        int x = 0;
#if defined(__SSE2__)
        // Runs of the colour seen last, four pixels at a time.
        const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
        for (; x + 4 <= width; x += 4) {
            const __m128i four =
                _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rgb + x)), opaque);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(four, _mm_set1_epi32(int(mLast)))) == 0xffff)
                std::memset(out + x, mLastIndex, 4);
            else if (!pixel(x) || !pixel(x + 1) || !pixel(x + 2) || !pixel(x + 3))
                return false;
        }
#endif
        for (; x < width; ++x)
            if (!pixel(x)) return false;
        return true;
    }
    const std::vector<quint32>& colours() const {
        return mColours;
    }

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
    bool allGrey = true;  // a palette picture whose rows were all grey so far
    bool hold = false;    // output waits for finish()
    int whiteRows = 0;    // white rows added last, one after another
    // RGB rows as they are, this one's and the one above, each after three zero bytes; and
    // room for the filters not taken.
    std::vector<uchar> rgb[2], up, paeth;
    int rgbNow = 0;
    QByteArray head;          // signature to the palette: known at the start but for a palette
    QByteArray body;          // complete chunks not yet written out
    std::vector<uchar> idat;  // the data chunk being filled
    std::vector<uchar> row;   // filter byte, then the row's samples
    ColourTable colours;
    // A palette try's rows as they were stored, so that the picture can go on as RGB, or as
    // grey, from these rows instead of being drawn again: `runs` holds, in order, n > 0 for n
    // rows that follow in `kept` and -n for n white rows. Given up past a bound.
    std::vector<uchar> kept;
    std::vector<int> runs;
    bool keeping = false;

    void keepRows(const uchar* samples, int count) {
        if (!keeping) return;
        if (count > 0 && kept.size() + size_t(width) > kKeptBytes) {
            keeping = false;
            std::vector<uchar>().swap(kept);
            runs.clear();
            return;
        }
        const bool white = samples == nullptr;
        if (!runs.empty() && (runs.back() < 0) == white)
            runs.back() += white ? -count : count;
        else
            runs.push_back(white ? -count : count);
        if (!white) kept.insert(kept.end(), samples, samples + width);
    }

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

    // Compresses `row`; `rowAdler` is its check value when already known, else 0 (which no
    // check value is).
    bool addRow(QString* error, quint32 rowAdler = 0) {
        whiteRows = 0;
        if (rowAdler)
            deflater.addRow(row.data(), rowAdler);
        else
            deflater.addRow(row.data());
        return drain(false, error);
    }

    static constexpr size_t kBefore = 16;  // where an RGB row starts in its buffer
    uchar* rgbRow(int which) { return rgb[which].data() + kBefore; }
    // Filters the RGB row just written to rgbRow(rgbNow) into `row`; it is then the one above.
    // Returns the stored row's check value when it comes for free, else 0 (never a check value).
    quint32 filterRgbRow() {
        const size_t n = size_t(width) * 3;
        const uchar* raw = rgbRow(rgbNow);
        const uchar* above = rgbRow(1 - rgbNow);
        rgbNow = 1 - rgbNow;
        if (std::memcmp(raw, above, n) != 0) {
            filterRgb(raw, above, n, row.data(), up.data(), paeth.data());
            return 0;
        }
        // A row like the one above, as a third of a sheet's drawn rows are: Up and Paeth leave
        // zeros, and Up is taken unless Sub does too, which is a row of zeros.
        const bool zeros = raw[0] == 0 && std::memcmp(raw, raw + 1, n - 1) == 0;
        row[0] = zeros ? 1 : 2;
        std::memset(row.data() + 1, 0, n);
        constexpr quint64 kBase = 65521;  // adler32's
        const quint64 s1 = 1 + quint64(row[0]);
        return quint32((s1 * (n + 1)) % kBase) << 16 | quint32(s1);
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
    s.whiteRows = 0;
    s.hold = kind == Kind::Palette;
    s.colours.clear();
    s.keeping = kind == Kind::Palette;
    s.kept.clear();
    s.runs.clear();
    s.row.resize(size_t(width) * size_t(kind == Kind::Rgb ? 3 : 1) + 1);
    // Grey and palette rows unfiltered: their runs compress well as they are.
    s.row[0] = 0;
    if (kind == Kind::Rgb) {
        // The row above the first is zeros.
        for (std::vector<uchar>& r : s.rgb) r.assign(State::kBefore + size_t(width) * 3, 0);
        s.up.resize(size_t(width) * 3);
        s.paeth.resize(size_t(width) * 3);
        s.rgbNow = 0;
    }
    // RGB rows look for strings too: colour sheets are where a general PNG writer's search
    // pays, and they are few.
    s.deflater.reset(s.row.size(), kind == Kind::Rgb);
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
    quint32 rowAdler = 0;
    switch (s.kind) {
        case Kind::Grey:
            if (!greyRowOf<true>(rgb, out, w, &rowAdler)) {
                s.kind = Kind::Palette;
                return Step::Restart;
            }
            break;
        case Kind::Palette:
            if (s.allGrey) s.allGrey = greyRow(rgb, out, w);
            if (!s.colours.indexRow(rgb, out, w)) {
                const Step step = goOnAs(Kind::Rgb, error);
                return step == Step::Ok ? addRow(rgb, error) : step;
            }
            s.keepRows(out, 1);
            break;
        case Kind::Rgb:
            rgbBytes(rgb, s.rgbRow(s.rgbNow), w);
            rowAdler = s.filterRgbRow();
            break;
    }
    --s.rowsLeft;
    return s.addRow(error, rowAdler) ? Step::Ok : Step::Failed;
}

Stream::Step Stream::goOnAs(Kind kind, QString* error) {
    State& s = *mState;
    if (!s.keeping) {
        s.kind = kind;
        return Step::Restart;
    }
    // The rows so far again, from the palette, through a fresh try of the new kind: the same
    // rows through the same compressor, as if they had been drawn again.
    std::vector<uchar> kept = std::move(s.kept);
    const std::vector<int> runs = std::move(s.runs);
    const std::vector<quint32> palette = s.colours.colours();
    const int rowsLeft = s.rowsLeft;
    Step step =
        begin(s.out, s.width, s.height, s.dpmX, s.dpmY, kind, error) ? Step::Ok : Step::Failed;
    std::vector<quint32> pixels(size_t(s.width));
    const uchar* at = kept.data();
    for (size_t r = 0; r < runs.size() && step == Step::Ok; ++r) {
        if (runs[r] < 0) {
            step = addWhiteRows(-runs[r], error);
            continue;
        }
        for (int n = 0; n < runs[r] && step == Step::Ok; ++n, at += s.width) {
            for (int x = 0; x < s.width; ++x) pixels[size_t(x)] = palette[at[x]];
            step = addRow(pixels.data(), error);
        }
    }
    // Kept for the next picture's try: its rows need the room again.
    kept.clear();
    s.kept = std::move(kept);
    // A grey try of rows that were all grey cannot fail, nor an RGB one: this is a bug.
    if (step == Step::Restart || (step == Step::Ok && s.rowsLeft != rowsLeft)) {
        *error = QStringLiteral("the picture could not be compressed");
        return Step::Failed;
    }
    return step;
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
    if (s.kind == Kind::Palette && s.colours.indexOf(0xffffffffu) < 0) {
        // White is one colour too many.
        const Step step = goOnAs(Kind::Rgb, error);
        return step == Step::Ok ? addWhiteRows(count, error) : step;
    }
    s.keepRows(nullptr, count);
    // A white row after white rows is stored as the one before it (after two for RGB, whose
    // first white row may be filtered against a row of ink), so the compressor is told so.
    const int stable = s.kind == Kind::Rgb ? 2 : 1;
    for (; count > 0 && s.whiteRows < stable; --count) {
        // The row as addRow() stores it. White is grey, so a palette picture stays all grey.
        uchar* out = s.row.data() + 1;
        const size_t w = size_t(s.width);
        switch (s.kind) {
            case Kind::Grey:
                std::memset(out, 0xff, w);
                break;
            case Kind::Palette:
                std::memset(out, s.colours.indexOf(0xffffffffu), w);
                break;
            case Kind::Rgb:
                std::memset(s.rgbRow(s.rgbNow), 0xff, 3 * w);
                s.filterRgbRow();
                break;
        }
        --s.rowsLeft;
        const int white = s.whiteRows;
        if (!s.addRow(error)) return Step::Failed;
        s.whiteRows = white + 1;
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
        // Grey after all: the cheaper form.
        const Step step = goOnAs(Kind::Grey, error);
        if (step != Step::Ok) return step;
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
