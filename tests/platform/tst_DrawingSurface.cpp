// Text on pictures: large text is filled from kept outlines and must look as Qt draws it;
// text small enough for Qt's glyph cache is Qt's own, to the pixel.
#include "platform/DrawingSurface.h"

#include <QImage>
#include <QPainter>
#include <QThread>
#include <QtTest>
#include <cstdlib>
#include <functional>

namespace {

struct Text {
    double size;
    QPointF at;
    QString text;
    bool bold = false;
    bool italic = false;
};

void write(DrawingSurface& g, const Text& t) {
    g.setTextFont(QStringLiteral("DejaVu Sans"));
    g.setTextSize(t.size);
    g.setBold(t.bold);
    g.setItalic(t.italic);
    g.setForeColor(QColor(200, 0, 0));
    g.drawString(t.text, t.at.x(), t.at.y());
    g.drawString(t.text, t.at.x() + 3.25,
                 t.at.y() + 2 * t.size);  // the second time from the kept outline
}

QImage white() {
    QImage picture(900, 700, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

// As the picture surface draws it.
QImage onPicture(const Text& t) {
    QImage picture = white();
    DrawingSurface g(picture);
    write(g, t);
    return picture;
}

// As Qt draws it: its own drawText with the font a surface sets.
void drawByQt(QPainter& painter, const Text& t) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(t.size * 72.0 / painter.device()->logicalDpiY());
    font.setBold(t.bold);
    font.setItalic(t.italic);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font);
    painter.setPen(QColor(200, 0, 0));
    painter.drawText(t.at, t.text);
    painter.drawText(t.at + QPointF(3.25, 2 * t.size), t.text);
}

QImage byQt(const Text& t) {
    QImage picture = white();
    QPainter painter(&picture);
    drawByQt(painter, t);
    return picture;
}

}  // namespace

Q_DECLARE_METATYPE(Text)
using Draw = std::function<void(DrawingSurface&)>;
Q_DECLARE_METATYPE(Draw)

class TestDrawingSurface : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pictureText_data() {
        QTest::addColumn<Text>("text");
        QTest::addColumn<bool>("exact");
        const QString sum = QStringLiteral("47 + 12 = 59");
        QTest::newRow("small") << Text{20, {10, 40}, sum} << true;
        QTest::newRow("just below the glyph cache's limit") << Text{63, {10.4, 90.7}, sum} << true;
        QTest::newRow("at the limit") << Text{64, {10.4, 90.7}, sum} << true;
        QTest::newRow("large, between pixels") << Text{100, {10.37, 120.61}, sum} << false;
        QTest::newRow("large bold italic") << Text{90, {5, 100}, sum, true, true} << false;
        QTest::newRow("signs") << Text{120, {20, 150}, QStringLiteral("7 × 8 − 6 ÷ 3")} << false;
        QTest::newRow("in from the left edge") << Text{80, {-20.37, 100.2}, sum} << false;
        QTest::newRow("very large") << Text{300, {0, 300}, QStringLiteral("Name:")} << false;
    }
    void pictureText() {
        QFETCH(Text, text);
        QFETCH(bool, exact);
        const QImage ours = onPicture(text), qt = byQt(text);
        if (exact) {
            QCOMPARE(ours, qt);
            return;
        }
        // Outlines are made once and moved, where Qt makes them in place: the rounding of an
        // edge pixel may differ, rarely and by little.
        qint64 ink = 0, off = 0;
        int most = 0;
        QRect ourInk, qtInk;
        for (int y = 0; y < qt.height(); ++y)
            for (int x = 0; x < qt.width(); ++x) {
                const QRgb a = ours.pixel(x, y), b = qt.pixel(x, y);
                if (a != 0xffffffff) ourInk |= QRect(x, y, 1, 1);
                if (b != 0xffffffff) {
                    qtInk |= QRect(x, y, 1, 1);
                    ++ink;
                }
                const int d =
                    std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
                off += d > 0;
                most = std::max(most, d);
            }
        QVERIFY(ink > 1000);
        QCOMPARE(ourInk, qtInk);
        QVERIFY2(off * 100 <= ink && most <= 16,
                 qPrintable(QStringLiteral("%1 of %2 inked pixels differ, by up to %3")
                                .arg(off)
                                .arg(ink)
                                .arg(most)));
    }

    // Large glyphs are laid from their kept coverage, which must give the pixels Qt's filling
    // of the outline gives (a painter that clips is left to Qt): at every fraction of a pixel,
    // in any colour, over earlier ink, cut by the picture's edges, and where glyphs meet.
    void keptCoverageAsFilled_data() {
        QTest::addColumn<Text>("text");
        QTest::addColumn<QColor>("color");
        const QString sum = QStringLiteral("47 + 12 = 59");
        QTest::newRow("just above the glyph cache")
            << Text{65, {10.37, 90.7}, sum} << QColor(Qt::black);
        QTest::newRow("sheet size, grey") << Text{91, {3.1, 100.45}, sum} << QColor(90, 90, 90);
        QTest::newRow("bold italic, red")
            << Text{100, {5.5, 110.2}, sum, true, true} << QColor(200, 0, 0);
        QTest::newRow("kerned; glyphs that join")
            << Text{120, {4.2, 130.9}, QStringLiteral("AVAV// ____ ---")} << QColor(Qt::black);
        QTest::newRow("cut by the edges") << Text{100, {-30.4, 40.3}, sum} << QColor(Qt::black);
        QTest::newRow("very large")
            << Text{300, {0.2, 280.6}, QStringLiteral("7÷8")} << QColor(Qt::black);
    }
    void keptCoverageAsFilled() {
        QFETCH(Text, text);
        QFETCH(QColor, color);
        const auto draw = [&](bool clipped) {
            QImage picture = white();
            DrawingSurface g(picture);
            if (clipped) g.painter().setClipRect(picture.rect());
            g.setTextFont(QStringLiteral("DejaVu Sans"));
            g.setTextSize(text.size);
            g.setBold(text.bold);
            g.setItalic(text.italic);
            g.setForeColor(color);
            // Many fractions of a pixel each way; each string overlaps the one before.
            for (int i = 0; i < 24; ++i)
                g.drawString(text.text, text.at.x() + i * 0.37,
                             text.at.y() + i * (picture.height() - text.at.y()) / 24 + i * 0.013);
            return picture;
        };
        QCOMPARE(draw(false), draw(true));
    }

    // Numbers and signs skip Qt's shaping, and must still come out as Qt draws them, to the
    // pixel: at preview sizes under the preview's scaling, at sheet sizes, with neighbours
    // that kern, and after a text that is not plain for the face.
    void plainTextAsQtDrawsIt_data() {
        QTest::addColumn<Text>("text");
        QTest::addColumn<double>("scale");
        const QString texts[] = {QStringLiteral("47 + 12 = 59"), QStringLiteral("123456789"),
                                 u"− 8,765.43 × 0.5"_qs, QStringLiteral("AVAV To 7"),
                                 QStringLiteral("Name: ____")};
        for (const double scale : {1.0, 0.4375})
            for (const double size : {4.0, 7.5, 11.0, 20.0, 40.0})
                for (const QString& text : texts)
                    QTest::addRow("%s at %g, scale %g", qPrintable(text), size, scale)
                        << Text{size, {10.3, 2.5 * size + 0.37}, text} << scale;
    }
    void plainTextAsQtDrawsIt() {
        QFETCH(Text, text);
        QFETCH(double, scale);
        QImage ours = white(), qt = white();
        {
            QPainter painter(&ours);
            painter.scale(scale, scale);
            DrawingSurface g(painter, ours.width(), ours.height());
            write(g, text);
        }
        {
            QPainter painter(&qt);
            painter.scale(scale, scale);
            drawByQt(painter, text);
        }
        QCOMPARE(ours, qt);
        // Measured as Qt measures it.
        QImage picture(10, 10, QImage::Format_RGB32);
        DrawingSurface g(picture);
        g.setTextFont(QStringLiteral("DejaVu Sans"));
        g.setTextSize(text.size);
        QCOMPARE(g.stringWidth(text.text),
                 QFontMetricsF(g.painter().font(), &picture).horizontalAdvance(text.text));
    }

    // The rows a recording names as reached hold every pixel its drawing inks on a picture:
    // bands of a picture that hold none are not drawn at all.
    void rowsReachedHoldTheInk_data() {
        QTest::addColumn<Draw>("draw");
        const auto text = [](const Text& t, const QString& family = QStringLiteral("DejaVu Sans")) {
            return Draw([t, family](DrawingSurface& g) {
                write(g, t);
                g.setTextFont(family);
                g.drawString(t.text, t.at.x(), t.at.y() + 4 * t.size);
            });
        };
        const QString sum = QStringLiteral("47 + 12 = 59");
        QTest::newRow("small") << text({9, {10, 20.3}, sum});
        QTest::newRow("small italic, between rows") << text({13, {10.4, 40.61}, sum, false, true});
        QTest::newRow("at the glyph cache's limit") << text({64, {10.4, 90.7}, sum});
        QTest::newRow("large bold italic") << text({90, {5, 100}, sum, true, true});
        QTest::newRow("accents and descenders")
            << text({40, {5, 60.5}, QStringLiteral("ÅÉÇ gjpqy |}")});
        QTest::newRow("accents, large") << text({100, {5, 120.2}, QStringLiteral("Ågj")});
        QTest::newRow("signs from other fonts")
            << text({30, {5, 50}, QStringLiteral("√∑∫ ≤ ½")}, QStringLiteral("serif"));
        QTest::newRow("system font") << text({11, {5, 30}, sum}, QStringLiteral("System"));
        QTest::newRow("spaces only") << text({20, {5, 30}, QStringLiteral("   ")});
        QTest::newRow("shapes") << Draw([](DrawingSurface& g) {
            g.setPenSize(7.5);
            g.drawLine(10, 30.3, 200, 30.3);
            g.drawLine(300, 20, 340, 180.6);
            g.setPenSize(1);
            g.drawLine(10, 200.5, 200, 200.5);
            g.drawRect(20, 250.2, 60, 40.7);
            g.fillRect(100.5, 320.5, 30, 0.4);
            QImage dots(4, 4, QImage::Format_RGB32);
            dots.fill(Qt::black);
            g.drawPicture(dots, QRectF(200, 400.5, 40, 13.3), QRectF(0, 0, 4, 4));
        });
    }
    void rowsReachedHoldTheInk() {
        QFETCH(Draw, draw);
        QImage picture = white();
        {
            DrawingSurface g(picture);
            draw(g);
        }
        DrawingSurface::Recording recording;
        {
            DrawingSurface g(recording, picture.width(), picture.height());
            draw(g);
        }
        std::vector<bool> reached(size_t(picture.height()), false);
        for (const auto& [first, last] : recording.rowsReached(picture.height()))
            for (int y = first; y < last; ++y) reached[size_t(y)] = true;
        int inked = 0;
        for (int y = 0; y < picture.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            if (std::all_of(line, line + picture.width(), [](QRgb p) { return p == 0xffffffff; }))
                continue;
            ++inked;
            QVERIFY2(reached[size_t(y)], qPrintable(QStringLiteral("row %1").arg(y)));
        }
        QCOMPARE(inked > 0, QTest::currentDataTag() != QByteArray("spaces only"));
    }

    // Measures are kept per font and resolution: surfaces on pictures of other resolutions,
    // other sizes and styles, and a second surface reading kept measures all get what Qt
    // measures for their font on their device.
    void measuresKeptApart() {
        QImage plain(50, 50, QImage::Format_RGB32), fine(50, 50, QImage::Format_RGB32);
        fine.setDotsPerMeterX(11811);  // 300 dpi
        fine.setDotsPerMeterY(11811);
        const QString texts[] = {QStringLiteral("+ 888"), QStringLiteral("Name:"),
                                 QStringLiteral("7 ÷ 3")};
        for (int round = 0; round < 2; ++round)
            for (QImage* picture : {&plain, &fine})
                for (const double size : {9.0, 10.0, 10.5, 48.0})
                    for (const bool bold : {false, true}) {
                        DrawingSurface g(*picture);
                        g.setTextFont(QStringLiteral("DejaVu Sans"));
                        g.setBold(bold);
                        g.setTextSize(size);
                        const QFontMetricsF qt(g.painter().font(), picture);
                        for (const QString& text : texts)
                            QCOMPARE(g.stringWidth(text), qt.horizontalAdvance(text));
                        QCOMPARE(g.textAscent(), qt.ascent());
                        QCOMPARE(g.textHeight(), qt.ascent() + qt.descent());
                    }
    }

    // Each thread keeps outlines of its own; every thread draws the same picture.
    void sameOnEveryThread() {
        const Text text{110, {30.5, 140.25}, QStringLiteral("305 − 47")};
        const QImage here = onPicture(text);
        QImage there;
        QThread* thread = QThread::create([&] { there = onPicture(text); });
        thread->start();
        QVERIFY(thread->wait(30000));
        delete thread;
        QCOMPARE(there, here);
        QCOMPARE(onPicture(text), here);
    }
};

QTEST_MAIN(TestDrawingSurface)
#include "tst_DrawingSurface.moc"
