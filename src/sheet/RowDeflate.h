#pragma once
#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// A zlib stream of picture rows, made for what sheets hold: long runs of one value and rows
// that repeat the row above. Each byte is matched only against the byte before it and the
// byte above it, both found with word-wide comparisons; blocks get Huffman codes of their own.
// A general matcher spends most of an export searching for strings a sheet does not have.
// Rows of colour may also look for strings: the pixel before, the pixels above either side,
// and a few earlier places with the same four bytes.
//
// The output depends only on the rows, never on how they were handed in.
class RowDeflate {
public:
    // Starts a stream of rows of rowBytes bytes each, looking for strings or not.
    void reset(size_t rowBytes, bool strings = false);
    void addRow(const uchar* row);
    // The same, with the row's check value on its own (adler32 from 1) already known.
    void addRow(const uchar* row, quint32 rowAdler);
    // A row equal to the last one added: the same bytes as addRow() of it, without looking
    // at them again. Needs a row before it.
    void addRepeatedRow();
    void finish();  // the last block and the check value
    // Compressed bytes not yet taken; the caller removes what it has written.
    std::vector<uchar>& out() { return mOut; }
    quint64 totalOut() const { return mTotalOut + mOut.size(); }
    // Counts bytes the caller removed from out(), for totalOut().
    void taken(size_t bytes) { mTotalOut += bytes; }

    // The stream's check value (zlib's adler32) continued over `size` bytes.
    static quint32 adler32(quint32 adler, const uchar* data, size_t size);
    // The check value of two pieces joined: `first` of the first piece, `second` of the second
    // alone (started from 1), which is `size` bytes long.
    static quint32 adler32Combine(quint32 first, quint32 second, quint64 size);

private:
    template <typename Emit>
    void matchRow(const uchar* row, const uchar* up, bool above, Emit&& emit) const;
    void emit(quint32 symbol);
    void addNewRow(const uchar* row, quint32 rowAdler);  // one that differs from the last
    void matchStrings(const uchar* row);
    void keepWindow();  // drops history older than a window, now and then
    void flushBlock(bool last);
    void bits(quint64 value, unsigned count);
    void alignOut();

    size_t mRowBytes = 0;
    // Strings: the rows so far, from at least a window before the current row, and chains of
    // earlier places with the same four bytes, by place in the stream.
    bool mStrings = false;
    std::vector<uchar> mHistory;
    quint64 mHistoryStart = 0;  // the place of mHistory[0]
    std::vector<qint64> mHead, mChain;
    bool mHavePrevious = false;
    std::vector<uchar> mPrevious;
    quint32 mAdler = 1;
    // What the last row comes to on its own: its check value from 1, and its symbols as a
    // row repeating it, found on its first repeat.
    quint32 mRowAdler = 1;
    bool mRepeatKnown = false;
    std::vector<quint32> mRepeatSymbols;
    std::vector<std::pair<quint32, quint32>> mRepeatCounts;  // code, times
    // Symbols of the current block: a literal byte, or a match as 0x80000000 | length << 16
    // | distance.
    std::vector<quint32> mSymbols;
    std::vector<quint32> mLitFreq, mDistFreq;
    std::vector<uchar> mOut;
    quint64 mBitBuffer = 0;
    unsigned mBitCount = 0;
    quint64 mTotalOut = 0;
};
