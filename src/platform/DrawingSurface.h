#pragma once
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

struct TextMeasures;

// The drawing context of a canvas, a printer page or a picture. Text size N means N units of
// the surface on every device (a pixel of a picture, a dot of a 72-dpi printer page); size 0
// is the font's own default size.
class DrawingSurface {
public:
    // A font as the text caches know it: everything but the size, written out once per style,
    // and the size in full.
    struct FaceKey {
        QString style;
        double size;
        bool operator==(const FaceKey&) const = default;
        friend size_t qHash(const FaceKey& k, size_t seed = 0) {
            return qHashMulti(seed, k.style, k.size);
        }
    };

    // What a surface drew, kept to be played back onto any band of rows of a picture: a large
    // picture is then drawn a few rows at a time, each band getting the same painter calls as
    // the whole picture would, shifted by whole rows.
    class Recording {
    public:
        void clear() { mOps.clear(); }
        bool empty() const { return mOps.empty(); }
        // True when every colour drawn has equal red, green and blue: drawn on white, such
        // drawing leaves only grey pixels.
        bool onlyGrey() const;
        // Plays the drawing that may reach rows [top, top + rows) onto painter, whose device
        // is those rows (row top lands on its row 0), with the render hints a surface sets.
        void play(QPainter& painter, int top, int rows) const;
        // The rows of a picture `height` rows tall that each drawing operation may change, as
        // ranges [first, last) in order of their first rows; every other row stays as it was.
        // Generous: a row that no range holds is not drawn on.
        std::vector<std::pair<int, int>> rowsReached(int height) const;

        // The drawing in order, for writers of other formats. Text comes with its font as
        // set on the surface; a frame is a one-pen outline of the rectangle on whole pixels.
        class Visitor {
        public:
            virtual ~Visitor() = default;
            virtual void text(const QFont& font, const FaceKey& face, const QColor& color,
                              QPointF at, const QString& text) = 0;
            virtual void line(const QPen& pen, QPointF from, QPointF to) = 0;
            virtual void fill(const QRectF& rect, const QColor& color) = 0;
            virtual void frame(const QRectF& rect, const QColor& color) = 0;
            virtual void picture(const QImage& image, const QRectF& dest, const QRectF& source) = 0;
        };
        void visit(Visitor& visitor) const;

    private:
        friend class DrawingSurface;
        struct Text {
            QFont font;
            FaceKey face;  // names the font for the outline cache without holding it
            QColor color;
            QPointF at;
            QString text;
        };
        struct Line {
            QPen pen;
            QPointF from, to;
        };
        struct Fill {
            QRectF rect;
            QColor color;
        };
        struct Frame {
            QRectF rect;
            QColor color;
        };
        struct Picture {
            QImage image;
            QRectF dest, source;
        };
        using Shape = std::variant<Line, Fill, Frame, Picture>;
        struct Op {
            double top, bottom;  // rows the op may touch, generously
            std::variant<Text, Shape> what;
        };
        // Draws a shape as a surface does, whether played back or drawn at once.
        static void paint(QPainter& painter, const Shape& shape);
        std::vector<Op> mOps;
    };

    DrawingSurface(QPainter& painter, int width, int height);
    // For pictures: a painter of its own on the image, sized to it.
    explicit DrawingSurface(QImage& image);
    // Records into `recording` instead of drawing, measuring text as a surface on a picture
    // of that size (and a new picture's resolution) would.
    DrawingSurface(Recording& recording, int width, int height);
    // The same, measuring text as a device of `dpi` dots per inch does.
    DrawingSurface(Recording& recording, int width, int height, int dpi);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

    void setTextFont(const QString& name);
    QString textFont() const { return mFontName; }
    void setBold(bool on);
    bool bold() const { return mFont.bold(); }
    void setItalic(bool on);
    bool italic() const { return mFont.italic(); }
    void setTextSize(double size);
    double textSize() const { return mTextSize; }

    void setForeColor(const QColor& c);
    QColor foreColor() const { return mColor; }
    void setPenSize(double size);  // pen width and height alike
    double penSize() const { return mPenSize; }

    double textAscent();
    double textHeight();  // line height: ascent + descent
    double stringWidth(const QString& text);

    void drawString(const QString& text, double x, double baseline);
    void drawLine(double x1, double y1, double x2, double y2);
    void fillRect(double x, double y, double w, double h);
    void drawRect(double x, double y, double w, double h);  // a one-pen outline inside the box
    void drawPicture(const QImage& image, const QRectF& dest, const QRectF& source);

    QPainter& painter() { return *mPainter; }

    // Gives a picture the resolution whose text measures a device of `dpi` would give.
    static void setDotsPerInch(QImage& image, int dpi);

    // Threads drawing text on pictures share the coverage of the glyphs they filled; this lets
    // go of what no thread holds, so that the next glyphs are filled afresh.
    static void forgetKeptCoverage();

    // "System" and "SmallSystem" name the platform's general and smallest readable fonts.
    static QString resolveFamily(const QString& name);

private:
    void takePainter();  // its font as the surface's, and the render hints every surface uses
    // Records the shape, reaching rows [top, bottom), or draws it now.
    void add(double top, double bottom, Recording::Shape shape);
    void applyFont();
    const QFontMetricsF& metrics();
    const FaceKey& faceKey();
    TextMeasures& measures();
    TextMeasures& lineMeasures();  // measures() with the ascent and descent known

    std::optional<QImage> mMetricsImage;  // a recording surface's stand-in device
    bool mOnPicture = false;              // large text is filled from kept outlines
    FaceKey mFaceKey{};                   // style made when first needed, size kept current
    Recording* mRecording = nullptr;
    std::optional<QPainter> mOwnPainter;
    QPainter* mPainter;
    int mWidth;
    int mHeight;
    QString mFontName;
    QFont mFont;
    double mTextSize = 0;
    QColor mColor = Qt::black;
    double mPenSize = 1;
    bool mFontApplied = false;
    std::optional<QFontMetricsF> mMetrics;
    // What the current font measures, shared by the surfaces of this thread.
    std::shared_ptr<TextMeasures> mMeasures;
};
