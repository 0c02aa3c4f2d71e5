// Draws the program's artwork with QPainter and writes it into the resources folder given as
// the only argument: the about and splash icons at scales 1, 2 and 3, the window icon at its
// usual sizes, and the Windows icons (program and settings document) as multi-size .ico files.
// Built and run by scripts/make-artwork.sh; the generated files are committed.
#include <QByteArray>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <cstdio>

namespace {

// Every drawing is made on a 256 × 256 design grid and scaled to the target size, so each size
// is rendered sharp rather than resampled. Small sizes leave out what would turn to mush.
constexpr double kGrid = 256.0;

const QColor kInk(0x1d, 0x2a, 0x44);
const QColor kResultInk(0x1f, 0x6f, 0x8b);
const QColor kTileTop(0x39, 0x9a, 0xa8);
const QColor kTileBottom(0x1c, 0x4f, 0x6e);
const QColor kVane(0xfb, 0xf6, 0xea);
const QColor kVaneEdge(0xb8, 0xa6, 0x84);
const QColor kShaft(0x8a, 0x70, 0x4c);

QPainterPath roundedSquare(double inset, double radius) {
    QPainterPath p;
    p.addRoundedRect(QRectF(inset, inset, kGrid - 2 * inset, kGrid - 2 * inset), radius, radius);
    return p;
}

// A quill from its nib to the tip of the feather. The vane is wider on one side, as a real
// flight feather is; barbs are drawn only when there is room for them.
void drawQuill(QPainter& p, QPointF nib, QPointF tip, double width, bool detail) {
    const QPointF axis = tip - nib;
    const double len = std::hypot(axis.x(), axis.y());
    const QPointF d = axis / len;
    const QPointF n(-d.y(), d.x());
    auto at = [&](double t, double side) { return nib + d * (t * len) + n * side; };

    const double vaneStart = 0.26;
    QPainterPath vane;
    vane.moveTo(at(vaneStart, 0));
    vane.cubicTo(at(0.42, width * 0.95), at(0.80, width * 0.85), tip);
    vane.cubicTo(at(0.82, -width * 0.55), at(0.45, -width * 0.62), at(vaneStart, 0));
    vane.closeSubpath();

    // Soft shadow under the feather.
    p.save();
    p.translate(3, 4);
    p.fillPath(vane, QColor(0, 0, 0, 45));
    p.restore();

    QLinearGradient g(at(0.5, width), at(0.5, -width));
    g.setColorAt(0, kVane);
    g.setColorAt(1, QColor(0xe9, 0xdf, 0xc8));
    p.fillPath(vane, g);
    p.setPen(QPen(kVaneEdge, detail ? 2.0 : 3.0));
    p.drawPath(vane);

    if (detail) {
        // Barbs: fine lines leaving the shaft toward the tip, and two notches in the vane.
        p.setPen(QPen(QColor(0xcf, 0xc0, 0xa2), 1.3, Qt::SolidLine, Qt::RoundCap));
        for (double t = 0.34; t < 0.92; t += 0.055) {
            const double w = width * 0.75 * std::sin(M_PI * (t - vaneStart) / (1.0 - vaneStart));
            p.drawLine(at(t, 0), at(t + 0.07, w));
            p.drawLine(at(t, 0), at(t + 0.06, -w * 0.6));
        }
        p.setPen(QPen(QColor(0xb0, 0x9c, 0x78), 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at(0.55, width * 0.2), at(0.62, width * 0.9));
        p.drawLine(at(0.70, -width * 0.1), at(0.76, -width * 0.55));
    }

    // Shaft, running through the vane to the tip.
    p.setPen(QPen(kShaft, detail ? 3.2 : 5.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at(0.10, 0), at(0.97, 0));

    // The nib: a dark, cut point.
    QPainterPath nibPath;
    nibPath.moveTo(nib);
    nibPath.lineTo(at(0.13, width * 0.16));
    nibPath.lineTo(at(0.13, -width * 0.16));
    nibPath.closeSubpath();
    p.fillPath(nibPath, kInk);
}

QPainterPath textPath(const QString& text, double pixelSize, QPointF baselineRight) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(int(pixelSize));
    QPainterPath path;
    path.addText(0, 0, f, text);
    path.translate(baselineRight.x() - path.boundingRect().right(), baselineRight.y());
    return path;
}

// The worksheet on the tile: a written-out addition with its rule and result.
void drawSheet(QPainter& p, bool detail) {
    p.save();
    p.translate(122, 134);
    p.rotate(-7);
    const QRectF sheet(-70, -88, 140, 176);

    p.fillRect(sheet.translated(5, 7), QColor(0, 0, 0, 55));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(sheet, 6, 6);

    if (detail) {
        // Name line at the top of the sheet.
        p.setPen(QPen(QColor(0xb7, 0xc3, 0xcc), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(-54, -64), QPointF(40, -64));
        const double right = 30;
        p.fillPath(textPath(QStringLiteral("47"), 38, QPointF(right, -18)), kInk);
        p.fillPath(textPath(QStringLiteral("25"), 38, QPointF(right, 24)), kInk);
        p.fillPath(textPath(QStringLiteral("+"), 38, QPointF(-36, 24)), kInk);
        p.setPen(QPen(kInk, 4.5, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(-44, 38), QPointF(right + 2, 38));
        p.fillPath(textPath(QStringLiteral("72"), 38, QPointF(right, 80)), kResultInk);
    } else {
        // Too small for digits: a plus sign, two bars for the operands, the rule and the result.
        p.setPen(QPen(kInk, 14, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(-14, -52), QPointF(30, -52));
        p.drawLine(QPointF(-14, -14), QPointF(30, -14));
        p.drawLine(QPointF(-56, -14), QPointF(-30, -14));
        p.drawLine(QPointF(-43, -27), QPointF(-43, -1));
        p.setPen(QPen(kInk, 8, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(-56, 14), QPointF(34, 14));
        p.setPen(QPen(kResultInk, 14, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(-14, 44), QPointF(30, 44));
    }
    p.restore();
}

void drawAppIcon(QPainter& p, int size) {
    const bool detail = size >= 48;
    p.save();
    p.scale(size / kGrid, size / kGrid);

    const QPainterPath tile = roundedSquare(8, 46);
    QLinearGradient bg(0, 8, 0, 248);
    bg.setColorAt(0, kTileTop);
    bg.setColorAt(1, kTileBottom);
    p.fillPath(tile, bg);
    // A gentle light from the top left, like the shine on still water.
    QRadialGradient shine(QPointF(70, 50), 190);
    shine.setColorAt(0, QColor(255, 255, 255, 60));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillPath(tile, shine);

    p.setClipPath(tile);
    drawSheet(p, detail);
    if (detail)
        drawQuill(p, QPointF(160, 214), QPointF(236, 30), 30, true);
    else
        drawQuill(p, QPointF(176, 206), QPointF(240, 36), 30, false);
    p.setClipping(false);
    p.setPen(QPen(QColor(0, 0, 0, 50), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tile);
    p.restore();
}

// The settings document: a page with a folded corner, a few key=value lines, and the program's
// tile in its lower part.
void drawDocIcon(QPainter& p, int size) {
    const bool detail = size >= 32;
    p.save();
    p.scale(size / kGrid, size / kGrid);

    const double l = 36, t = 12, r = 220, b = 244, fold = 56;
    QPainterPath page;
    page.moveTo(l, t);
    page.lineTo(r - fold, t);
    page.lineTo(r, t + fold);
    page.lineTo(r, b);
    page.lineTo(l, b);
    page.closeSubpath();
    p.fillPath(page.translated(4, 5), QColor(0, 0, 0, 50));
    QLinearGradient paper(0, t, 0, b);
    paper.setColorAt(0, Qt::white);
    paper.setColorAt(1, QColor(0xee, 0xf1, 0xf4));
    p.fillPath(page, paper);
    p.setPen(QPen(QColor(0x7d, 0x8a, 0x96), size <= 16 ? 10 : 5));
    p.drawPath(page);

    QPainterPath corner;
    corner.moveTo(r - fold, t);
    corner.lineTo(r - fold, t + fold);
    corner.lineTo(r, t + fold);
    corner.closeSubpath();
    p.fillPath(corner, QColor(0xd5, 0xdc, 0xe3));
    p.drawPath(corner);

    if (detail) {
        p.setPen(QPen(QColor(0x9a, 0xa8, 0xb5), 9, Qt::SolidLine, Qt::RoundCap));
        const double widths[] = {84, 110, 64};
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(62, 52 + i * 26), QPointF(62 + widths[i], 52 + i * 26));
    }

    // The program's tile, small, as the document's badge.
    p.save();
    p.translate(60, 100);
    p.scale(136 / kGrid, 120 / kGrid * 136 / 120);
    const QPainterPath tile = roundedSquare(8, 46);
    QLinearGradient bg(0, 8, 0, 248);
    bg.setColorAt(0, kTileTop);
    bg.setColorAt(1, kTileBottom);
    p.fillPath(tile, bg);
    p.setClipPath(tile);
    drawQuill(p, QPointF(70, 220), QPointF(210, 36), 40, size >= 128);
    p.restore();
    p.restore();
}

QImage render(int size, void (*draw)(QPainter&, int)) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    draw(p, size);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

bool savePng(const QImage& image, const QString& path) {
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

void putLE16(QByteArray& a, quint16 v) {
    a.append(char(v & 0xff));
    a.append(char(v >> 8));
}

void putLE32(QByteArray& a, quint32 v) {
    for (int i = 0; i < 4; ++i) a.append(char((v >> (8 * i)) & 0xff));
}

// One .ico entry: a 32-bit bottom-up DIB with an all-clear AND mask for the small sizes (read by
// every Windows version), PNG for 256 pixels, where Windows expects it.
QByteArray icoEntryData(const QImage& image) {
    if (image.width() >= 256) {
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        image.save(&buf, "PNG");
        return png;
    }
    const int w = image.width(), h = image.height();
    QByteArray dib;
    putLE32(dib, 40);
    putLE32(dib, quint32(w));
    putLE32(dib, quint32(2 * h));  // colour rows plus mask rows
    putLE16(dib, 1);
    putLE16(dib, 32);
    putLE32(dib, 0);  // BI_RGB
    putLE32(dib, 0);
    putLE32(dib, 0);
    putLE32(dib, 0);
    putLE32(dib, 0);
    putLE32(dib, 0);
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            dib.append(char(qBlue(line[x])));
            dib.append(char(qGreen(line[x])));
            dib.append(char(qRed(line[x])));
            dib.append(char(qAlpha(line[x])));
        }
    }
    const int maskRow = ((w + 31) / 32) * 4;
    dib.append(QByteArray(maskRow * h, '\0'));
    return dib;
}

bool saveIco(const QList<QImage>& images, const QString& path) {
    QByteArray header, body;
    putLE16(header, 0);
    putLE16(header, 1);  // icon
    putLE16(header, quint16(images.size()));
    quint32 offset = 6 + 16 * quint32(images.size());
    for (const QImage& image : images) {
        const QByteArray data = icoEntryData(image);
        header.append(char(image.width() >= 256 ? 0 : image.width()));
        header.append(char(image.height() >= 256 ? 0 : image.height()));
        header.append(char(0));  // no palette
        header.append(char(0));
        putLE16(header, 1);   // planes
        putLE16(header, 32);  // bits per pixel
        putLE32(header, quint32(data.size()));
        putLE32(header, offset);
        offset += quint32(data.size());
        body += data;
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(header + body) != header.size() + body.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_artwork <resources folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists()) {
        std::fprintf(stderr, "no such folder: %s\n", argv[1]);
        return 2;
    }
    bool ok = true;
    // Natural sizes: the about icon 64, the splash icon 128 (drawn at scales 1, 2 and 3).
    for (int scale = 1; scale <= 3; ++scale) {
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
        ok &= savePng(render(64 * scale, drawAppIcon),
                      out.filePath(QStringLiteral("AboutIcon%1.png").arg(suffix)));
        ok &= savePng(render(128 * scale, drawAppIcon),
                      out.filePath(QStringLiteral("SplashIcon%1.png").arg(suffix)));
    }
    const QList<int> sizes{16, 24, 32, 48, 64, 128, 256};
    QList<QImage> app_, doc;
    for (int size : sizes) {
        const QImage a = render(size, drawAppIcon);
        ok &= savePng(a, out.filePath(QStringLiteral("AppIcon-%1.png").arg(size)));
        app_ << a;
        doc << render(size, drawDocIcon);
    }
    ok &= saveIco(app_, out.filePath(QStringLiteral("AppIcon.ico")));
    ok &= saveIco(doc, out.filePath(QStringLiteral("DocIcon0.ico")));
    return ok ? 0 : 1;
}
