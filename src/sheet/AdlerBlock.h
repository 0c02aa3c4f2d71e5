#pragma once
// The SSE2 arithmetic of zlib's adler32 over one block of at most 5552 bytes, sixteen bytes a
// step: RowDeflate::adler32 runs it over plain bytes, the picture writer over the grey bytes it
// makes, in the same pass. Over a block of n bytes, s1 grows by the bytes' sum and s2 by
// n * s1 plus each byte times its distance from the block's end; the distance splits into whole
// steps (16 * the sums of the steps before, accumulated in `before`) and the place within the
// step (weights 16 down to 1). 5552 bytes keep every lane within 32 bits.
#include <QtGlobal>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define QUILLMERE_ADLER_SSE2 1
#include <emmintrin.h>

class AdlerBlock {
public:
    static constexpr quint64 kBase = 65521;
    static constexpr int kMostBytes = 5552;

    void add(__m128i bytes) {
        const __m128i zero = _mm_setzero_si128();
        mBefore = _mm_add_epi32(mBefore, mSum);
        mSum = _mm_add_epi32(mSum, _mm_sad_epu8(bytes, zero));
        mWeighted = _mm_add_epi32(
            mWeighted,
            _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(bytes, zero), weightsLow()),
                          _mm_madd_epi16(_mm_unpackhi_epi8(bytes, zero), weightsHigh())));
    }
    // Four steps of sixteen bytes of 255 each, as four add()s of them would count them.
    void addWhite4() {
        const __m128i zero = _mm_setzero_si128(), white = _mm_set1_epi32(-1);
        const __m128i sum = _mm_sad_epu8(white, zero);
        const __m128i weighted =
            _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(white, zero), weightsLow()),
                          _mm_madd_epi16(_mm_unpackhi_epi8(white, zero), weightsHigh()));
        // The steps see the sum before them grow by one step's each time: 4 sums and 6 steps.
        mBefore = _mm_add_epi32(_mm_add_epi32(mBefore, _mm_slli_epi32(mSum, 2)),
                                _mm_add_epi32(_mm_slli_epi32(sum, 2), _mm_slli_epi32(sum, 1)));
        mSum = _mm_add_epi32(mSum, _mm_slli_epi32(sum, 2));
        mWeighted = _mm_add_epi32(mWeighted, _mm_slli_epi32(weighted, 2));
    }
    // Folds the block's `size` bytes (a multiple of 16) into the running sums.
    void fold(quint64& s1, quint64& s2, quint64 size) const {
        s2 = (s2 + size * s1 + 16 * total(mBefore) + total(mWeighted)) % kBase;
        s1 = (s1 + total(mSum)) % kBase;
    }

private:
    static __m128i weightsLow() { return _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9); }
    static __m128i weightsHigh() { return _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1); }
    static quint64 total(__m128i v) {
        v = _mm_add_epi32(v, _mm_srli_si128(v, 8));
        v = _mm_add_epi32(v, _mm_srli_si128(v, 4));
        return quint64(quint32(_mm_cvtsi128_si32(v)));
    }
    __m128i mSum = _mm_setzero_si128(), mBefore = mSum, mWeighted = mSum;
};
#endif
