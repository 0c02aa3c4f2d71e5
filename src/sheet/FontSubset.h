#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

class QRawFont;

// A TrueType font cut down to the glyphs a document uses, for embedding. Glyph numbers stay
// as they are (a PDF then names glyphs by their number in the whole font); the outlines of
// unused glyphs are left out and their metrics zeroed, which compresses to almost nothing.
// Hinting programs are left out too: the glyphs are drawn from their outlines alone, as Qt's
// own PDF writer and the printed pages have them.
class FontSubset {
public:
    // Reads the tables of `font`; ok() is false when it has no TrueType outlines.
    explicit FontSubset(const QRawFont& font);
    bool ok() const { return mOk; }

    int unitsPerEm() const { return mUnitsPerEm; }
    int glyphCount() const { return mGlyphCount; }
    // The advance of a glyph in font units.
    int advance(quint32 glyph) const;
    // In font units: the box of all glyphs, and the extent above and below the baseline.
    int xMin() const { return mBox[0]; }
    int yMin() const { return mBox[1]; }
    int xMax() const { return mBox[2]; }
    int yMax() const { return mBox[3]; }
    int ascent() const { return mAscent; }
    int descent() const { return mDescent; }  // negative below the baseline
    int capHeight() const { return mCapHeight; }
    double italicAngle() const { return mItalicAngle; }
    // The font's PostScript name; empty when it has none.
    QString postScriptName() const { return mPostScriptName; }

    // The font file holding `glyphs` (ascending, each below glyphCount()) and the glyphs
    // their composites are made of; glyph 0 is always kept.
    QByteArray file(const std::vector<quint32>& glyphs) const;

private:
    bool mOk = false;
    int mUnitsPerEm = 1000;
    int mGlyphCount = 0;
    int mMetricCount = 0;  // advances given in hmtx; the last one repeats
    int mBox[4] = {};
    int mAscent = 0, mDescent = 0, mCapHeight = 0;
    double mItalicAngle = 0;
    QString mPostScriptName;
    QByteArray mHead, mHhea, mMaxp, mHmtx, mGlyf;
    std::vector<quint32> mLoca;  // glyphCount() + 1 offsets into glyf
};
