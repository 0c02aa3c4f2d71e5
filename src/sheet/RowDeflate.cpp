#include "sheet/RowDeflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <zlib.h>

// x86-64 always has SSE2; MSVC says so only through its own macros.
#include "sheet/AdlerBlock.h"

namespace {

constexpr unsigned kMinMatch = 3, kMaxMatch = 258;
constexpr size_t kWindow = 32768;
constexpr size_t kBlockSymbols = size_t(1) << 15;
constexpr unsigned kLitCodes = 286, kDistCodes = 30, kEndOfBlock = 256;
constexpr quint32 kMatchFlag = 0x80000000u;
constexpr quint32 kDistCounted = 0x10000u;  // marks a distance code among counted codes
// Strings: places kept per hash of four bytes, and how many of a chain are tried.
constexpr size_t kHashBits = 15, kHashSlots = size_t(1) << kHashBits;
constexpr int kChainTries = 4;
// A match this long is taken without noting the places inside it.
constexpr size_t kLongMatch = 32;

struct Tables {
    std::array<uchar, kMaxMatch + 1> lengthCode{};  // 0..28, code 257 + n
    std::array<unsigned short, 29> lengthBase{};
    std::array<uchar, 29> lengthExtra{};
    std::array<unsigned short, kDistCodes> distBase{};
    std::array<uchar, kDistCodes> distExtra{};
    std::array<uchar, kWindow + 1> distCode{};
    constexpr Tables() {
        unsigned base = 3;
        for (unsigned code = 0; code < 28; ++code) {
            lengthExtra[code] = uchar(code < 8 ? 0 : (code - 4) / 4);
            lengthBase[code] = (unsigned short)base;
            for (unsigned n = 0; n < (1u << lengthExtra[code]) && base + n <= kMaxMatch; ++n)
                lengthCode[base + n] = uchar(code);
            base += 1u << lengthExtra[code];
        }
        lengthBase[28] = kMaxMatch;
        lengthExtra[28] = 0;
        lengthCode[kMaxMatch] = 28;
        base = 1;
        for (unsigned code = 0; code < kDistCodes; ++code) {
            distExtra[code] = uchar(code < 4 ? 0 : (code - 2) / 2);
            distBase[code] = (unsigned short)base;
            for (unsigned n = 0; n < (1u << distExtra[code]) && base + n <= kWindow; ++n)
                distCode[base + n] = uchar(code);
            base += 1u << distExtra[code];
        }
    }
};

// Made by the compiler: no start-up work, and no use waits on a check.
constexpr Tables kTables;

const Tables& tables() {
    return kTables;
}

// Huffman code lengths for the frequencies, none longer than limit. At least two symbols get
// a code so that every code is complete; too deep a tree is flattened by halving frequencies.
std::vector<uchar> codeLengths(std::vector<quint32> freq, unsigned limit) {
    const size_t n = freq.size();
    size_t used = size_t(std::count_if(freq.begin(), freq.end(), [](quint32 f) { return f > 0; }));
    for (size_t i = 0; used < 2 && i < n; ++i)
        if (freq[i] == 0) {
            freq[i] = 1;
            ++used;
        }
    std::vector<uchar> lengths(n, 0);
    // Two queues instead of a heap: the symbols sorted by (frequency, symbol), and the merged
    // nodes, which are made in order of weight. Node n + k is the k-th merged one, so of equal
    // weights a symbol goes first, as in a heap ordered by (weight, node): the same tree. A
    // symbol is one key, frequency above symbol, so that plain integers sort it.
    constexpr unsigned kSymbolBits = 9;
    static_assert(kLitCodes <= (1u << kSymbolBits));
    Q_ASSERT(n <= (1u << kSymbolBits));
    std::vector<quint64> leaves;
    std::vector<quint64> merged;
    std::vector<int> parent(2 * n, -1);
    std::vector<unsigned> depth(2 * n, 0);
    for (;;) {
        leaves.clear();
        for (size_t i = 0; i < n; ++i)
            if (freq[i] > 0) leaves.push_back(quint64(freq[i]) << kSymbolBits | i);
        std::sort(leaves.begin(), leaves.end());
        merged.clear();
        size_t li = 0, mi = 0;
        const auto take = [&](quint64* weight) {
            if (li < leaves.size() &&
                (mi >= merged.size() || leaves[li] >> kSymbolBits <= merged[mi])) {
                *weight = leaves[li] >> kSymbolBits;
                return int(leaves[li++] & ((1u << kSymbolBits) - 1));
            }
            *weight = merged[mi];
            return int(n + mi++);
        };
        for (size_t nodes = leaves.size(); nodes > 1; --nodes) {
            quint64 wa = 0, wb = 0;
            const int a = take(&wa), b = take(&wb);
            parent[size_t(a)] = parent[size_t(b)] = int(n + merged.size());
            merged.push_back(wa + wb);
        }
        // Depths from the root (the last node made) down.
        for (size_t k = merged.size(); k-- > 0;)
            depth[n + k] = k + 1 == merged.size() ? 0 : depth[size_t(parent[n + k])] + 1;
        unsigned deepest = 0;
        for (size_t i = 0; i < n; ++i) {
            const unsigned d = freq[i] > 0 ? depth[size_t(parent[i])] + 1u : 0u;
            lengths[i] = uchar(d);
            deepest = std::max(deepest, d);
        }
        if (deepest <= limit) return lengths;
        for (quint32& f : freq)
            if (f > 0) f = (f + 1) / 2;
    }
}

// Canonical codes for the lengths, bit-reversed for the stream's low-bit-first order.
std::vector<unsigned short> codesFor(const std::vector<uchar>& lengths) {
    std::array<unsigned, 16> count{}, next{};
    for (uchar l : lengths) ++count[l];
    count[0] = 0;
    unsigned code = 0;
    for (unsigned bits = 1; bits < 16; ++bits) {
        code = (code + count[bits - 1]) << 1;
        next[bits] = code;
    }
    std::vector<unsigned short> codes(lengths.size(), 0);
    for (size_t i = 0; i < lengths.size(); ++i) {
        const unsigned l = lengths[i];
        if (l == 0) continue;
        unsigned c = next[l]++, reversed = 0;
        for (unsigned b = 0; b < l; ++b, c >>= 1) reversed = (reversed << 1) | (c & 1);
        codes[i] = (unsigned short)reversed;
    }
    return codes;
}

// Eight bytes with the first in the low bits, so that the lowest differing bit of two words
// falls in the first differing byte.
quint64 load64(const uchar* p) {
    if constexpr (std::endian::native == std::endian::little) {
        quint64 v;
        std::memcpy(&v, p, 8);
        return v;
    } else {
        quint64 v = 0;
        for (int k = 7; k >= 0; --k) v = v << 8 | p[k];
        return v;
    }
}

#if defined(QUILLMERE_ADLER_SSE2)
// Which of sixteen bytes at a equal those of b, a bit each, the first byte lowest.
inline unsigned equal16(const uchar* a, __m128i b) {
    return unsigned(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a)), b)));
}
inline __m128i load16(const uchar* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
#endif

// How many of the first `most` bytes at a equal the bytes at b, or with kRun the byte v. Most
// stretches are long (white beside white) or end at once (the edge of ink): sixteen bytes are
// tried first, then sixty-four at a time.
template <bool kRun>
size_t equalBytes(const uchar* a, const uchar* b, uchar v, size_t most) {
    size_t k = 0;
#if defined(QUILLMERE_ADLER_SSE2)
    if (most >= 16) {
        const __m128i all = _mm_set1_epi8(char(v));
        const auto other = [&](size_t at) {
            if constexpr (kRun)
                return all;
            else
                return load16(b + at);
        };
        const unsigned first = equal16(a, other(0));
        if (first != 0xffffu) return size_t(std::countr_zero(~first));
        k = 16;
        for (; k + 64 <= most; k += 64) {
            __m128i equal = _mm_cmpeq_epi8(load16(a + k), other(k));
            for (size_t j = 16; j < 64; j += 16)
                equal = _mm_and_si128(equal, _mm_cmpeq_epi8(load16(a + k + j), other(k + j)));
            if (_mm_movemask_epi8(equal) != 0xffff) break;
        }
        for (; k + 16 <= most; k += 16) {
            const unsigned equal = equal16(a + k, other(k));
            if (equal != 0xffffu) return k + size_t(std::countr_zero(~equal));
        }
    }
#endif
    const quint64 all = 0x0101010101010101ull * v;
    for (; k + 8 <= most; k += 8) {
        const quint64 d = load64(a + k) ^ (kRun ? all : load64(b + k));
        if (d) return k + size_t(std::countr_zero(d) / 8);
    }
    while (k < most && a[k] == (kRun ? v : b[k])) ++k;
    return k;
}

size_t sameBytes(const uchar* a, const uchar* b, size_t most) {
    return equalBytes<false>(a, b, 0, most);
}

size_t runOf(const uchar* a, uchar v, size_t most) {
    return equalBytes<true>(a, a, v, most);
}

}  // namespace

quint32 RowDeflate::adler32(quint32 adler, const uchar* data, size_t size) {
#if defined(QUILLMERE_ADLER_SSE2)
    // zlib's own is plain C; on a sheet's rows this is about four times as fast.
    quint64 s1 = adler & 0xffff, s2 = adler >> 16;
    while (size >= 16) {
        const size_t n = std::min<size_t>(size, AdlerBlock::kMostBytes) & ~size_t(15);
        AdlerBlock block;
        for (size_t k = 0; k < n; k += 16)
            block.add(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + k)));
        block.fold(s1, s2, n);
        data += n;
        size -= n;
    }
    for (size_t k = 0; k < size; ++k) s2 += s1 += data[k];
    return quint32(s2 % AdlerBlock::kBase) << 16 | quint32(s1 % AdlerBlock::kBase);
#else
    uLong value = adler;
    do {
        const uInt n = uInt(std::min<size_t>(size, std::numeric_limits<uInt>::max()));
        value = ::adler32(value, data, n);
        data += n;
        size -= n;
    } while (size > 0);
    return quint32(value);
#endif
}

quint32 RowDeflate::adler32Combine(quint32 first, quint32 second, quint64 size) {
    // Appending the bytes of the second piece to the first adds their sum to s1, and to s2
    // their own weighted sum plus s1 of the first piece once for each of them.
    constexpr quint64 kBase = 65521;
    const quint64 n = size % kBase;
    const quint64 a1 = first & 0xffff, b1 = first >> 16;
    const quint64 a2 = second & 0xffff, b2 = second >> 16;
    // The second piece's own s1 and s2 started from 1: take off that 1 and its n counts.
    const quint64 s1 = (a1 + a2 + kBase - 1) % kBase;
    const quint64 s2 = (b1 + b2 + n * a1 + kBase - n) % kBase;
    return quint32(s2) << 16 | quint32(s1);
}

void RowDeflate::reset(size_t rowBytes, bool strings) {
    mStrings = strings;
    mHistory.clear();
    mHistoryStart = 0;
    if (strings) {
        mHead.assign(kHashSlots, -1);
        mChain.assign(kWindow, -1);
    }
    mRowBytes = rowBytes;
    mHavePrevious = false;
    mPrevious.assign(rowBytes, 0);
    mAdler = 1;
    mRowAdler = 1;
    mRepeatKnown = false;
    mSymbols.clear();
    mSymbols.reserve(kBlockSymbols + kMaxMatch);
    mLitFreq.assign(kLitCodes, 0);
    mDistFreq.assign(kDistCodes, 0);
    mOut.clear();
    mBitBuffer = 0;
    mBitCount = 0;
    mTotalOut = 0;
    // A 32 KiB window, no preset dictionary; the check bits make the header a multiple of 31.
    mOut.push_back(0x78);
    mOut.push_back(0x01);
}

inline void RowDeflate::emit(quint32 symbol) {
    mSymbols.push_back(symbol);
    if (!(symbol & kMatchFlag)) {
        ++mLitFreq[symbol];
    } else {
        const Tables& t = tables();
        ++mLitFreq[257 + t.lengthCode[(symbol >> 16) & 0x1ff]];
        ++mDistFreq[t.distCode[symbol & 0xffff]];
    }
    if (mSymbols.size() >= kBlockSymbols) flushBlock(false);
}

// The symbols of a row: each byte matched against the byte before it and the byte above it
// (when `above`), the longer match winning and a run winning a tie.
template <typename Emit>
void RowDeflate::matchRow(const uchar* row, const uchar* up, bool above, Emit&& emit) const {
    const size_t n = mRowBytes;
    // The first three of four bytes loaded as a word: too short a match is told at once.
    constexpr quint32 kThree =
        std::endian::native == std::endian::little ? 0x00ffffffu : 0xffffff00u;
    size_t i = 0;
    while (i < n) {
        const size_t most = std::min<size_t>(kMaxMatch, n - i);
        if (most >= 4) {
            quint32 here, there;
            std::memcpy(&here, row + i, 4);
            std::memcpy(&there, up + i, 4);
            const bool run = i > 0 && ((here ^ 0x01010101u * row[i - 1]) & kThree) == 0;
            if (!run && (!above || ((here ^ there) & kThree) != 0)) {
                emit(quint32(row[i]));
                ++i;
                continue;
            }
        }
        const size_t run = i > 0 ? runOf(row + i, row[i - 1], most) : 0;
        // A run as long as it may be wins whatever the row above holds.
        const size_t same = above && run < most ? sameBytes(row + i, up + i, most) : 0;
        if (run >= kMinMatch && run >= same) {
            emit(kMatchFlag | quint32(run) << 16 | 1u);
            i += run;
        } else if (same >= kMinMatch) {
            emit(kMatchFlag | quint32(same) << 16 | quint32(n));
            i += same;
        } else {
            emit(quint32(row[i]));
            ++i;
        }
    }
}

void RowDeflate::addRow(const uchar* row) {
    if (mHavePrevious && std::memcmp(row, mPrevious.data(), mRowBytes) == 0)
        addRepeatedRow();
    else
        addNewRow(row, adler32(1, row, mRowBytes));
}

void RowDeflate::addRow(const uchar* row, quint32 rowAdler) {
    if (mHavePrevious && std::memcmp(row, mPrevious.data(), mRowBytes) == 0)
        addRepeatedRow();
    else
        addNewRow(row, rowAdler);
}

void RowDeflate::addNewRow(const uchar* row, quint32 rowAdler) {
    const size_t n = mRowBytes;
    mAdler = adler32Combine(mAdler, rowAdler, n);
    if (mStrings)
        matchStrings(row);
    else
        // A match reaches back to the byte before or the byte above, within the window.
        matchRow(row, mPrevious.data(), mHavePrevious && n <= kWindow,
                 [this](quint32 symbol) { emit(symbol); });
    std::memcpy(mPrevious.data(), row, n);
    mHavePrevious = true;
    mRowAdler = rowAdler;
    mRepeatKnown = false;
}

void RowDeflate::addRepeatedRow() {
    if (!mHavePrevious) return;
    const size_t n = mRowBytes;
    if (!mRepeatKnown) {
        // Every byte above equals the byte below, so only runs can beat matching the row above.
        mRepeatSymbols.clear();
        matchRow(mPrevious.data(), mPrevious.data(), n <= kWindow,
                 [this](quint32 symbol) { mRepeatSymbols.push_back(symbol); });
        // What the symbols add to the counts of codes, code by code.
        mRepeatCounts.clear();
        const Tables& t = tables();
        const auto count = [this](quint32 code) {
            for (auto& [c, times] : mRepeatCounts)
                if (c == code) {
                    ++times;
                    return;
                }
            mRepeatCounts.push_back({code, 1});
        };
        for (const quint32 symbol : mRepeatSymbols) {
            if (!(symbol & kMatchFlag)) {
                count(symbol);
                continue;
            }
            count(257 + t.lengthCode[(symbol >> 16) & 0x1ff]);
            count(kDistCounted | t.distCode[symbol & 0xffff]);
        }
        mRepeatKnown = true;
    }
    if (mSymbols.size() + mRepeatSymbols.size() < kBlockSymbols) {
        // The block does not fill up within the row: the symbols and their counts at once.
        mSymbols.insert(mSymbols.end(), mRepeatSymbols.begin(), mRepeatSymbols.end());
        for (const auto& [code, times] : mRepeatCounts)
            (code & kDistCounted ? mDistFreq[code & ~kDistCounted] : mLitFreq[code]) += times;
    } else {
        for (const quint32 symbol : mRepeatSymbols) emit(symbol);
    }
    mAdler = adler32Combine(mAdler, mRowAdler, n);
    if (mStrings) {
        keepWindow();
        mHistory.insert(mHistory.end(), mPrevious.begin(), mPrevious.end());
    }
}

void RowDeflate::keepWindow() {
    // The history keeps a window before the next row; it is moved down now and then, not per
    // row.
    if (mHistory.size() > 4 * (kWindow + mRowBytes)) {
        const size_t drop = mHistory.size() - kWindow;
        mHistory.erase(mHistory.begin(), mHistory.begin() + qsizetype(drop));
        mHistoryStart += drop;
    }
}

void RowDeflate::matchStrings(const uchar* row) {
    const size_t n = mRowBytes;
    keepWindow();
    const size_t start = mHistory.size();
    mHistory.insert(mHistory.end(), row, row + n);
    const uchar* h = mHistory.data();
    const size_t end = mHistory.size();
    const auto hashAt = [h](size_t at) {
        quint32 v;
        std::memcpy(&v, h + at, 4);
        return size_t((v * 2654435761u) >> (32 - kHashBits));
    };
    const auto note = [&](size_t at) {
        if (at + 4 > end) return;
        const qint64 place = qint64(mHistoryStart + at);
        qint64& head = mHead[hashAt(at)];
        mChain[size_t(place) & (kWindow - 1)] = head;
        head = place;
    };
    for (size_t at = start; at < end;) {
        const size_t most = std::min<size_t>(kMaxMatch, end - at);
        size_t length = 0, distance = 0;
        const auto tryAt = [&](size_t d) {
            if (d == 0 || d > at || d > kWindow) return;
            const size_t l = sameBytes(h + at, h + at - d, most);
            if (l > length) {
                length = l;
                distance = d;
            }
        };
        // The pixel before and the row above first: what sheets repeat most.
        for (const size_t d : {size_t(1), size_t(3), n, n - 3, n + 3}) {
            tryAt(d);
            if (length == most) break;
        }
        if (at + 4 <= end && length < most) {
            const qint64 place = qint64(mHistoryStart + at);
            qint64 earlier = mHead[hashAt(at)];
            for (int k = 0; k < kChainTries && earlier >= 0 && place - earlier <= qint64(kWindow);
                 ++k) {
                tryAt(size_t(place - earlier));
                if (length == most) break;
                const qint64 next = mChain[size_t(earlier) & (kWindow - 1)];
                if (next >= earlier) break;  // the slot was taken by a later place
                earlier = next;
            }
        }
        if (length < kMinMatch) {
            note(at);
            emit(quint32(h[at]));
            ++at;
            continue;
        }
        emit(kMatchFlag | quint32(length) << 16 | quint32(distance));
        if (length < kLongMatch)
            for (size_t k = 0; k < length; ++k) note(at + k);
        else
            note(at);
        at += length;
    }
}

void RowDeflate::bits(quint64 value, unsigned count) {
    mBitBuffer |= value << mBitCount;
    mBitCount += count;
    if (mBitCount >= 32) {
        const quint32 word = quint32(mBitBuffer);
        const uchar b[4] = {uchar(word), uchar(word >> 8), uchar(word >> 16), uchar(word >> 24)};
        mOut.insert(mOut.end(), b, b + 4);
        mBitBuffer >>= 32;
        mBitCount -= 32;
    }
}

void RowDeflate::alignOut() {
    while (mBitCount > 0) {
        mOut.push_back(uchar(mBitBuffer));
        mBitBuffer >>= 8;
        mBitCount = mBitCount > 8 ? mBitCount - 8 : 0;
    }
    mBitBuffer = 0;
}

void RowDeflate::flushBlock(bool last) {
    const Tables& t = tables();
    ++mLitFreq[kEndOfBlock];
    const std::vector<uchar> litLen = codeLengths(mLitFreq, 15);
    const std::vector<uchar> distLen = codeLengths(mDistFreq, 15);
    const std::vector<unsigned short> litCode = codesFor(litLen), distCode = codesFor(distLen);
    unsigned hlit = kLitCodes, hdist = kDistCodes;
    while (hlit > 257 && litLen[hlit - 1] == 0) --hlit;
    while (hdist > 1 && distLen[hdist - 1] == 0) --hdist;

    // Both code length lists, run-length coded: 16 repeats the last length 3-6 times, 17 and
    // 18 give 3-10 and 11-138 zeros.
    std::vector<uchar> all(litLen.begin(), litLen.begin() + hlit);
    all.insert(all.end(), distLen.begin(), distLen.begin() + hdist);
    std::vector<std::pair<uchar, uchar>> runs;  // symbol, extra value
    std::vector<quint32> clFreq(19, 0);
    for (size_t i = 0; i < all.size();) {
        const uchar l = all[i];
        size_t r = 1;
        while (i + r < all.size() && all[i + r] == l) ++r;
        if (l == 0 && r >= 3) {
            const size_t take = std::min<size_t>(r, 138);
            runs.push_back(take >= 11 ? std::pair{uchar(18), uchar(take - 11)}
                                      : std::pair{uchar(17), uchar(take - 3)});
            i += take;
        } else if (l != 0 && r >= 4) {
            runs.push_back({l, 0});
            const size_t take = std::min<size_t>(r - 1, 6);
            runs.push_back({16, uchar(take - 3)});
            i += 1 + take;
        } else {
            runs.push_back({l, 0});
            ++i;
        }
    }
    for (const auto& [sym, extra] : runs) ++clFreq[sym];
    const std::vector<uchar> clLen = codeLengths(clFreq, 7);
    const std::vector<unsigned short> clCode = codesFor(clLen);
    static constexpr uchar kOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                         11, 4,  12, 3, 13, 2, 14, 1, 15};
    unsigned hclen = 19;
    while (hclen > 4 && clLen[kOrder[hclen - 1]] == 0) --hclen;

    bits(last ? 1 : 0, 1);
    bits(2, 2);  // Huffman codes of the block's own
    bits(hlit - 257, 5);
    bits(hdist - 1, 5);
    bits(hclen - 4, 4);
    for (unsigned i = 0; i < hclen; ++i) bits(clLen[kOrder[i]], 3);
    for (const auto& [sym, extra] : runs) {
        bits(clCode[sym], clLen[sym]);
        if (sym == 16) bits(extra, 2);
        if (sym == 17) bits(extra, 3);
        if (sym == 18) bits(extra, 7);
    }
    // The symbols go straight into room made for them, at most 48 bits each: a length code
    // of 15 bits and 5 extra, a distance code of 15 and 13 extra.
    const size_t start = mOut.size();
    // Room grows by half again at least: grown to the byte, it was moved (and its new pages
    // first touched) by most blocks of an export.
    const size_t room = start + mSymbols.size() * 6 + 8;
    if (room > mOut.capacity()) mOut.reserve(std::max(room, mOut.capacity() + mOut.capacity() / 2));
    mOut.resize(room);
    uchar* at = mOut.data() + start;
    quint64 buffer = mBitBuffer;
    unsigned count = mBitCount;
    const auto put = [&](quint64 value, unsigned n) {
        buffer |= value << count;
        count += n;
        if (count >= 32) {
            const quint32 word = quint32(buffer);
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(at, &word, 4);
            } else {
                at[0] = uchar(word);
                at[1] = uchar(word >> 8);
                at[2] = uchar(word >> 16);
                at[3] = uchar(word >> 24);
            }
            at += 4;
            buffer >>= 32;
            count -= 32;
        }
    };
    // Each length's code with its extra bits, and the distances rows match at most (the byte
    // before and the row above), worked out once for the block.
    struct Coded {
        quint32 bits;
        unsigned count;
    };
    std::array<Coded, kMaxMatch + 1> lengths{};
    for (unsigned length = kMinMatch; length <= kMaxMatch; ++length) {
        const unsigned lc = t.lengthCode[length], lcLen = litLen[257 + lc];
        lengths[length] = {litCode[257 + lc] | quint32(length - t.lengthBase[lc]) << lcLen,
                           lcLen + t.lengthExtra[lc]};
    }
    const auto distanceCode = [&](unsigned distance) {
        const unsigned dc = t.distCode[distance], dcLen = distLen[dc];
        return Coded{distCode[dc] | quint32(distance - t.distBase[dc]) << dcLen,
                     dcLen + t.distExtra[dc]};
    };
    const unsigned rowDistance = mRowBytes <= kWindow ? unsigned(mRowBytes) : 1u;
    const Coded before = distLen[0] ? distanceCode(1) : Coded{0, 0},
                above = distLen[t.distCode[rowDistance]] ? distanceCode(rowDistance) : before;
    for (const quint32 s : mSymbols) {
        if (!(s & kMatchFlag)) {
            put(litCode[s], litLen[s]);
            continue;
        }
        const Coded& length = lengths[(s >> 16) & 0x1ff];
        put(length.bits, length.count);
        const unsigned distance = s & 0xffff;
        const Coded d = distance == 1             ? before
                        : distance == rowDistance ? above
                                                  : distanceCode(distance);
        put(d.bits, d.count);
    }
    mOut.resize(size_t(at - mOut.data()));
    mBitBuffer = buffer;
    mBitCount = count;
    bits(litCode[kEndOfBlock], litLen[kEndOfBlock]);
    mSymbols.clear();
    std::fill(mLitFreq.begin(), mLitFreq.end(), 0);
    std::fill(mDistFreq.begin(), mDistFreq.end(), 0);
}

void RowDeflate::finish() {
    flushBlock(true);
    alignOut();
    const uchar check[4] = {uchar(mAdler >> 24), uchar(mAdler >> 16), uchar(mAdler >> 8),
                            uchar(mAdler)};
    mOut.insert(mOut.end(), check, check + 4);
}
