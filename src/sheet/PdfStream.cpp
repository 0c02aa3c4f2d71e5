/*
 * Writes a PDF 1.4 file to a device as it goes. The constructor writes the header. Each addPage
 * replays a drawing recording through State, which, as the recording's visitor, turns text, line,
 * fill, frame and picture calls into content-stream operators, then writes the page object and its
 * compressed contents at once. Fonts met on any page stay in State, and their glyph use and
 * Unicode meanings build up across pages; they, the one resource dictionary all pages share, the
 * page tree, catalog, info and cross-reference table are written only by finish. The first failed
 * write or compression records an error, and every later write then fails.
 */
#include "sheet/PdfStream.h"

#include "sheet/FontSubset.h"

#include <QDateTime>
#include <QGlyphRun>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <zlib.h>

// Parts of the writer's state; named, since the state is a member of a class with linkage.
namespace pdfstream {

// Numbers to a hundredth of a point, which no printer or eye resolves, without trailing zeros.
void num(QByteArray& out, double v, int decimals = 2) {
    // Only 2 and 3 decimals are asked for here. The value is rounded once to whole hundredths or
    // thousandths: -1.5 with 2 decimals gives n = -150 and is written "-1.5", while -0.004 rounds
    // to 0 and is written "0" with no sign.
    const double scale = decimals == 3 ? 1000 : 100;
    long long n = std::llround(v * scale);
    if (n < 0) {
        out += '-';
        n = -n;
    }
    const long long whole = n / (long long)scale;
    long long part = n % (long long)scale;
    char buf[32];
    int len = 0;
    long long w = whole;
    // Digits come out lowest first and are appended in reverse; the do-while writes "0" for a zero
    // whole part.
    do {
        buf[len++] = char('0' + w % 10);
        w /= 10;
    } while (w > 0);
    while (len > 0) out += buf[--len];
    if (part == 0) return;
    int digits = decimals;
    while (part % 10 == 0) part /= 10, --digits;
    out += '.';
    char frac[8];
    // Filled from the right so leading zeros stay: 0.05 has part 5 and two digits, giving ".05".
    for (int i = digits - 1; i >= 0; --i, part /= 10) frac[i] = char('0' + part % 10);
    out.append(frac, digits);
}

// The low 16 bits as four capital hex digits, the two-byte codes of PDF hex strings; 0x41 gives
// "0041".
void hex4(QByteArray& out, quint32 v) {
    static const char digits[] = "0123456789ABCDEF";
    out += digits[(v >> 12) & 15];
    out += digits[(v >> 8) & 15];
    out += digits[(v >> 4) & 15];
    out += digits[v & 15];
}

// compressBound is zlib's worst case for the input, so one call suffices; compress2 then sets size
// to the bytes it used. An empty result means zlib failed, since even empty input deflates to a
// header.
QByteArray deflated(const QByteArray& data) {
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return {};
    out.resize(qsizetype(size));
    return out;
}

// A PDF text string: UTF-16 with its byte order mark, as hex.
QByteArray textString(const QString& text) {
    // Iterating a QString yields UTF-16 code units, so a character beyond 16 bits goes out as its
    // two surrogates; "Hi" becomes <FEFF00480069>.
    QByteArray out("<FEFF");
    for (QChar c : text) hex4(out, c.unicode());
    out += '>';
    return out;
}

struct Colour {
    int r = -1, g = -1, b = -1;
    bool operator==(const Colour&) const = default;
};

// rgb() keeps red, green and blue only; any alpha is not written.
Colour colourOf(const QColor& c) {
    const QRgb rgb = c.rgb();
    return {qRed(rgb), qGreen(rgb), qBlue(rgb)};
}

// Each component as a fraction of 255 with three decimals: 128 becomes 0.502 and 255 becomes 1. op
// is "rg" for fill, "RG" for stroke.
void colour(QByteArray& out, const Colour& c, const char* op) {
    for (int v : {c.r, c.g, c.b}) {
        num(out, v / 255.0, 3);
        out += ' ';
    }
    out += op;
    out += '\n';
}

// One per face, shared by every page; a face drawn as outlines gets no object, name or used list.
struct Font {
    FontSubset subset;
    bool outlines = false;  // drawn as paths: not a TrueType font
    int object = 0;         // the Type0 font
    QByteArray name;        // its resource name, F1, F2, …
    // Indexed by glyph id and sized to the subset's glyph count; the glyphs marked here are those
    // the embedded subset keeps.
    std::vector<bool> used;
    std::map<quint32, QString> unicode;  // what each used glyph stands for
    explicit Font(const QRawFont& raw) : subset(raw) {}
    // Advance 1229 in a 2048-unit em gives 1229 * 100000 / 2048 = 60009.77, rounded to 60010, so
    // 600.1.
    double width(quint32 glyph) const {  // as written in the widths array, per 1000 em
        return std::round(subset.advance(glyph) * 100000.0 / subset.unitsPerEm()) / 100;
    }
};

struct Run {
    int font = 0;
    QRawFont raw;  // the face at its size: its outlines, its style
    std::vector<quint32> glyphs;
    std::vector<QPointF> at;  // from the text's origin on its baseline
};
using Shaped = std::vector<Run>;

struct ShapeKey {
    DrawingSurface::FaceKey face;
    QString text;
    bool operator==(const ShapeKey&) const = default;
};
// An indirect reference: "12 0 R".
QByteArray ref(int number) {
    return QByteArray::number(number) + " 0 R";
}

size_t qHash(const ShapeKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.face, k.text);
}

}  // namespace pdfstream

using namespace pdfstream;

struct PdfStream::State : DrawingSurface::Recording::Visitor {
    QIODevice& out;
    QSizeF paper;
    QRectF area;
    QString error;
    qint64 written = 0;
    // offsets[n] is where object n begins, taken just before it is written; the cross-reference
    // table lists them in number order.
    std::vector<qint64> offsets{0};  // by object number; 0 is the free list's head
    std::vector<int> pages;
    std::vector<std::unique_ptr<Font>> fonts;
    QHash<QString, int> fontByKey;
    std::vector<std::pair<QByteArray, int>> images;  // resource name, object
    // Shaped text by face and string, so repeated labels are laid out once.
    QHash<ShapeKey, Shaped> shapes;
    // QTextLayout measures against this device, so text is shaped at the resolution the
    // recording's surfaces use.
    QImage device{1, 1, QImage::Format_RGB32};  // measures as the recording surfaces do

    // The page being made and what its operators have set.
    QByteArray content;
    bool inText = false;
    bool haveLine = false;
    double lineX = 0, lineY = 0;
    int textFont = -1;
    double textSize = -1;
    int textMode = 0;
    Colour fillColour, strokeColour;
    double lineWidth = 1;

    State(QIODevice& o, const QSizeF& p, const QRectF& a) : out(o), paper(p), area(a) {
        DrawingSurface::setDotsPerInch(device, PdfStream::kDpi);
        // Numbers 1 to 3 are taken now so pages can refer to the page tree (2) and the shared
        // resources (3) before either exists; reserve() hands out 4 onward.
        offsets.resize(4);  // 1 catalog, 2 page tree, 3 resources: written last
    }

    // Recorded coordinates start at the printable area's top-left and grow down; PDF's start at
    // the paper's bottom-left and grow up. With paper 842 high and area top 36, y = 10 becomes 842
    // - 36 - 10 = 796.
    double X(double x) const { return area.left() + x; }
    double Y(double y) const { return paper.height() - area.top() - y; }

    // Once a write has failed, error keeps the device's reason and every later call returns false
    // without touching the device. written is the file offset object() records.
    bool write(const QByteArray& bytes) {
        if (!error.isEmpty()) return false;
        if (out.write(bytes) != bytes.size()) {
            error = out.errorString();
            return false;
        }
        written += bytes.size();
        return true;
    }
    // The offset is filled in when the object is written; every reserved number must be written
    // before finish builds the table.
    int reserve() {
        offsets.push_back(0);
        return int(offsets.size()) - 1;
    }
    bool object(int number, const QByteArray& body) {
        offsets[size_t(number)] = written;
        return write(QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n");
    }
    bool stream(int number, QByteArray dict, const QByteArray& data) {
        const QByteArray packed = deflated(data);
        if (packed.isEmpty() && !data.isEmpty()) {
            error = QStringLiteral("not enough memory");
            return false;
        }
        // dict must end with ">>": those two bytes give way so the filter and the packed length
        // join it, e.g. "<<>>" becomes "<</Filter/FlateDecode/Length 57>>".
        dict.chop(2);  // the dictionary's closing ">>"
        dict += "/Filter/FlateDecode/Length " + QByteArray::number(packed.size()) + ">>\nstream\n";
        return object(number, dict + packed + "\nendstream");
    }

    // Keyed by family, style name, weight and style but not size: one font object serves the face
    // at every size, since Tf scales it.
    int fontFor(const QRawFont& raw) {
        const QString key = raw.familyName() + QLatin1Char('|') + raw.styleName() +
                            QLatin1Char('|') + QString::number(raw.weight()) + QLatin1Char('|') +
                            QString::number(int(raw.style()));
        const auto found = fontByKey.constFind(key);
        if (found != fontByKey.constEnd()) return *found;
        auto font = std::make_unique<Font>(raw);
        // A face the subsetter cannot read is drawn as filled outlines instead.
        font->outlines = !font->subset.ok();
        if (!font->outlines) {
            font->object = reserve();
            // Numbered by the faces met so far, outline ones included, so names may skip, as F1,
            // F3.
            font->name = "F" + QByteArray::number(fontByKey.size() + 1);
            font->used.resize(size_t(font->subset.glyphCount()), false);
        }
        fonts.push_back(std::move(font));
        fontByKey.insert(key, int(fonts.size()) - 1);
        return int(fonts.size()) - 1;
    }

    // What each glyph stands for, so that a reader can copy the text: asked of Qt's layout one
    // character at a time, which gives the glyph each character became: a ligature stands
    // for the characters it joins, a letter's joined form for the letter.
    void learnText(const QTextLine& line, const QString& text) {
        int lastFont = -1;
        quint32 lastGlyph = 0;
        QPointF lastAt;
        std::map<std::pair<int, quint32>, QString> meanings;
        // One character at a time, a surrogate pair taken together, asking for the glyph runs Qt
        // made from just that character.
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QString character = text.mid(i, length);
            const QList<QGlyphRun> runs = line.glyphRuns(int(i), int(length));
            for (const QGlyphRun& glyphRun : runs) {
                const int font = fontFor(glyphRun.rawFont());
                // Right to left, Qt gives a character's whole run: those are matched below.
                if (fonts[size_t(font)]->outlines || glyphRun.isRightToLeft()) continue;
                const QList<quint32> glyphs = glyphRun.glyphIndexes();
                const QList<QPointF> at = glyphRun.positions();
                for (qsizetype k = 0; k < glyphs.size() && k < at.size(); ++k) {
                    const quint32 g = glyphs[k];
                    // Keyed by font and glyph, since glyph ids are per font. For a ligature G of
                    // "fi", "f" yields G at some place and "i" yields G at the same place, so G
                    // means "fi".
                    QString& meaning = meanings[{font, g}];
                    // The same glyph in the same place for the next character is a ligature of
                    // both; in another place it is the same letter again.
                    if (meaning.isEmpty() ||
                        (font == lastFont && g == lastGlyph && at[k] == lastAt))
                        meaning += character;
                    lastFont = font;
                    lastGlyph = g;
                    lastAt = at[k];
                }
            }
            i += length;
        }
        // Right-to-left letters take joined forms, so their glyphs are not those of the
        // letters alone; where a run has one glyph a letter, its glyphs (in reading order,
        // placed from the right) are the letters in order.
        QList<uint> letters;
        // The strong right-to-left letters, in logical order, by code point.
        for (uint c : text.toUcs4()) {
            const QChar::Direction d = QChar::direction(char32_t(c));
            if (d == QChar::DirR || d == QChar::DirAL) letters << c;
        }
        qsizetype next = 0;
        for (const QGlyphRun& glyphRun : line.glyphRuns()) {
            if (!glyphRun.isRightToLeft()) continue;
            const QList<quint32> glyphs = glyphRun.glyphIndexes();
            const int font = fontFor(glyphRun.rawFont());
            // Once a run has more glyphs than letters remain, it and later runs are left
            // unmatched.
            if (next + glyphs.size() > letters.size()) break;
            for (quint32 g : glyphs) {
                const char32_t c = char32_t(letters[next++]);
                // try_emplace keeps a meaning the first pass found.
                meanings.try_emplace({font, g}, QString::fromUcs4(&c, 1));
            }
        }
        // emplace leaves a meaning learnt from earlier text in place.
        for (const auto& [glyph, meaning] : meanings) {
            Font& font = *fonts[size_t(glyph.first)];
            // Glyph 0 is the box of a character the font lacks: it stands for none.
            if (glyph.second > 0 && glyph.second < font.used.size())
                font.unicode.emplace(glyph.second, meaning);
        }
    }

    // Returns shaped text from the cache or lays it out once on one line; each fresh shaping marks
    // the glyphs used so the font subset keeps them.
    const Shaped& shape(const QFont& qfont, const DrawingSurface::FaceKey& face,
                        const QString& text) {
        ShapeKey key{face, text};
        auto found = shapes.constFind(key);
        if (found != shapes.constEnd()) return *found;
        // At 1024 entries the cache is emptied whole; fonts keep their used glyphs and meanings,
        // so only shaping is redone.
        if (shapes.size() >= 1024) shapes.clear();
        Shaped shaped;
        QTextLayout layout(text, qfont, &device);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        bool unknown = false;
        if (line.isValid()) {
            for (const QGlyphRun& glyphRun : line.glyphRuns()) {
                Run run;
                run.raw = glyphRun.rawFont();
                run.font = fontFor(run.raw);
                const QList<quint32> glyphs = glyphRun.glyphIndexes();
                const QList<QPointF> at = glyphRun.positions();
                for (qsizetype i = 0; i < glyphs.size() && i < at.size(); ++i) {
                    run.glyphs.push_back(glyphs[i]);
                    // Qt measures y from the line's top with the baseline at the ascent;
                    // subtracting the ascent puts a baseline glyph at y = 0.
                    run.at.push_back(at[i] - QPointF(0, line.ascent()));
                }
                Font& font = *fonts[size_t(run.font)];
                if (!font.outlines)
                    for (quint32 g : run.glyphs) {
                        // Glyph ids beyond the font's count are not marked.
                        if (g >= font.used.size()) continue;
                        font.used[g] = true;
                        // Glyph 0, a missing character's box, stands for nothing to learn.
                        unknown = unknown || (g > 0 && !font.unicode.count(g));
                    }
                shaped.push_back(std::move(run));
            }
            // learnText runs only when a used glyph has no meaning yet, so text of known glyphs
            // needs no second pass.
            if (unknown) learnText(line, text);
        }
        return *shapes.insert(key, std::move(shaped));
    }

    // haveLine goes too: the next text object starts its line matrix anew, so its first run needs
    // Tm, not a Td from the old line.
    void endText() {
        if (!inText) return;
        content += "ET\n";
        inText = false;
        haveLine = false;
    }
    void setFill(const Colour& c) {
        // Only changes are written; addPage resets the remembered colours to black, PDF's starting
        // colour, at each page.
        if (c == fillColour) return;
        fillColour = c;
        colour(content, c, "rg");
    }
    void setStroke(const Colour& c) {
        if (c == strokeColour) return;
        strokeColour = c;
        colour(content, c, "RG");
    }
    void setLineWidth(double w) {
        if (w == lineWidth) return;
        lineWidth = w;
        num(content, w);
        content += " w\n";
    }
    // A place on the page, then a space.
    void xy(double x, double y) {
        num(content, X(x));
        content += ' ';
        num(content, Y(y));
        content += ' ';
    }
    void point(double x, double y, const char* op) {
        xy(x, y);
        content += op;
        content += '\n';
    }

    void text(const QFont& qfont, const DrawingSurface::FaceKey& face, const QColor& color,
              QPointF at, const QString& text) override {
        const Shaped& shaped = shape(qfont, face, text);
        // The point size when the font has one, else its pixel size, used as points.
        const double size = qfont.pointSizeF() > 0 ? qfont.pointSizeF() : qfont.pixelSize();
        for (const Run& run : shaped) {
            const Font& font = *fonts[size_t(run.font)];
            if (run.glyphs.empty()) continue;
            // Faces without an embedded font are drawn glyph by glyph as filled paths, outside any
            // text object.
            if (font.outlines) {
                endText();
                setFill(colourOf(color));
                for (size_t i = 0; i < run.glyphs.size(); ++i)
                    outline(run.raw.pathForGlyph(run.glyphs[i]), at + run.at[i]);
                continue;
            }
            // A new text object forgets font, size and render mode, so its first run writes them.
            if (!inText) {
                content += "BT\n";
                inText = true;
                textFont = -1;
                textSize = -1;
                textMode = 0;
            }
            setFill(colourOf(color));
            if (run.font != textFont || size != textSize) {
                textFont = run.font;
                textSize = size;
                content += '/' + font.name + ' ';
                num(content, size);
                content += " Tf\n";
            }
            // Styles the font has no face for are made as Qt makes them: slanted, thickened.
            const bool slant = qfont.italic() && run.raw.style() == QFont::StyleNormal;
            // Mode 2 fills and strokes each glyph; it is chosen when a weight of DemiBold or more
            // is asked of a lighter face.
            const int mode =
                qfont.weight() >= QFont::DemiBold && run.raw.weight() < QFont::DemiBold;
            if (mode != textMode) {
                textMode = mode;
                content += mode ? "2 Tr\n" : "0 Tr\n";
            }
            if (mode) {
                // The thickening is a stroke of the outline, in the text's own colour.
                setStroke(colourOf(color));
                // A stroke of size / 24: 0.5 point at 12 points.
                setLineWidth(size / 24);
            }
            const double x = X(at.x() + run.at[0].x()), y = Y(at.y() + run.at[0].y());
            // A slanted run always sets a full matrix sheared by 0.21, and haveLine stays false
            // after it, so the next run sets its matrix again rather than moving by Td from a
            // sheared line.
            if (slant || !haveLine) {
                content += slant ? "1 0 0.21 1 " : "1 0 0 1 ";
                num(content, x);
                content += ' ';
                num(content, y);
                content += " Tm\n";
                haveLine = !slant;
            } else {
                // A relative move: from a line at x 100 to x = 150.004 writes 50, and the line
                // becomes 150.
                num(content, x - lineX);
                content += ' ';
                num(content, y - lineY);
                content += " Td\n";
            }
            // Td moves by what was written, not by what was asked: the next move starts there.
            lineX = std::round(x * 100) / 100;
            lineY = std::round(y * 100) / 100;
            glyphs(font, run, size);
        }
    }

    // The glyphs of a run from its first glyph's place: each glyph advances by its width, and
    // where Qt's layout puts the next one elsewhere (kerning, hinted advances) the difference
    // is written, once it amounts to half a thousandth of the size.
    void glyphs(const Font& font, const Run& run, double size) {
        const size_t n = run.glyphs.size();
        bool adjusted = false;
        QByteArray body;
        body += '<';
        // pen is where the text position stands after the glyphs written so far, as the font's
        // widths advance it.
        double pen = run.at[0].x();
        for (size_t i = 0; i < n; ++i) {
            if (i > 0) {
                // TJ numbers move back by thousandths of the size: at size 10, pen 5.0 and Qt's
                // next glyph at 4.9 give shift 10, and pen moves to 4.9.
                const double shift = (pen - run.at[i].x()) * 1000 / size;
                // Whole units only; what rounding leaves stays in pen, so small differences add up
                // until they are written instead of being lost.
                const long long units = std::llround(shift);
                if (units != 0) {
                    body += '>';
                    body += QByteArray::number(units);
                    body += '<';
                    pen -= double(units) * size / 1000;
                    adjusted = true;
                }
            }
            hex4(body, run.glyphs[i]);
            pen += font.width(run.glyphs[i]) * size / 1000;
        }
        body += '>';
        // A plain Tj string when no adjustment was written.
        if (adjusted) {
            content += '[';
            content += body;
            content += "]TJ\n";
        } else {
            content += body;
            content += "Tj\n";
        }
    }

    void outline(const QPainterPath& path, QPointF at) {
        if (path.isEmpty()) return;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            // A curve is a CurveToElement followed by its two data elements: control, control,
            // end, written as one c.
            if (e.type == QPainterPath::CurveToElement && i + 2 < path.elementCount()) {
                for (int k = 0; k < 3; ++k) {
                    const QPainterPath::Element p = path.elementAt(i + k);
                    xy(at.x() + p.x, at.y() + p.y);
                }
                content += "c\n";
                i += 2;
                continue;
            }
            point(at.x() + e.x, at.y() + e.y, e.type == QPainterPath::MoveToElement ? "m" : "l");
        }
        // Each glyph is filled on its own, with the nonzero winding rule.
        content += "f\n";
    }

    void line(const QPen& pen, QPointF from, QPointF to) override {
        // Path operators are not allowed inside a text object, so any open one is ended first.
        endText();
        setStroke(colourOf(pen.color()));
        setLineWidth(pen.widthF());
        point(from.x(), from.y(), "m");
        point(to.x(), to.y(), "l S");
    }
    void fill(const QRectF& rect, const QColor& color) override {
        endText();
        setFill(colourOf(color));
        // re takes the lower-left corner and an upward height: a rectangle with top 10 and height
        // 20 has bottom 30 and is drawn up 20 from Y(30).
        rectangle(rect.left(), rect.bottom(), rect.width(), rect.height(), "re f");
    }
    void frame(const QRectF& rect, const QColor& color) override {
        // A one-point pen on the rectangle's pixels: its outer edge is the box drawn.
        endText();
        setStroke(colourOf(color));
        setLineWidth(1);
        // The path lies half a point inside the left and top edges, so the one-point stroke spans
        // left to right + 1 and top to bottom + 1.
        rectangle(rect.left() + 0.5, rect.bottom() + 0.5, rect.width(), rect.height(), "re S");
    }
    void rectangle(double x, double bottom, double w, double h, const char* op) {
        xy(x, bottom);
        num(content, w);
        content += ' ';
        num(content, h);
        content += ' ';
        content += op;
        content += '\n';
    }
    void picture(const QImage& image, const QRectF& dest, const QRectF& source) override {
        endText();
        // Only the source part, as 8-bit RGB, is embedded; alpha, if any, is dropped.
        const QImage part =
            image.copy(source.toAlignedRect()).convertToFormat(QImage::Format_RGB888);
        if (part.isNull() || dest.isEmpty()) return;
        QByteArray pixels;
        pixels.reserve(qsizetype(part.width()) * part.height() * 3);
        // Rows are copied one by one because QImage pads each scanline to four bytes while the
        // image stream must be packed.
        for (int y = 0; y < part.height(); ++y)
            pixels.append(reinterpret_cast<const char*>(part.constScanLine(y)), part.width() * 3);
        // Each picture becomes its own image object, written during the page's visit, so an image
        // drawn twice is stored twice.
        const int number = reserve();
        const QByteArray name = "I" + QByteArray::number(images.size() + 1);
        images.push_back({name, number});
        // On failure the error is already set and the image is not drawn.
        if (!stream(number,
                    "<</Type/XObject/Subtype/Image/Width " + QByteArray::number(part.width()) +
                        "/Height " + QByteArray::number(part.height()) +
                        "/ColorSpace/DeviceRGB/BitsPerComponent 8>>",
                    pixels))
            return;
        // cm maps the unit square onto dest: width and height scale it, and its lower-left corner
        // goes to dest's bottom-left on the page.
        content += "q ";
        num(content, dest.width());
        content += " 0 0 ";
        num(content, dest.height());
        content += ' ';
        point(dest.left(), dest.bottom(), "cm");
        content += '/' + name + " Do Q\n";
    }

    bool addPage(const DrawingSurface::Recording& page) {
        content.resize(0);
        inText = haveLine = false;
        // The tracked state returns to PDF's start of page: black fill and stroke, width 1, no
        // text object.
        fillColour = strokeColour = Colour{0, 0, 0};
        lineWidth = 1;
        page.visit(*this);
        endText();
        // Numbers are taken after the visit, so this page's images come before it; the page refers
        // to objects 2 and 3 before they exist.
        const int pageObject = reserve(), contents = reserve();
        pages.push_back(pageObject);
        QByteArray dict = "<</Type/Page/Parent 2 0 R/Resources 3 0 R/MediaBox[0 0 ";
        num(dict, paper.width());
        dict += ' ';
        num(dict, paper.height());
        dict += "]/Contents " + ref(contents) + ">>";
        return object(pageObject, dict) && stream(contents, "<<>>", content);
    }

    bool writeFont(const Font& font) {
        std::vector<quint32> glyphs;
        for (size_t g = 0; g < font.used.size(); ++g)
            if (font.used[g]) glyphs.push_back(quint32(g));
        const QByteArray file = font.subset.file(glyphs);
        // The subset's tag follows from what it holds, so the same pages give the same file.
        quint32 hash = 2166136261u;
        for (char c : file) hash = (hash ^ uchar(c)) * 16777619u;
        QByteArray base;
        // Each step takes the hash's next base-26 digit as a capital, giving the six-letter tag.
        for (int i = 0; i < 6; ++i, hash /= 26) base += char('A' + hash % 26);
        QString ps = font.subset.postScriptName();
        // Without a PostScript name, "Font" and the resource name make one, e.g. FontF2.
        if (ps.isEmpty()) ps = QStringLiteral("Font") + QString::fromLatin1(font.name);
        base += '+' + ps.toLatin1();

        const int cid = reserve(), descriptor = reserve(), fontFile = reserve(),
                  toUnicode = reserve();
        // Font units to thousandths of an em: with 2048 units per em, em is about 0.488.
        const double em = 1000.0 / font.subset.unitsPerEm();
        QByteArray widths = "[";
        // Consecutive ids share one entry: glyphs 3, 4, 5 and 9 give [3[w3 w4 w5]9[w9]].
        for (size_t i = 0; i < glyphs.size();) {
            size_t j = i;
            while (j + 1 < glyphs.size() && glyphs[j + 1] == glyphs[j] + 1) ++j;
            widths += QByteArray::number(glyphs[i]) + '[';
            for (size_t k = i; k <= j; ++k) {
                if (k > i) widths += ' ';
                num(widths, font.width(glyphs[k]));
            }
            widths += ']';
            i = j + 1;
        }
        widths += ']';
        QByteArray box;
        for (int v :
             {font.subset.xMin(), font.subset.yMin(), font.subset.xMax(), font.subset.yMax()})
            box += QByteArray::number(qRound(v * em)) + ' ';
        box.chop(1);
        QByteArray cmap =
            "/CIDInit/ProcSet findresource begin 12 dict begin begincmap/CIDSystemInfo"
            "<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def/CMapName/Adobe-Identity-UCS def"
            "/CMapType 2 def\n1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n";
        std::vector<std::pair<quint32, QString>> known(font.unicode.begin(), font.unicode.end());
        // Blocks of at most 100 mappings, the most one bfchar block may hold.
        for (size_t i = 0; i < known.size(); i += 100) {
            const size_t end = std::min(known.size(), i + 100);
            cmap += QByteArray::number(qulonglong(end - i)) + " beginbfchar\n";
            for (size_t k = i; k < end; ++k) {
                cmap += '<';
                hex4(cmap, known[k].first);
                cmap += "><";
                for (QChar c : known[k].second) hex4(cmap, c.unicode());
                cmap += ">\n";
            }
            cmap += "endbfchar\n";
        }
        cmap += "endcmap CMapName currentdict/CMap defineresource pop end end";
        // Identity-H with an identity CID-to-glyph map makes each two-byte code that glyphs()
        // writes the glyph id itself.
        return object(font.object, "<</Type/Font/Subtype/Type0/BaseFont/" + base +
                                       "/Encoding/Identity-H/DescendantFonts[" + ref(cid) +
                                       "]/ToUnicode " + ref(toUnicode) + ">>") &&
               object(cid, "<</Type/Font/Subtype/CIDFontType2/BaseFont/" + base +
                               "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement "
                               "0>>/FontDescriptor " +
                               ref(descriptor) + "/CIDToGIDMap/Identity/W" + widths + ">>") &&
               object(descriptor,
                      "<</Type/FontDescriptor/FontName/" + base + "/Flags 4/FontBBox[" + box +
                          "]/ItalicAngle " + QByteArray::number(font.subset.italicAngle()) +
                          "/Ascent " + QByteArray::number(qRound(font.subset.ascent() * em)) +
                          "/Descent " + QByteArray::number(qRound(font.subset.descent() * em)) +
                          "/CapHeight " + QByteArray::number(qRound(font.subset.capHeight() * em)) +
                          "/StemV 80/FontFile2 " + ref(fontFile) + ">>") &&
               stream(fontFile, "<</Length1 " + QByteArray::number(file.size()) + ">>", file) &&
               stream(toUnicode, "<<>>", cmap);
    }

    bool finish(const QString& title, const QString& creator) {
        // Fonts go first, now that every page has marked its glyphs; outline faces have nothing to
        // write.
        for (const auto& font : fonts)
            if (!font->outlines && !writeFont(*font)) return false;
        QByteArray resources = "<<";
        // fontByKey counts outline faces too, so a file with only those gets an empty font
        // dictionary.
        if (!fontByKey.isEmpty()) {
            resources += "/Font<<";
            for (const auto& font : fonts)
                if (!font->outlines) resources += '/' + font->name + ' ' + ref(font->object);
            resources += ">>";
        }
        if (!images.empty()) {
            resources += "/XObject<<";
            for (const auto& [name, number] : images) resources += '/' + name + ' ' + ref(number);
            resources += ">>";
        }
        resources += ">>";
        QByteArray kids =
            "<</Type/Pages/Count " + QByteArray::number(qulonglong(pages.size())) + "/Kids[";
        for (size_t i = 0; i < pages.size(); ++i) {
            if (i > 0) kids += ' ';
            kids += ref(pages[i]);
        }
        kids += "]>>";
        // Reserved last, so the info dictionary has the highest number.
        const int info = reserve();
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // Resources, page tree and catalog are written last, under the numbers fixed in the
        // constructor.
        if (!object(3, resources) || !object(2, kids) ||
            !object(1, "<</Type/Catalog/Pages 2 0 R>>") ||
            !object(info, "<</Title" + textString(title) + "/Creator" + textString(creator) +
                              "/CreationDate(D:" +
                              now.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)>>"))
            return false;
        const qint64 xref = written;
        // Entry 0 heads the free list; each entry is exactly 20 bytes: ten-digit offset,
        // five-digit generation, type, and a two-byte line end.
        QByteArray table =
            "xref\n0 " + QByteArray::number(qulonglong(offsets.size())) + "\n0000000000 65535 f \n";
        for (size_t i = 1; i < offsets.size(); ++i) {
            QByteArray entry = QByteArray::number(offsets[i]).rightJustified(10, '0');
            table += entry + " 00000 n \n";
        }
        table += "trailer\n<</Size " + QByteArray::number(qulonglong(offsets.size())) +
                 "/Root 1 0 R/Info " + ref(info) + ">>\nstartxref\n" + QByteArray::number(xref) +
                 "\n%%EOF\n";
        return write(table);
    }
};

PdfStream::PdfStream(QIODevice& out, const QSizeF& paper, const QRectF& area)
    : d(std::make_unique<State>(out, paper, area)) {
    // The second line's high bytes by convention mark the file as binary.
    d->write("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
}

PdfStream::~PdfStream() = default;

bool PdfStream::addPage(const DrawingSurface::Recording& page) {
    // After an error no further page is written.
    return d->error.isEmpty() && d->addPage(page);
}

bool PdfStream::finish(const QString& title, const QString& creator) {
    // After a failure finish writes nothing, so the file gets no table or trailer.
    return d->error.isEmpty() && d->finish(title, creator);
}

// Empty unless a write or compression failed; then the device's message or the note on memory.
const QString& PdfStream::error() const {
    return d->error;
}
