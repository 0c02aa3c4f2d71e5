// Pictures drawn and written a band of rows at a time come out byte for byte as the whole
// picture drawn at once and encoded, whatever the band height.
#include "ExportTestSupport.h"
#include "core/Settings.h"
#include "platform/DrawingSurface.h"
#include "sheet/SheetBands.h"
#include "sheet/SheetPng.h"
#include "sheet/SheetRun.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QtTest>
#include <memory>

Q_DECLARE_METATYPE(Settings)

namespace {

const QString kCode = QStringLiteral("A1B2C3");

// The pictures of sheet 1 as drawn on whole pictures: the sheet, then its solution.
std::pair<QImage, QImage> wholePictures(const Settings& s, QSize size, double units) {
    SheetRun run(s, kCode);
    run.layout().setUnitsPerPoint(units);
    QImage sheet(size, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        DrawingSurface g(sheet);
        run.draw(&g, {1, false});
    }
    QImage solution(size, QImage::Format_RGB32);
    if (s.Pref_AnswersTitle.isEmpty())
        solution = sheet.copy();
    else
        solution.fill(Qt::white);
    {
        DrawingSurface g(solution);
        run.draw(&g, {1, true});
    }
    return {sheet, solution};
}

// Drawing made by hand where bands are cut, for a picture of `size`: the sheet, then what
// its solution adds.
void drawByHand(DrawingSurface& g, int which, bool answers, QSize size) {
    const double w = size.width(), h = size.height();
    g.setTextFont(QStringLiteral("DejaVu Sans"));
    g.setTextSize(14);
    if (answers) {
        // Only where the sheet has nothing, and across the picture's last band edge.
        g.setForeColor(Qt::black);
        g.drawString(QStringLiteral("Ågj"), 30, h - 52);
        g.fillRect(60, h - 21, 5, 2);
        return;
    }
    switch (which) {
        case 1:  // on the first and last rows, and text cut by the picture's top edge
            g.fillRect(0, 0, w, 1);
            g.drawString(QStringLiteral("Wg"), 3, 6);
            g.drawLine(5, h - 0.5, w - 5, h - 0.5);
            break;
        case 2:  // on and across the edges of 10-row bands
            g.fillRect(0, 9.5, w, 1);
            g.drawLine(0, 20, w, 20);
            g.setPenSize(2.5);
            g.drawLine(0, 29.7, w, 31.2);
            g.drawString(QStringLiteral("47 + 5"), 5, 50);
            g.drawRect(2, 59, 20, 11);
            break;
        case 3:  // one run of ink longer than any band (a long slanted stroke is drawn a
                 // shade differently when cut, which sheets do not have)
            g.setPenSize(3);
            g.drawLine(10.5, 3, 10.5, h - 3);
            g.drawRect(40, 7, 30, h - 20);
            g.drawString(QStringLiteral("8 × 9"), 20, 40);
            break;
        case 4: {  // colour between white rows, then more colours than a palette holds
            g.setForeColor(Qt::red);
            g.drawString(QStringLiteral("12"), 5, 30);
            QImage colours(64, 8, QImage::Format_RGB32);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 64; ++x) colours.setPixel(x, y, qRgb(4 * x, 32 * y, 7));
            g.drawPicture(colours, QRectF(10, 60, 64, 8), QRectF(0, 0, 64, 8));
            break;
        }
        default:  // nothing at all
            break;
    }
}

}  // namespace

class TestSheetBands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sameAsWholePicture_data() {
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("units");  // per point, as the dialog sets for the size
        const QSize small(310, 438), page(1240, 1754);
        Settings titled = settingsFor(1, true);
        titled.Pref_AnswersTitle = QStringLiteral("Answers");
        Settings numbered = settingsFor(1, true);
        numbered.Pref_ProblemNumbers = true;
        numbered.Pref_PageNumbers = true;
        numbered.Pref_ShowSheetCode = true;
        // Bands of a few rows cut through every line of text and every rule.
        QTest::newRow("grey, 7-row bands") << settingsFor(1, true) << small << 7 << 1.0;
        QTest::newRow("grey, 1-row bands") << settingsFor(1, true) << QSize(120, 170) << 1 << 1.0;
        QTest::newRow("grey, 150 dpi, 37-row bands") << settingsFor(1, true) << page << 37 << 1.0;
        QTest::newRow("grey, one band") << settingsFor(1, true) << small << 438 << 1.0;
        QTest::newRow("titled solution") << titled << small << 13 << 1.0;
        QTest::newRow("numbers and footer") << numbered << page << 64 << 1.0;
        QTest::newRow("red problems") << redSettings() << small << 11 << 1.0;
        QTest::newRow("red problems, 150 dpi") << redSettings() << page << 100 << 1.0;
        QTest::newRow("150 dpi, header at scale") << numbered << page << 64 << 2.3;
        QTest::newRow("red, 150 dpi, header at scale") << redSettings() << page << 41 << 2.3;
        QTest::newRow("red, 150 dpi, 5-row bands at scale") << redSettings() << page << 5 << 2.3;
        QTest::newRow("red, 300 dpi, 97-row bands at scale")
            << redSettings() << QSize(2480, 3508) << 97 << 4.6;
    }
    void sameAsWholePicture() {
        QFETCH(Settings, settings);
        QFETCH(QSize, size);
        QFETCH(int, rows);
        QFETCH(double, units);
        const auto [sheet, solution] = wholePictures(settings, size, units);

        SheetRun run(settings, kCode);
        run.layout().setUnitsPerPoint(units);
        DrawingSurface::Recording problems, answers;
        {
            DrawingSurface g(problems, size.width(), size.height());
            run.draw(&g, {1, false});
        }
        {
            DrawingSurface g(answers, size.width(), size.height());
            run.draw(&g, {1, true});
        }
        SheetBands bands(size.width(), size.height(), rows);
        QVERIFY(bands.ready());
        QCOMPARE(bands.bandRows(), std::min(rows, size.height()));
        std::unique_ptr<QBuffer> files[2];
        int opened[2] = {0, 0};
        SheetBands::Page pages[2];
        pages[0].base = &problems;
        pages[1].base = settings.Pref_AnswersTitle.isEmpty() ? &problems : nullptr;
        pages[1].over = &answers;
        for (int i = 0; i < 2; ++i)
            pages[i].open = [&files, &opened, i](QString*) -> QIODevice* {
                files[i] = std::make_unique<QBuffer>();
                files[i]->open(QIODevice::WriteOnly);
                ++opened[i];
                return files[i].get();
            };
        bands.write(pages, 2);

        const QImage expected[2] = {sheet, solution};
        for (int i = 0; i < 2; ++i) {
            QVERIFY2(pages[i].written, qPrintable(pages[i].error));
            SheetPng::Encoder encoder;
            const QByteArray whole = encoder.encode(expected[i], nullptr);
            const QByteArray banded = files[i]->data();
            QCOMPARE(readBack(banded).convertToFormat(QImage::Format_RGB32), expected[i]);
            QCOMPARE(banded, whole);
            // A picture with colour goes on from its palette try's rows: its file is opened
            // and its drawing played once.
            QCOMPARE(opened[i], 1);
        }
    }

    // Bands are drawn only where there is drawing and cut where it suits; the white rows
    // between are written without drawing. None of it shows in the files.
    void drawnByHand_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("rows");
        QTest::newRow("blank") << 0 << 10;
        QTest::newRow("blank, one band") << 0 << 0;
        QTest::newRow("first and last rows") << 1 << 10;
        QTest::newRow("first and last rows, 1-row bands") << 1 << 1;
        QTest::newRow("band edges") << 2 << 10;
        QTest::newRow("band edges, 7-row bands") << 2 << 7;
        QTest::newRow("longer than a band") << 3 << 16;
        QTest::newRow("colour between white rows") << 4 << 10;
    }
    void drawnByHand() {
        QFETCH(int, which);
        QFETCH(int, rows);
        const QSize size(120, 100);
        QImage sheet(size, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        {
            DrawingSurface g(sheet);
            drawByHand(g, which, false, size);
        }
        QImage solution = sheet.copy();
        {
            DrawingSurface g(solution);
            drawByHand(g, which, true, size);
        }
        DrawingSurface::Recording problems, answers;
        for (const bool a : {false, true}) {
            DrawingSurface g(a ? answers : problems, size.width(), size.height());
            drawByHand(g, which, a, size);
        }
        SheetBands bands(size.width(), size.height(), rows);
        QBuffer files[2];
        SheetBands::Page pages[2];
        pages[0].base = pages[1].base = &problems;
        pages[1].over = &answers;
        for (int i = 0; i < 2; ++i)
            pages[i].open = [&files, i](QString*) -> QIODevice* {
                files[i].close();
                files[i].setData(QByteArray());
                files[i].open(QIODevice::WriteOnly);
                return &files[i];
            };
        bands.write(pages, 2);
        const QImage expected[2] = {sheet, solution};
        for (int i = 0; i < 2; ++i) {
            QVERIFY2(pages[i].written, qPrintable(pages[i].error));
            SheetPng::Encoder encoder;
            QCOMPARE(files[i].data(), encoder.encode(expected[i], nullptr));
        }
    }

    // A file that cannot be opened or written is reported; the other picture is still written.
    void failures() {
        const QSize size(200, 283);
        SheetRun run(settingsFor(1, true), kCode);
        DrawingSurface::Recording problems;
        {
            DrawingSurface g(problems, size.width(), size.height());
            run.draw(&g, {1, false});
        }
        QBuffer good, full;
        good.open(QIODevice::WriteOnly);  // `full` stays closed: every write fails
        SheetBands::Page pages[2];
        pages[0].base = pages[1].base = &problems;
        pages[0].open = [](QString* error) -> QIODevice* {
            *error = QStringLiteral("no such folder");
            return nullptr;
        };
        pages[1].open = [&](QString*) -> QIODevice* { return &full; };
        SheetBands bands(size.width(), size.height(), 50);
        QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): device not open");
        bands.write(pages, 2);
        QVERIFY(!pages[0].written);
        QCOMPARE(pages[0].error, QStringLiteral("no such folder"));
        QVERIFY(!pages[1].written);
        QVERIFY(!pages[1].error.isEmpty());
        pages[0].open = [&](QString*) -> QIODevice* { return &good; };
        bands.write(pages, 1);
        QVERIFY(pages[0].written);
        QCOMPARE(readBack(good.data()).size(), size);
    }

    void noMemory() {
        SheetBands bands(0, 100);
        QVERIFY(!bands.ready());
        SheetBands::Page page;
        page.open = [](QString*) -> QIODevice* { return nullptr; };
        bands.write(&page, 1);
        QVERIFY(!page.written);
        QVERIFY(page.error.startsWith(QStringLiteral("not enough memory")));
    }
};

QTEST_MAIN(TestSheetBands)
#include "tst_SheetBands.moc"
