#include "ExportTestSupport.h"
#include "core/Settings.h"
#include "platform/DrawingSurface.h"
#include "problem/MathProblem.h"
#include "sheet/PageLayout.h"
#include "sheet/SheetPng.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QtEndian>
#include <QtTest>
#include <algorithm>
#include <cstring>
#include <set>
#include <vector>
#include <zlib.h>

Q_DECLARE_METATYPE(SheetPng::Kind)

namespace {

// A sheet as the export draws it: the problems, then the results over them.
QImage drawnSheet(Settings s, QSize size, bool results) {
    PageLayout layout(s);
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        DrawingSurface g(picture);
        layout.DrawPage(&g, 1, false, true);
    }
    if (results) {
        DrawingSurface g(picture);
        layout.DrawPage(&g, 1, true, false);
    }
    return picture;
}

// The picture through a stream, its white rows handed in as white, trying kinds as the
// encoder does from `kind` on; `restarts` counts the tries that started over.
QByteArray withWhiteRows(const QImage& picture, SheetPng::Kind kind = SheetPng::Kind::Grey,
                         int* restarts = nullptr) {
    const auto white = [&](int y) {
        const auto* line = reinterpret_cast<const quint32*>(picture.constScanLine(y));
        return std::all_of(line, line + picture.width(), [](quint32 p) { return p == ~0u; });
    };
    SheetPng::Stream stream;
    QString error;
    for (int tries = 0;; ++tries) {
        if (restarts) *restarts = tries;
        if (!stream.begin(nullptr, picture.width(), picture.height(), picture.dotsPerMeterX(),
                          picture.dotsPerMeterY(), kind, &error))
            return {};
        SheetPng::Stream::Step step = SheetPng::Stream::Step::Ok;
        for (int y = 0; y < picture.height() && step == SheetPng::Stream::Step::Ok;) {
            int rows = 0;
            while (y + rows < picture.height() && white(y + rows)) ++rows;
            step = rows > 0
                       ? stream.addWhiteRows(rows, &error)
                       : stream.addRow(reinterpret_cast<const quint32*>(picture.constScanLine(y)),
                                       &error);
            y += std::max(rows, 1);
        }
        if (step == SheetPng::Stream::Step::Ok) step = stream.finish(&error);
        if (step == SheetPng::Stream::Step::Failed) return {};
        kind = stream.kind();
        if (step == SheetPng::Stream::Step::Ok) return stream.takeBytes();
    }
}

// Colour rows of three sorts: a blend, white rows after it, and a row of noise repeated.
QImage gradient() {
    QImage picture(300, 24, QImage::Format_RGB32);
    picture.fill(Qt::white);
    quint32 state = 5;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 300; ++x) {
            state = state * 1664525u + 1013904223u;
            if (y < 10) picture.setPixel(x, y, qRgb((x + y) & 255, (2 * x + y) & 255, 9));
            if (y >= 16) picture.setPixel(x, y, qRgb(int(state >> 24), 3, x == 150 ? 0 : 200));
        }
    for (int y = 17; y < 24; ++y)
        std::memcpy(picture.scanLine(y), picture.constScanLine(16), size_t(picture.bytesPerLine()));
    return picture;
}

// The rows a PNG file's data inflates to, through zlib, which also checks the check value;
// empty when it does not inflate.
QByteArray inflated(const QByteArray& png, qsizetype size) {
    QByteArray data;
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const qsizetype length = qFromBigEndian<quint32>(png.constData() + at);
        if (png.mid(at + 4, 4) == "IDAT") data += png.mid(at + 8, length);
        at += length + 12;
    }
    QByteArray rows(size + 1, 0);
    uLongf got = uLongf(rows.size());
    if (::uncompress(reinterpret_cast<Bytef*>(rows.data()), &got,
                     reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size())) != Z_OK)
        return {};
    rows.resize(qsizetype(got));
    return rows;
}

}  // namespace

class TestSheetPng : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // What is read back is what was drawn, pixel for pixel, in the cheapest exact form.
    void exactPixels_data() {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<SheetPng::Kind>("kind");
        const QSize small(310, 438), page(1240, 1754);
        QTest::newRow("sheet") << drawnSheet(settingsFor(1, true), small, false)
                               << SheetPng::Kind::Grey;
        QTest::newRow("solution, 150 dpi")
            << drawnSheet(settingsFor(1, true), page, true) << SheetPng::Kind::Grey;
        // Red and black antialiased on white take more than a palette.
        QTest::newRow("red problems")
            << drawnSheet(redSettings(), small, true) << SheetPng::Kind::Rgb;
        QTest::newRow("red problems, 150 dpi")
            << drawnSheet(redSettings(), page, true) << SheetPng::Kind::Rgb;

        // Exactly a palette's worth of colours, and one more.
        QImage colours(256, 3, QImage::Format_RGB32);
        for (int x = 0; x < 256; ++x)
            for (int y = 0; y < 3; ++y) colours.setPixel(x, y, qRgb(x, 255 - x, (x * 7) & 255));
        QTest::newRow("256 colours") << colours << SheetPng::Kind::Palette;
        QImage more = colours.copy(0, 0, 257, 3);
        more.setPixel(256, 2, qRgb(1, 2, 3));
        QTest::newRow("257 colours") << more << SheetPng::Kind::Rgb;
        // Grey until the last row.
        QImage late(40, 30, QImage::Format_RGB32);
        late.fill(qRgb(200, 200, 200));
        late.setPixel(39, 29, qRgb(255, 0, 0));
        QTest::newRow("colour in the last pixel") << late << SheetPng::Kind::Palette;
        // One channel a step off grey, inside the part of a row taken sixteen pixels at once.
        for (const QRgb off : {qRgb(200, 200, 201), qRgb(200, 201, 200), qRgb(201, 200, 200)}) {
            QImage almost(40, 2, QImage::Format_RGB32);
            almost.fill(qRgb(200, 200, 200));
            almost.setPixel(21, 1, off);
            QTest::addRow("almost grey %06x", off & 0xffffff) << almost << SheetPng::Kind::Palette;
        }
        QImage grey8(33, 7, QImage::Format_Grayscale8);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 33; ++x) grey8.scanLine(y)[x] = uchar(x * 7 + y);
        QTest::newRow("grey picture") << grey8 << SheetPng::Kind::Grey;
        QTest::newRow("one pixel") << QImage(1, 1, QImage::Format_RGB32) << SheetPng::Kind::Grey;
        // Rows longer than the compressor's window, and more data than one chunk and one block
        // hold: noise with runs and repeated rows in it.
        QImage noise(11000, 40, QImage::Format_RGB32);
        quint32 state = 12345;
        for (int y = 0; y < noise.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(noise.scanLine(y));
            for (int x = 0; x < noise.width(); ++x) {
                state = state * 1664525u + 1013904223u;
                line[x] = (x / 97) % 3 == 0 ? qRgb(255, 255, 255)
                                            : qRgb(int(state >> 24), int(state >> 16) & 255,
                                                   int(state >> 8) & 255);
            }
            if (y % 5 == 4)
                std::memcpy(line, noise.constScanLine(y - 1), size_t(noise.bytesPerLine()));
        }
        QTest::newRow("wide noise") << noise << SheetPng::Kind::Rgb;
        QTest::newRow("gradient and white") << gradient() << SheetPng::Kind::Rgb;
        QImage greyNoise(40000, 6, QImage::Format_RGB32);
        for (int y = 0; y < greyNoise.height(); ++y)
            for (int x = 0; x < greyNoise.width(); ++x) {
                state = state * 1664525u + 1013904223u;
                const int v = y == 3 ? 0 : int(state >> 24) & (x % 50 < 25 ? 255 : 0);
                greyNoise.setPixel(x, y, qRgb(v, v, v));
            }
        QTest::newRow("grey rows past the window") << greyNoise << SheetPng::Kind::Grey;
    }
    void exactPixels() {
        QFETCH(QImage, picture);
        QFETCH(SheetPng::Kind, kind);
        if (picture.size() == QSize(1, 1)) picture.fill(qRgb(9, 9, 9));
        SheetPng::Encoder encoder;
        QString error;
        const QByteArray png = encoder.encode(picture, &error);
        QVERIFY2(!png.isEmpty(), qPrintable(error));
        QCOMPARE(encoder.lastKind(), kind);
        const QImage back = readBack(png);
        QCOMPARE(back.size(), picture.size());
        const QImage::Format stored = kind == SheetPng::Kind::Grey      ? QImage::Format_Grayscale8
                                      : kind == SheetPng::Kind::Palette ? QImage::Format_Indexed8
                                                                        : QImage::Format_RGB32;
        QCOMPARE(back.format(), stored);
        QCOMPARE(back.convertToFormat(QImage::Format_RGB32),
                 picture.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(back.dotsPerMeterX(), picture.dotsPerMeterX());
        // PNG readers may stop before the check value; zlib does not.
        const qsizetype sample = kind == SheetPng::Kind::Rgb ? 3 : 1;
        QCOMPARE(inflated(png, picture.height() * (picture.width() * sample + 1)).size(),
                 picture.height() * (picture.width() * sample + 1));
    }

    // White rows handed in as such come to the bytes of the same rows in full, in every kind,
    // wherever white first turns up in a palette, and when it is one colour too many.
    void whiteRows_data() {
        QTest::addColumn<QImage>("picture");
        QTest::newRow("sheet") << drawnSheet(settingsFor(1, true), QSize(310, 438), true);
        QTest::newRow("red problems") << drawnSheet(redSettings(), QSize(310, 438), true);
        QImage blank(70, 9, QImage::Format_RGB32);
        blank.fill(Qt::white);
        QTest::newRow("blank") << blank;
        QImage palette(70, 12, QImage::Format_RGB32);
        palette.fill(Qt::white);
        for (int x = 0; x < 70; ++x) {
            palette.setPixel(x, 0, qRgb(x, 0, 9));
            palette.setPixel(x, 1, qRgb(0, x, 9));
            palette.setPixel(x, 8, qRgb(0, 9, x));
        }
        QTest::newRow("white after other colours") << palette;
        QImage full(256, 4, QImage::Format_RGB32);
        full.fill(Qt::white);
        for (int x = 0; x < 256; ++x) full.setPixel(x, 0, qRgb(x, 255 - x, 3));
        QTest::newRow("white past a full palette") << full;
        QTest::newRow("gradient and white") << gradient();
    }
    void whiteRows() {
        QFETCH(QImage, picture);
        SheetPng::Encoder encoder;
        const QByteArray whole = encoder.encode(picture, nullptr);
        QVERIFY(!whole.isEmpty());
        QCOMPARE(withWhiteRows(picture), whole);
    }

    // A palette try that meets a colour too many, or finds the picture grey, goes on from the
    // rows it kept instead of asking for them again, and the file is the one a try of the
    // right kind from the start makes. Past the bound on kept rows it asks again, as before.
    void paletteGoesOn_data() {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<SheetPng::Kind>("kind");
        QTest::addColumn<int>("restarts");
        QTest::newRow("red problems")
            << drawnSheet(redSettings(), QSize(595, 842), true) << SheetPng::Kind::Rgb << 0;
        QTest::newRow("gradient and white") << gradient() << SheetPng::Kind::Rgb << 0;
        QImage full(256, 5, QImage::Format_RGB32);
        full.fill(Qt::white);
        for (int x = 0; x < 256; ++x) full.setPixel(x, 0, qRgb(x, 255 - x, 3));
        QTest::newRow("white one colour too many") << full << SheetPng::Kind::Rgb << 0;
        QTest::newRow("grey after all")
            << drawnSheet(settingsFor(1, true), QSize(310, 438), true) << SheetPng::Kind::Grey << 0;
        // More rows of ink than are kept: grey stripes, then a last row of too many colours.
        QImage tall(2048, 2100, QImage::Format_RGB32);
        for (int y = 0; y < tall.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(tall.scanLine(y));
            for (int x = 0; x < tall.width(); ++x)
                line[x] = (x + y) % 7 ? qRgb(255, 255, 255) : qRgb(40, 40, 40);
        }
        QImage greyTall = tall.copy();
        for (int x = 0; x < 300; ++x)
            tall.setPixel(x, tall.height() - 1, qRgb(x & 255, x >> 8, 77));
        QTest::newRow("past the bound") << tall << SheetPng::Kind::Rgb << 1;
        QTest::newRow("grey past the bound") << greyTall << SheetPng::Kind::Grey << 1;
    }
    void paletteGoesOn() {
        QFETCH(QImage, picture);
        QFETCH(SheetPng::Kind, kind);
        QFETCH(int, restarts);
        int made = -1;
        const QByteArray fromPalette = withWhiteRows(picture, SheetPng::Kind::Palette, &made);
        QVERIFY(!fromPalette.isEmpty());
        QCOMPARE(made, restarts);
        int direct = -1;
        QCOMPARE(fromPalette, withWhiteRows(picture, kind, &direct));
        QCOMPARE(direct, 0);
        QCOMPARE(readBack(fromPalette).convertToFormat(QImage::Format_RGB32),
                 picture.convertToFormat(QImage::Format_RGB32));
    }

    // Each colour row gets the filter that leaves it smallest: sheets use all three; white
    // under white and a row repeated come out as zeros after Up.
    void rgbFilters() {
        const auto filters = [](const QImage& picture) {
            SheetPng::Encoder encoder;
            const qsizetype stride = picture.width() * 3 + 1;
            const QByteArray rows =
                inflated(encoder.encode(picture, nullptr), picture.height() * stride);
            std::vector<QByteArray> out;
            for (qsizetype at = 0; at + stride <= rows.size(); at += stride)
                out.push_back(rows.mid(at, stride));
            return out;
        };
        std::set<int> used;
        for (const QByteArray& row : filters(drawnSheet(redSettings(), QSize(310, 438), true)))
            used.insert(row[0]);
        QCOMPARE(used, (std::set<int>{1, 2, 4}));
        const std::vector<QByteArray> rows = filters(gradient());
        QCOMPARE(int(rows.size()), 24);
        for (const int y : {11, 15, 17, 23}) {
            QCOMPARE(int(rows[size_t(y)][0]), 2);
            QCOMPARE(rows[size_t(y)].count('\0'), rows[size_t(y)].size() - 1);
        }
        // Black under black: every filter leaves zeros, and Sub wins the tie.
        QImage black = gradient().copy(0, 0, 300, 6);
        for (int y = 3; y < 6; ++y)
            for (int x = 0; x < 300; ++x) black.setPixel(x, y, qRgb(0, 0, 0));
        const std::vector<QByteArray> dark = filters(black);
        QCOMPARE(int(dark.size()), 6);
        for (const int y : {4, 5}) {
            QCOMPARE(int(dark[size_t(y)][0]), 1);
            QCOMPARE(dark[size_t(y)].count('\0'), dark[size_t(y)].size() - 1);
        }
    }

    // Pictures of sheets come out smaller than Qt's default PNG of the same picture, in grey
    // and in colour.
    void smallerThanDefault_data() {
        QTest::addColumn<QImage>("sheet");
        QTest::newRow("grey") << drawnSheet(settingsFor(1, true), QSize(1240, 1754), true);
        QTest::newRow("red problems") << drawnSheet(redSettings(), QSize(1240, 1754), true);
    }
    void smallerThanDefault() {
        QFETCH(QImage, sheet);
        QBuffer plain;
        plain.open(QIODevice::WriteOnly);
        QVERIFY(sheet.save(&plain, "PNG"));
        SheetPng::Encoder encoder;
        const qsizetype ours = encoder.encode(sheet, nullptr).size();
        QVERIFY2(ours > 0 && ours < plain.size(),
                 qPrintable(QStringLiteral("%1 vs %2").arg(ours).arg(plain.size())));
    }

    // One encoder for many pictures: each file is what a fresh encoder makes of it.
    void encoderReused() {
        const QImage grey = drawnSheet(settingsFor(1, true), QSize(310, 438), true);
        const QImage red = drawnSheet(redSettings(), QSize(310, 438), true);
        QImage wide(300, 20, QImage::Format_RGB32);
        for (int x = 0; x < 300; ++x)
            for (int y = 0; y < 20; ++y) wide.setPixel(x, y, qRgb(x & 255, y, 7));
        SheetPng::Encoder reused;
        for (const QImage& picture : {red, grey, wide, red, grey}) {
            SheetPng::Encoder fresh;
            const QByteArray expected = fresh.encode(picture, nullptr);
            QCOMPARE(reused.encode(picture, nullptr), expected);
        }
    }

    // A picture that does not exist makes no file; the encoder works on afterwards.
    void nullPicture() {
        QString error;
        SheetPng::Encoder encoder;
        QVERIFY(encoder.encode(QImage(), &error).isEmpty());
        QCOMPARE(error, QStringLiteral("the picture could not be created"));
        QImage picture(20, 20, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QCOMPARE(readBack(encoder.encode(picture, &error)).convertToFormat(QImage::Format_RGB32),
                 picture);
    }
};

QTEST_MAIN(TestSheetPng)
#include "tst_SheetPng.moc"
