#include "sheet/SheetPng.h"

#include <QSaveFile>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

#define ZLIB_CONST
#include <zlib.h>

namespace SheetPng {

namespace {

constexpr uchar kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Compressed output is gathered in steps of this size; the file of a sheet is a few of them.
constexpr qsizetype kOutputStep = qsizetype(1) << 18;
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

// The grey row of an RGB32 row; false when a pixel is not grey. Written so that the compiler
// can vectorise it: the check rides along with the copy instead of taking a pass of its own.
bool greyRow(const quint32* src, uchar* dst, int width) {
    quint32 mixed = 0;
    for (int x = 0; x < width; ++x) {
        const quint32 p = src[x];
        const quint32 b = p & 0xffu;
        dst[x] = uchar(b);
        mixed |= (p ^ (b * 0x010101u)) & 0xffffffu;
    }
    return mixed == 0;
}

void rgbRow(const quint32* src, uchar* dst, int width) {
    for (int x = 0; x < width; ++x) {
        const quint32 p = src[x];
        dst[3 * x] = uchar(p >> 16);
        dst[3 * x + 1] = uchar(p >> 8);
        dst[3 * x + 2] = uchar(p);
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

struct Encoder::State {
    z_stream z{};
    bool zReady = false;
    QByteArray file;
    qsizetype used = 0;
    std::vector<uchar> row;  // filter byte, then the row's samples
    ColourTable colours;

    ~State() {
        if (zReady) deflateEnd(&z);
    }

    bool start(const QImage& picture, Kind kind, QString* error) {
        if (!zReady) {
            // Level 1 with run-length matching: sheets are runs of white and of ink edges.
            if (deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) {
                *error = QStringLiteral("not enough memory to encode the picture");
                return false;
            }
            zReady = true;
        } else {
            deflateReset(&z);
        }
        const int channels = kind == Kind::Rgb ? 3 : 1;
        row.resize(size_t(picture.width()) * size_t(channels) + 1);
        row[0] = 0;  // no filter: the runs compress well as they are

        file.resize(0);
        file.append(reinterpret_cast<const char*>(kSignature), 8);
        uchar header[13];
        put32(header, quint32(picture.width()));
        put32(header + 4, quint32(picture.height()));
        header[8] = 8;
        header[9] = kind == Kind::Grey ? 0 : kind == Kind::Rgb ? 2 : 3;
        header[10] = header[11] = header[12] = 0;
        appendChunk(file, "IHDR", header, 13);
        if (picture.dotsPerMeterX() > 0 && picture.dotsPerMeterY() > 0) {
            uchar phys[9];
            put32(phys, quint32(picture.dotsPerMeterX()));
            put32(phys + 4, quint32(picture.dotsPerMeterY()));
            phys[8] = 1;  // per metre
            appendChunk(file, "pHYs", phys, 9);
        }
        if (kind == Kind::Palette) {
            std::vector<uchar> plte;
            for (quint32 c : colours.colours()) {
                plte.push_back(uchar(c >> 16));
                plte.push_back(uchar(c >> 8));
                plte.push_back(uchar(c));
            }
            appendChunk(file, "PLTE", plte.data(), quint32(plte.size()));
        }
        // The data chunk's length and check are filled in once it is complete.
        used = file.size();
        file.resize(used + 8);
        std::memcpy(file.data() + used + 4, "IDAT", 4);
        used += 8;
        return true;
    }

    bool deflateSome(int flush, QString* error) {
        for (;;) {
            if (file.size() - used < kOutputStep / 4) file.resize(file.size() + kOutputStep);
            z.next_out = reinterpret_cast<Bytef*>(file.data() + used);
            const qsizetype room = std::min<qsizetype>(file.size() - used, 1 << 30);
            z.avail_out = uInt(room);
            const int rc = deflate(&z, flush);
            used += room - qsizetype(z.avail_out);
            if (rc == Z_STREAM_END) return true;
            if (rc != Z_OK && rc != Z_BUF_ERROR) {
                *error = QStringLiteral("the picture could not be compressed");
                return false;
            }
            if (flush == Z_NO_FLUSH && z.avail_in == 0) return true;
        }
    }

    bool addRow(QString* error) {
        z.next_in = row.data();
        z.avail_in = uInt(row.size());
        return deflateSome(Z_NO_FLUSH, error);
    }

    bool finish(QString* error) {
        z.next_in = nullptr;
        z.avail_in = 0;
        if (!deflateSome(Z_FINISH, error)) return false;
        const qsizetype idat = used - 8 - qsizetype(z.total_out);
        if (z.total_out > std::numeric_limits<qint32>::max()) {
            *error = QStringLiteral("the picture is too large for a PNG file");
            return false;
        }
        file.resize(used);
        put32(reinterpret_cast<uchar*>(file.data() + idat), quint32(z.total_out));
        append32(file, quint32(crc32(0, reinterpret_cast<const Bytef*>(file.constData() + idat + 4),
                                     uInt(z.total_out + 4))));
        appendChunk(file, "IEND", nullptr, 0);
        return true;
    }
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
    const int w = src.width(), h = src.height();

    // Grey, checked row by row as it is written; the first coloured row starts over below.
    bool grey = true;
    mKind = Kind::Grey;
    if (!s.start(src, Kind::Grey, &reason)) return fail(reason);
    for (int y = 0; y < h && grey; ++y) {
        if (src.format() == QImage::Format_Grayscale8)
            std::memcpy(s.row.data() + 1, src.constScanLine(y), size_t(w));
        else
            grey = greyRow(reinterpret_cast<const quint32*>(src.constScanLine(y)), s.row.data() + 1,
                           w);
        if (grey && !s.addRow(&reason)) return fail(reason);
    }
    if (grey) {
        if (!s.finish(&reason)) return fail(reason);
        return s.file;
    }

    // Colour: an exact palette when every colour fits, RGB otherwise.
    s.colours.clear();
    bool fits = true;
    for (int y = 0; y < h && fits; ++y) {
        const auto* line = reinterpret_cast<const quint32*>(src.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if (s.colours.indexOf(line[x]) < 0) {
                fits = false;
                break;
            }
    }
    mKind = fits ? Kind::Palette : Kind::Rgb;
    if (!s.start(src, mKind, &reason)) return fail(reason);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const quint32*>(src.constScanLine(y));
        uchar* out = s.row.data() + 1;
        if (fits)
            for (int x = 0; x < w; ++x) out[x] = uchar(s.colours.indexOf(line[x]));
        else
            rgbRow(line, out, w);
        if (!s.addRow(&reason)) return fail(reason);
    }
    if (!s.finish(&reason)) return fail(reason);
    return s.file;
}

bool Encoder::write(const QImage& picture, const QString& path, QString* error) {
    QString reason;
    const QByteArray& png = encode(picture, &reason);
    if (!png.isEmpty()) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            reason = file.errorString();
        } else if (file.write(png) != png.size() || !file.flush()) {
            reason = file.errorString();
            file.cancelWriting();
        } else if (!file.commit()) {
            reason = file.errorString();
        } else {
            return true;
        }
    }
    if (error) *error = reason;
    return false;
}

bool write(const QImage& picture, const QString& path, QString* error) {
    Encoder encoder;
    return encoder.write(picture, path, error);
}

}  // namespace SheetPng
