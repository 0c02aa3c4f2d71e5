#pragma once
#include <QImage>
#include <QString>

// How sheet pictures become PNG files.
//
// A sheet holds only black and red ink, antialiased on white, so every pixel is a grey or a
// red tint. A 255-colour palette of 128 greys and 127 red tints keeps that ink (red stays
// pure red) while the file stores one byte a pixel instead of three. libpng does not filter
// palette rows, and filtering is where Qt's default 24-bit output spends most of its time;
// with zlib at a low level a page is written several times faster and the file is still
// smaller than the default one.
namespace SheetPng {

// The palette picture of an RGB32 or ARGB32 sheet picture; null for a null picture.
QImage toPalette(const QImage& sheet);
// The same into out, whose memory is reused when it already has the size: a fresh picture of
// a page at 300 dpi costs more in page faults than the conversion itself.
void toPalette(const QImage& sheet, QImage* out);

// The quality passed to QImageWriter: Qt maps PNG quality q to zlib level (100 − q) × 9 ÷ 91,
// so 67 is level 3, the tightest of zlib's fast levels (1 to 3 share one algorithm and take
// about the same time here; from level 4 on, encoding takes 40 to 80 % longer for files
// about a fifth smaller, and the encoder is the slower half of the export).
constexpr int kWriterQuality = 67;

// Writes the picture as a PNG file, replacing an existing one only once the new one is
// complete. On failure returns false and sets error to the reason.
bool write(const QImage& picture, const QString& path, QString* error);

}  // namespace SheetPng
