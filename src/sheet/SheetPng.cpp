#include "sheet/SheetPng.h"

#include <QImageWriter>
#include <QList>
#include <QSaveFile>
#include <array>

namespace SheetPng {

namespace {

constexpr int kLevels = 128;  // grey levels, white to black; red tints reuse levels 1..127

// Level of a channel value: 0 for white (255) up to kLevels − 1 for 0.
constexpr int levelOf(int v) {
    return ((255 - v) * (kLevels - 1) + 127) / 255;
}
constexpr int valueOf(int level) {
    return 255 - (level * 255 + (kLevels - 1) / 2) / (kLevels - 1);
}

const QList<QRgb>& palette() {
    static const QList<QRgb> table = [] {
        QList<QRgb> t;
        for (int i = 0; i < kLevels; ++i) t << qRgb(valueOf(i), valueOf(i), valueOf(i));
        for (int i = 1; i < kLevels; ++i) t << qRgb(255, valueOf(i), valueOf(i));
        return t;
    }();
    return table;
}

constexpr std::array<uchar, 256> levelTable() {
    std::array<uchar, 256> t{};
    for (int v = 0; v < 256; ++v) t[size_t(v)] = uchar(levelOf(v));
    return t;
}
constexpr std::array<uchar, 256> kLevel = levelTable();

inline uchar indexOf(QRgb p) {
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    if (r == g && g == b) return kLevel[size_t(r)];
    // Red ink over white: full red, green and blue lowered together.
    if (r >= 224 && r > g && r > b) {
        const uchar level = kLevel[size_t((g + b) / 2)];
        return level == 0 ? 0 : uchar(kLevels - 1 + level);
    }
    return kLevel[size_t((r * 11 + g * 16 + b * 5) / 32)];
}

}  // namespace

QImage toPalette(const QImage& sheet) {
    QImage out;
    toPalette(sheet, &out);
    return out;
}

void toPalette(const QImage& sheet, QImage* out) {
    if (sheet.isNull()) {
        *out = QImage();
        return;
    }
    const QImage src =
        sheet.format() == QImage::Format_RGB32 || sheet.format() == QImage::Format_ARGB32
            ? sheet
            : sheet.convertToFormat(QImage::Format_RGB32);
    if (out->size() != src.size() || out->format() != QImage::Format_Indexed8)
        *out = QImage(src.size(), QImage::Format_Indexed8);
    if (out->isNull()) return;
    out->setColorTable(palette());
    out->setDotsPerMeterX(src.dotsPerMeterX());
    out->setDotsPerMeterY(src.dotsPerMeterY());
    const int w = src.width();
    for (int y = 0; y < src.height(); ++y) {
        const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        uchar* d = out->scanLine(y);
        for (int x = 0; x < w; ++x) {
            const QRgb p = s[x];
            d[x] = (p | 0xff000000u) == 0xffffffffu ? 0 : indexOf(p);
        }
    }
}

bool write(const QImage& picture, const QString& path, QString* error) {
    QString reason;
    QSaveFile file(path);
    if (picture.isNull()) {
        reason = QStringLiteral("the picture could not be created");
    } else if (!file.open(QIODevice::WriteOnly)) {
        reason = file.errorString();
    } else {
        QImageWriter writer(&file, "png");
        writer.setQuality(kWriterQuality);
        if (!writer.write(picture)) {
            reason = writer.errorString();
            file.cancelWriting();
        } else if (!file.commit()) {
            reason = file.errorString();
        } else {
            return true;
        }
    }
    if (error) *error = reason;
    return false;
}

}  // namespace SheetPng
