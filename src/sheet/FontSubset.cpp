/*
 * Reads a TrueType font's outline and metric tables through QRawFont and writes a smaller font
 * file from them. The constructor checks every size and loca offset it relies on and sets mOk only
 * when all pass. file() walks composites out from the requested glyphs, copies only their outlines
 * and metrics into new glyf, loca and hmtx tables with unchanged glyph numbers, and assembles six
 * tables into an sfnt with its directory and head checksum adjustment.
 */
#include "sheet/FontSubset.h"

#include <QRawFont>
#include <algorithm>
#include <array>
#include <utility>

namespace {

// Big-endian reads; an offset outside the table reads as 0, so a short or missing table gives
// zeros instead of reading past its end.
quint32 u16(const QByteArray& t, qsizetype at) {
    if (at < 0 || at + 2 > t.size()) return 0;
    return quint32(uchar(t[at])) << 8 | uchar(t[at + 1]);
}

int s16(const QByteArray& t, qsizetype at) {
    return int(qint16(quint16(u16(t, at))));
}

quint32 u32(const QByteArray& t, qsizetype at) {
    return u16(t, at) << 16 | u16(t, at + 2);
}

void put16(QByteArray& t, qsizetype at, quint32 v) {
    t[at] = char(v >> 8);
    t[at + 1] = char(v);
}

void put32(QByteArray& t, qsizetype at, quint32 v) {
    put16(t, at, v >> 16);
    put16(t, at + 2, v & 0xffff);
}

void append32(QByteArray& t, quint32 v) {
    t.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}

// The sfnt checksum: big-endian words summed with 32-bit wraparound, the last word padded with
// zero bytes.
quint32 checksum(const QByteArray& t) {
    quint32 sum = 0;
    for (qsizetype i = 0; i < t.size(); i += 4) {
        quint32 word = 0;
        for (int k = 0; k < 4; ++k) word = word << 8 | (i + k < t.size() ? uchar(t[i + k]) : 0u);
        sum += word;
    }
    return sum;
}

QByteArray tag(const char* name) {
    return QByteArray(name, 4);
}

// The PostScript name (name 6) from the name table: Windows Unicode or Macintosh Roman.
QString readPostScriptName(const QByteArray& t) {
    // Record count at 2, string storage offset at 4, then 12-byte records: platform at 0, name ID
    // at 6, length at 8, offset at 10.
    const quint32 count = u16(t, 2), strings = u16(t, 4);
    for (quint32 i = 0; i < count; ++i) {
        const qsizetype record = 6 + qsizetype(i) * 12;
        if (record + 12 > t.size() || u16(t, record + 6) != 6) continue;
        const quint32 platform = u16(t, record), length = u16(t, record + 8);
        const qsizetype at = qsizetype(strings) + u16(t, record + 10);
        if (at + length > t.size()) continue;
        QString name;
        // Platforms 0 and 3 hold UTF-16 big-endian, read a unit at a time; other platforms than 0,
        // 1 and 3 give an empty name, so the next record is tried.
        if (platform == 3 || platform == 0) {
            for (quint32 k = 0; k + 1 < length; k += 2) name += QChar(char16_t(u16(t, at + k)));
        } else if (platform == 1) {
            name = QString::fromLatin1(t.constData() + at, length);
        }
        // Only what a PDF name holds without escapes.
        QString clean;
        for (QChar c : name)
            if (c.unicode() > 32 && c.unicode() < 127 && !QStringLiteral("[](){}<>/%#").contains(c))
                clean += c;
        if (!clean.isEmpty()) return clean;
    }
    return {};
}

}  // namespace

FontSubset::FontSubset(const QRawFont& font) {
    if (!font.isValid()) return;
    mHead = font.fontTable("head");
    mHhea = font.fontTable("hhea");
    mMaxp = font.fontTable("maxp");
    mHmtx = font.fontTable("hmtx");
    mGlyf = font.fontTable("glyf");
    const QByteArray loca = font.fontTable("loca");
    if (mHead.size() < 54 || mHhea.size() < 36 || mMaxp.size() < 6 || mGlyf.isEmpty() ||
        loca.isEmpty())
        return;
    mUnitsPerEm = int(u16(mHead, 18));
    if (mUnitsPerEm < 16 || mUnitsPerEm > 16384) return;
    mGlyphCount = int(u16(mMaxp, 4));
    mMetricCount = int(u16(mHhea, 34));
    // indexToLocFormat 1 means 32-bit offsets; 0 means 16-bit offsets stored halved, hence the
    // doubling below.
    const bool longOffsets = s16(mHead, 50) == 1;
    if (mGlyphCount < 1 || mMetricCount < 1 || mMetricCount > mGlyphCount ||
        mHmtx.size() < qsizetype(mMetricCount) * 4 ||
        loca.size() < qsizetype(mGlyphCount + 1) * (longOffsets ? 4 : 2))
        return;
    mLoca.resize(size_t(mGlyphCount) + 1);
    for (int i = 0; i <= mGlyphCount; ++i) {
        const quint32 at =
            longOffsets ? u32(loca, qsizetype(i) * 4) : u16(loca, qsizetype(i) * 2) * 2;
        // Offsets stay within glyf and never decrease, so glyph g spans mLoca[g] to mLoca[g+1]
        // inside glyf; equal offsets mean an empty glyph.
        if (at > quint32(mGlyf.size()) || (i > 0 && at < mLoca[size_t(i) - 1])) return;
        mLoca[size_t(i)] = at;
    }
    for (int i = 0; i < 4; ++i) mBox[i] = s16(mHead, 36 + 2 * i);
    mAscent = s16(mHhea, 4);
    mDescent = s16(mHhea, 6);
    const QByteArray os2 = font.fontTable("OS/2");
    // sCapHeight exists from OS/2 version 2 on; a missing table reads version 0 and falls back to
    // the ascent.
    mCapHeight = u16(os2, 0) >= 2 && os2.size() >= 90 ? s16(os2, 88) : mAscent;
    const QByteArray post = font.fontTable("post");
    // italicAngle is 16.16 fixed point: 0xFFF40000 reads -12.0.
    if (post.size() >= 8) mItalicAngle = double(qint32(u32(post, 4))) / 65536.0;
    mPostScriptName = readPostScriptName(font.fontTable("name"));
    mOk = true;
}

int FontSubset::advance(quint32 glyph) const {
    if (!mOk || glyph >= quint32(mGlyphCount)) return 0;
    // Glyphs past the last long metric share its advance: with 3 long metrics glyph 7 reads glyph
    // 2's.
    const int metric = std::min(int(glyph), mMetricCount - 1);
    return int(u16(mHmtx, qsizetype(metric) * 4));
}

QByteArray FontSubset::file(const std::vector<quint32>& glyphs) const {
    if (!mOk) return {};
    // The glyphs kept: those asked for, glyph 0, and every part of a composite, however deep.
    std::vector<bool> keep(size_t(mGlyphCount), false);
    std::vector<quint32> todo{0};
    for (quint32 g : glyphs)
        if (g < quint32(mGlyphCount)) todo.push_back(g);
    while (!todo.empty()) {
        const quint32 g = todo.back();
        todo.pop_back();
        if (keep[g]) continue;
        keep[g] = true;
        const qsizetype start = mLoca[g], end = mLoca[g + 1];
        // A negative contour count in the 10-byte header marks a composite; simple and empty
        // glyphs have no parts.
        if (end - start < 10 || s16(mGlyf, start) >= 0) continue;
        qsizetype at = start + 10;
        for (;;) {
            if (at + 4 > end) break;
            const quint32 flags = u16(mGlyf, at), part = u16(mGlyf, at + 2);
            if (part < quint32(mGlyphCount) && !keep[part]) todo.push_back(part);
            // Each component has flags and a glyph index, then two word (flag 0x1) or byte
            // arguments, then one scale (0x8), x and y scales (0x40) or a 2x2 matrix (0x80); 0x20
            // says another follows.
            at += 4 + ((flags & 0x1) ? 4 : 2);
            if (flags & 0x8)
                at += 2;
            else if (flags & 0x40)
                at += 4;
            else if (flags & 0x80)
                at += 8;
            if (!(flags & 0x20)) break;
        }
    }
    // Glyphs after the last kept one are dropped and the rest keep their numbers: keeping {0, 3}
    // of 500 gives count 4.
    int count = mGlyphCount;
    while (count > 1 && !keep[size_t(count) - 1]) --count;

    QByteArray glyf, loca, hmtx;
    loca.reserve(qsizetype(count + 1) * 4);
    hmtx.reserve(qsizetype(count) * 4);
    for (int g = 0; g < count; ++g) {
        append32(loca, quint32(glyf.size()));
        if (!keep[size_t(g)]) {
            append32(hmtx, 0);
            continue;
        }
        const qsizetype start = mLoca[size_t(g)], end = mLoca[size_t(g) + 1];
        glyf.append(mGlyf.constData() + start, end - start);
        while (glyf.size() % 4) glyf.append('\0');
        const int metric = std::min(g, mMetricCount - 1);
        // The bearing sits in the long metric for the first mMetricCount glyphs, then in the array
        // after them: with 3 long metrics glyph 5 reads offset 16. Each subset glyph gets a long
        // metric, hence hhea's count below.
        const qsizetype lsbAt = g < mMetricCount
                                    ? qsizetype(g) * 4 + 2
                                    : qsizetype(mMetricCount) * 4 + qsizetype(g - mMetricCount) * 2;
        QByteArray entry(4, '\0');
        put16(entry, 0, u16(mHmtx, qsizetype(metric) * 4));
        put16(entry, 2, u16(mHmtx, lsbAt));
        hmtx.append(entry);
    }
    append32(loca, quint32(glyf.size()));

    QByteArray head = mHead, hhea = mHhea, maxp = mMaxp;
    put32(head, 8, 0);   // checkSumAdjustment, set once the file is whole
    put16(head, 50, 1);  // long offsets
    put16(hhea, 34, quint32(count));
    put16(maxp, 4, quint32(count));

    std::vector<std::pair<QByteArray, const QByteArray*>> tables{
        {tag("glyf"), &glyf}, {tag("head"), &head}, {tag("hhea"), &hhea},
        {tag("hmtx"), &hmtx}, {tag("loca"), &loca}, {tag("maxp"), &maxp}};
    // Directory entries must be in ascending tag order.
    std::sort(tables.begin(), tables.end());

    const quint32 n = quint32(tables.size());
    // power is the largest power of two not above n: for six tables, searchRange 64, entrySelector
    // 2, rangeShift 32.
    quint32 power = 1, log2 = 0;
    while (power * 2 <= n) power *= 2, ++log2;
    QByteArray out;
    append32(out, 0x00010000);
    out.append(char(n >> 8)).append(char(n));
    out.append(char((power * 16) >> 8)).append(char(power * 16));
    out.append(char(log2 >> 8)).append(char(log2));
    out.append(char(((n - power) * 16) >> 8)).append(char((n - power) * 16));
    // Data begins after the 12-byte header and 16 bytes per entry; each table starts on a 4-byte
    // boundary, its recorded length unpadded.
    quint32 offset = 12 + 16 * n;
    qsizetype headAt = 0;
    for (const auto& [name, data] : tables) {
        out.append(name);
        append32(out, checksum(*data));
        append32(out, offset);
        append32(out, quint32(data->size()));
        if (name == "head") headAt = offset;
        offset += quint32((data->size() + 3) & ~qsizetype(3));
    }
    for (const auto& table : tables) {
        out.append(*table.second);
        while (out.size() % 4) out.append('\0');
    }
    // checkSumAdjustment makes the whole file sum to 0xB1B0AFBA; it and head's directory checksum
    // are both taken with the field still 0.
    put32(out, headAt + 8, 0xB1B0AFBAu - checksum(out));
    return out;
}
