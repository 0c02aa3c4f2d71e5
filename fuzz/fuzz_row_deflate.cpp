// The picture compressor against zlib's inflater: every stream it writes must inflate to exactly
// the rows it was given. The input describes a picture rather than being one, so that short
// inputs still reach long runs, repeated rows and rows around the 32 KiB window; the rows go
// through one of the PNG row filters first, as a writer's rows would.
#include "sheet/RowDeflate.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <zlib.h>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "row stream: %s\n", what);
    std::abort();
}

// Reads the description; once it runs out, a generator seeded by it carries on.
class Source {
public:
    Source(const uint8_t* data, size_t size) : mData(data), mSize(size) {
        for (size_t i = 0; i < size; ++i) mState = (mState ^ data[i]) * 0x100000001b3ull;
    }
    uint8_t byte() {
        if (mAt < mSize) return mData[mAt++];
        mState ^= mState >> 33;
        mState *= 0xff51afd7ed558ccdull;
        mState ^= mState >> 29;
        return uint8_t(mState >> 24);
    }
    unsigned word() { return unsigned(byte()) << 8 | byte(); }
    bool exhausted() const { return mAt >= mSize; }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mAt = 0;
    uint64_t mState = 0xcbf29ce484222325ull;
};

uchar paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return uchar(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// The filter byte, then the samples filtered against the row above.
void filterRow(int filter, size_t bpp, const std::vector<uchar>& raw,
               const std::vector<uchar>& above, std::vector<uchar>& out) {
    out[0] = uchar(filter);
    for (size_t i = 0; i < raw.size(); ++i) {
        const int a = i >= bpp ? raw[i - bpp] : 0, b = above[i], c = i >= bpp ? above[i - bpp] : 0;
        const int predicted = filter == 1   ? a
                              : filter == 2 ? b
                              : filter == 3 ? (a + b) / 2
                              : filter == 4 ? paeth(a, b, c)
                                            : 0;
        out[i + 1] = uchar(raw[i] - predicted);
    }
}

void makeRow(Source& in, std::vector<uchar>& raw) {
    const size_t n = raw.size();
    switch (in.byte() % 6) {
        case 0:  // the row above again
            break;
        case 1:  // the row above with a few bytes changed
            for (unsigned k = in.byte() % 8; k > 0 && n > 0; --k)
                raw[(size_t(in.word()) * 7919) % n] = in.byte();
            break;
        case 2:  // runs of one value, short to far longer than a match
            for (size_t i = 0; i < n;) {
                const uchar v = in.byte();
                const unsigned b = in.byte();
                const size_t length = std::min<size_t>(n - i, 1 + b * b);
                std::memset(raw.data() + i, v, length);
                i += length;
            }
            break;
        case 3:  // noise
            for (uchar& b : raw) b = in.byte();
            break;
        case 4:  // a pattern repeating at a short distance
        {
            const size_t period = 1 + in.byte() % 6;
            for (size_t i = 0; i < n; ++i) raw[i] = i < period ? in.byte() : raw[i - period];
            break;
        }
        default:  // one value
            std::fill(raw.begin(), raw.end(), in.byte());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Row lengths at the edges of a match, of the 32 KiB window and beyond it.
    static constexpr std::array<size_t, 15> kRowBytes = {
        1, 2, 3, 4, 9, 17, 258, 259, 260, 32767, 32768, 32769, 32770, 40001, 0};
    constexpr size_t kMostBytes = size_t(1) << 20;
    Source in(data, size);
    size_t rowBytes = kRowBytes[in.byte() % kRowBytes.size()];
    if (rowBytes == 0) rowBytes = 1 + in.word() * 2 % 70000;
    const size_t bpp = in.byte() % 2 ? 3 : 1;
    const int filterChoice = in.byte() % 6;  // 5: a filter of its own for each row
    const size_t rows =
        std::max<size_t>(1, std::min<size_t>(1 + in.byte() % 64, kMostBytes / rowBytes));

    // One compressor for every input, as a writer reuses it.
    static RowDeflate deflater;
    deflater.reset(rowBytes);
    std::vector<uchar> raw(rowBytes - 1, 0), above(rowBytes - 1, 0), row(rowBytes);
    std::vector<uchar> expected, stream;
    expected.reserve(rows * rowBytes);
    for (size_t r = 0; r < rows; ++r) {
        makeRow(in, raw);
        filterRow(filterChoice == 5 ? in.byte() % 5 : filterChoice, bpp, raw, above, row);
        above = raw;
        deflater.addRow(row.data());
        expected.insert(expected.end(), row.begin(), row.end());
        // The caller takes what it likes, when it likes.
        std::vector<uchar>& out = deflater.out();
        const size_t take = std::min<size_t>(out.size(), size_t(in.byte()) * 97);
        stream.insert(stream.end(), out.begin(), out.begin() + qsizetype(take));
        out.erase(out.begin(), out.begin() + qsizetype(take));
        deflater.taken(take);
    }
    deflater.finish();
    stream.insert(stream.end(), deflater.out().begin(), deflater.out().end());
    deflater.taken(deflater.out().size());
    deflater.out().clear();
    if (deflater.totalOut() != stream.size()) fail("byte count differs from the bytes taken");

    if (RowDeflate::adler32(1, expected.data(), expected.size()) !=
        quint32(::adler32(1, expected.data(), uInt(expected.size()))))
        fail("check value differs from zlib's");
    // One byte of room more than needed, so that a stream holding too much shows.
    std::vector<uchar> inflated(expected.size() + 1);
    uLongf inflatedSize = uLongf(inflated.size());
    uLong streamSize = uLong(stream.size());
    const int status = uncompress2(inflated.data(), &inflatedSize, stream.data(), &streamSize);
    if (status != Z_OK) fail("zlib refuses the stream");
    if (streamSize != stream.size()) fail("bytes after the end of the stream");
    if (inflatedSize != expected.size() ||
        std::memcmp(inflated.data(), expected.data(), expected.size()) != 0)
        fail("inflates to other rows");
    return 0;
}
