#pragma once
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QString>
#include <optional>

// The drawing context of a canvas, a printer page or a picture. Text size N means N units of
// the surface on every device (a pixel of a picture, a dot of a 72-dpi printer page); size 0
// is the font's own default size.
class DrawingSurface {
public:
    DrawingSurface(QPainter& painter, int width, int height);
    // For pictures: a painter of its own on the image, sized to it.
    explicit DrawingSurface(QImage& image);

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

    // "System" and "SmallSystem" name the platform's general and smallest readable fonts.
    static QString resolveFamily(const QString& name);

private:
    void applyFont();
    const QFontMetricsF& metrics();

    std::optional<QPainter> mOwnPainter;
    QPainter* mPainter;
    int mWidth;
    int mHeight;
    QString mFontName;
    QFont mFont;
    double mTextSize = 0;
    QColor mColor = Qt::black;
    double mPenSize = 1;
    std::optional<QFontMetricsF> mMetrics;
};
