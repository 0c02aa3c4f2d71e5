#include "platform/DrawingSurface.h"

#include <QFontDatabase>
#include <QPaintDevice>
#include <QPen>

DrawingSurface::DrawingSurface(QPainter& painter, int width, int height)
    : mPainter(&painter), mWidth(width), mHeight(height) {
    mFont = mPainter->font();
    mFontName = mFont.family();
    mPainter->setRenderHint(QPainter::Antialiasing, true);
    mPainter->setRenderHint(QPainter::TextAntialiasing, true);
}

DrawingSurface::DrawingSurface(QImage& image)
    : mOwnPainter(std::in_place, &image),
      mPainter(&*mOwnPainter),
      mWidth(image.width()),
      mHeight(image.height()) {
    mFont = mPainter->font();
    mFontName = mFont.family();
    mPainter->setRenderHint(QPainter::Antialiasing, true);
    mPainter->setRenderHint(QPainter::TextAntialiasing, true);
}

QString DrawingSurface::resolveFamily(const QString& name) {
    if (name.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0)
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    if (name.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0)
        return QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont).family();
    return name;
}

void DrawingSurface::setTextFont(const QString& name) {
    if (name == mFontName) return;
    mFontName = name;
    mFont.setFamily(resolveFamily(name));
    applyFont();
}

void DrawingSurface::setBold(bool on) {
    if (mFont.bold() == on) return;
    mFont.setBold(on);
    applyFont();
}

void DrawingSurface::setItalic(bool on) {
    if (mFont.italic() == on) return;
    mFont.setItalic(on);
    applyFont();
}

void DrawingSurface::setTextSize(double size) {
    if (size == mTextSize && mMetrics) return;
    mTextSize = size;
    applyFont();
}

void DrawingSurface::applyFont() {
    // Sizes are in surface units whatever the device reports as its resolution.
    double units = mTextSize > 0
                       ? mTextSize
                       : QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF();
    if (units <= 0) units = 12;
    const QPaintDevice* dev = mPainter->device();
    const double dpi = dev && dev->logicalDpiY() > 0 ? dev->logicalDpiY() : 72.0;
    mFont.setPointSizeF(units * 72.0 / dpi);
    mPainter->setFont(mFont);
    mMetrics.reset();
}

const QFontMetricsF& DrawingSurface::metrics() {
    if (!mMetrics) {
        if (mPainter->font() != mFont) mPainter->setFont(mFont);
        mMetrics.emplace(mFont, mPainter->device());
    }
    return *mMetrics;
}

double DrawingSurface::textAscent() {
    return metrics().ascent();
}

double DrawingSurface::textHeight() {
    const auto& m = metrics();
    return m.ascent() + m.descent();
}

double DrawingSurface::stringWidth(const QString& text) {
    return metrics().horizontalAdvance(text);
}

void DrawingSurface::setForeColor(const QColor& c) {
    mColor = c;
}

void DrawingSurface::setPenSize(double size) {
    mPenSize = size;
}

void DrawingSurface::drawString(const QString& text, double x, double baseline) {
    metrics();  // makes sure the painter carries the current font
    mPainter->setPen(mColor);
    mPainter->drawText(QPointF(x, baseline), text);
}

void DrawingSurface::drawLine(double x1, double y1, double x2, double y2) {
    QPen pen(mColor, mPenSize, Qt::SolidLine, Qt::FlatCap);
    mPainter->setPen(pen);
    mPainter->drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void DrawingSurface::fillRect(double x, double y, double w, double h) {
    mPainter->fillRect(QRectF(x, y, w, h), mColor);
}

void DrawingSurface::drawRect(double x, double y, double w, double h) {
    if (w <= 0 || h <= 0) return;
    const bool aa = mPainter->testRenderHint(QPainter::Antialiasing);
    mPainter->setRenderHint(QPainter::Antialiasing, false);
    mPainter->setPen(QPen(mColor, 0));
    mPainter->setBrush(Qt::NoBrush);
    mPainter->drawRect(QRectF(x, y, w - 1, h - 1));
    mPainter->setRenderHint(QPainter::Antialiasing, aa);
}

void DrawingSurface::drawPicture(const QImage& image, const QRectF& dest, const QRectF& source) {
    mPainter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    mPainter->drawImage(dest, image, source);
}
