#pragma once
#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <vector>

// A zlib stream of picture rows, made for what sheets hold: long runs of one value and rows
// that repeat the row above. Each byte is matched only against the byte before it and the
// byte above it, both found with word-wide comparisons; blocks get Huffman codes of their own.
// A general matcher spends most of an export searching for strings a sheet does not have.
//
// The output depends only on the rows, never on how they were handed in.
class RowDeflate {
public:
    // Starts a stream of rows of rowBytes bytes each.
    void reset(size_t rowBytes);
    void addRow(const uchar* row);
    void finish();  // the last block and the check value
    // Compressed bytes not yet taken; the caller removes what it has written.
    std::vector<uchar>& out() { return mOut; }
    quint64 totalOut() const { return mTotalOut + mOut.size(); }
    // Counts bytes the caller removed from out(), for totalOut().
    void taken(size_t bytes) { mTotalOut += bytes; }

    // The stream's check value (zlib's adler32) continued over `size` bytes.
    static quint32 adler32(quint32 adler, const uchar* data, size_t size);

private:
    void literal(uchar byte);
    void match(unsigned length, unsigned distance);
    void flushBlock(bool last);
    void bits(quint64 value, unsigned count);
    void alignOut();

    size_t mRowBytes = 0;
    bool mHavePrevious = false;
    std::vector<uchar> mPrevious;
    quint32 mAdler = 1;
    // Symbols of the current block: a literal byte, or a match as 0x80000000 | length << 16
    // | distance.
    std::vector<quint32> mSymbols;
    std::vector<quint32> mLitFreq, mDistFreq;
    std::vector<uchar> mOut;
    quint64 mBitBuffer = 0;
    unsigned mBitCount = 0;
    quint64 mTotalOut = 0;
};
