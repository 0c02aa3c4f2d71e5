// The sheet preview drawn into pictures: background, frames, the paper's place and shape, and
// what the sheet inside shows.
#include "platform/DrawingSurface.h"
#include "MainWindowFixture.h"
#include "sheet/PageLayout.h"
#include "sheet/PageSetup.h"
#include "sheet/widgets/PrinterSetup.h"
#include "mainwindow/PreviewPainter.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

// Each slot draws the preview through PreviewPainter into a QImage, or asks it where the paper
// goes, and checks the result pixel by pixel or rectangle by rectangle.
class tst_PreviewPainter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void placement_data();
    void placement();
    void backgroundAndFrames_data();
    void backgroundAndFrames();
    void paperAtFullSize();
    void landscapeIsWiderThanTall();
    void solutionsShowResultsOfTheSameProblems();
    void largestPageCostsWhatIsShown();
    void looksAsThePageReduced_data();
    void looksAsThePageReduced();
    void nothingToDrawInto();
};

void tst_PreviewPainter::placement_data() {
    QTest::addColumn<QSize>("surface");
    QTest::addColumn<QSize>("paper");
    QTest::addColumn<QRect>("expected");
    // f = 0.95 × the smaller ratio; sizes truncated; centred with truncated halves.
    QTest::newRow("A4 in the design preview")
        << QSize(160, 202) << QSize(595, 842) << QRect(12, 5, 135, 191);
    QTest::newRow("landscape A4 in a wide canvas")
        << QSize(400, 200) << QSize(842, 595) << QRect(66, 5, 268, 190);
    QTest::newRow("square paper, tall canvas")
        << QSize(100, 300) << QSize(500, 500) << QRect(2, 102, 95, 95);
    QTest::newRow("small paper grows")
        << QSize(400, 400) << QSize(100, 50) << QRect(10, 105, 380, 190);
    // Zero paper gives an empty rectangle at the origin rather than a centred point.
    QTest::newRow("no paper") << QSize(100, 100) << QSize(0, 0) << QRect(0, 0, 0, 0);
}

void tst_PreviewPainter::placement() {
    QFETCH(QSize, surface);
    QFETCH(QSize, paper);
    QFETCH(QRect, expected);
    const auto p = PreviewPainter::PaperPlacement(surface.width(), surface.height(), paper.width(),
                                                  paper.height());
    // The placement's four fields are packed into a QRect so a mismatch prints all of them at
    // once.
    QCOMPARE(QRect(p.x, p.y, p.width, p.height), expected);
}

// Draws a whole preview of the settings' page into a fresh image. The white fill means any pixel
// the painter leaves untouched reads as white. newProblems is passed through, so later calls can
// redraw the same problems.
static QImage preview(Settings& s, PageLayout& layout, const QSize& size, bool dark,
                      bool newProblems = true) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    DrawingSurface g(image);
    PreviewPainter::DrawPreview(&g, layout, s, GetPrinterSetup(s.PageSetup), newProblems, dark);
    return image;
}

void tst_PreviewPainter::backgroundAndFrames_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("background");
    // The light and dark appearances differ only in the grey around the paper, 170 against 85.
    QTest::newRow("light") << false << QColor(170, 170, 170);
    QTest::newRow("dark") << true << QColor(85, 85, 85);
}

void tst_PreviewPainter::backgroundAndFrames() {
    QFETCH(bool, dark);
    QFETCH(QColor, background);
    Settings s = testSettings();
    PageLayout layout(s);
    const QImage img = preview(s, layout, QSize(160, 202), dark);
    // The outermost pixels, corners and top edge alike, carry the black canvas frame.
    QCOMPARE(img.pixelColor(0, 0), QColor(Qt::black));  // canvas frame
    QCOMPARE(img.pixelColor(159, 201), QColor(Qt::black));
    QCOMPARE(img.pixelColor(80, 0), QColor(Qt::black));
    // These points lie between the canvas frame and the paper on each of its four sides.
    QCOMPARE(img.pixelColor(3, 100), background);    // grey border left of the paper
    QCOMPARE(img.pixelColor(80, 2), background);     // ...and above it
    QCOMPARE(img.pixelColor(156, 100), background);  // ...and right of it
    QCOMPARE(img.pixelColor(80, 199), background);   // ...and below it
    // The paper stays white whatever the appearance: most of it is blank.
    const PageGeometry page = GetPrinterSetup(QString());
    const auto at = PreviewPainter::PaperPlacement(160, 202, page.paperWidth, page.paperHeight);
    int white = 0;
    for (int y = at.y; y < at.y + at.height; ++y)
        for (int x = at.x; x < at.x + at.width; ++x)
            white += img.pixelColor(x, y) == QColor(Qt::white);
    // Requiring only a third of the paper to be white lets the problems' ink and the frames take
    // the rest. The message prints the count on failure.
    QVERIFY2(white > at.width * at.height / 3, qPrintable(QString::number(white)));
    // Drawing the preview also lays the sheet out, so problems exist afterwards.
    QVERIFY(layout.Problems().rows() > 0);
}

// On a canvas where the paper lands at exactly its own size, every frame is a crisp line.
void tst_PreviewPainter::paperAtFullSize() {
    Settings s = testSettings();
    PageLayout layout(s);
    const PageGeometry page = GetPrinterSetup(QString());
    QVERIFY(page.paperWidth >= 1 && page.printableWidth >= 1);
    // The height decides the scale; the smallest canvas height that gives a factor of 1.
    const int gw = int(page.paperWidth / 0.95) + 40;
    int gh = int(page.paperHeight / 0.95) - 2;
    while (PreviewPainter::PaperPlacement(gw, gh, page.paperWidth, page.paperHeight).height <
           page.paperHeight)
        ++gh;
    const auto at = PreviewPainter::PaperPlacement(gw, gh, page.paperWidth, page.paperHeight);
    QCOMPARE(at.width, page.paperWidth);
    QCOMPARE(at.height, page.paperHeight);
    const QImage img = preview(s, layout, QSize(gw, gh), false);
    // At a scale of 1, the paper frame is one pixel wide: its column is black and the next column
    // in is the paper's white.
    QCOMPARE(img.pixelColor(at.x, at.y + 100), QColor(Qt::black));  // paper frame
    QCOMPARE(img.pixelColor(at.x + 1, at.y + 100), QColor(Qt::white));
    // The printable area's corner is the paper's corner moved by the page offsets. Its frame is
    // checked on the left, right (width − 1) and bottom edges, halfway along each.
    const int mx = at.x + page.offsetX, my = at.y + page.offsetY;
    QCOMPARE(img.pixelColor(mx, my + page.printableHeight / 2),
             QColor(170, 170, 170));  // printable frame
    QCOMPARE(img.pixelColor(mx + page.printableWidth - 1, my + page.printableHeight / 2),
             QColor(170, 170, 170));
    QCOMPARE(img.pixelColor(mx + page.printableWidth / 2, my + page.printableHeight - 1),
             QColor(170, 170, 170));
    // The sheet was laid out on the printable size.
    QCOMPARE(layout.lastFigures().avail <= page.printableHeight, true);
}

void tst_PreviewPainter::landscapeIsWiderThanTall() {
    Settings s = testSettings();
    PageSetupData data = DefaultPageSetup();
    data.layout.setOrientation(QPageLayout::Landscape);
    // Landscape is set by turning the page setup data back into the settings' text form.
    s.PageSetup = PageSetupText::toString(data);
    const PageGeometry page = GetPrinterSetup(s.PageSetup);
    QVERIFY(page.paperWidth > page.paperHeight);
    PageLayout layout(s);
    const QImage img = preview(s, layout, QSize(160, 202), false);
    // Scan the middle column and the middle row for the paper's white.
    auto extent = [&](bool across) {
        int first = -1, last = -1;
        const int n = across ? img.width() : img.height();
        for (int i = 0; i < n; ++i) {
            const QColor c =
                across ? img.pixelColor(i, img.height() / 2) : img.pixelColor(img.width() / 2, i);
            if (c != QColor(170, 170, 170) && c != QColor(Qt::black)) {
                if (first < 0) first = i;
                last = i;
            }
        }
        return std::pair{first, last};
    };
    const auto [left, right] = extent(true);
    const auto [top, bottom] = extent(false);
    QVERIFY(right - left > bottom - top);
    // The gap on the left (left) and on the right (159 − right) may differ by at most 2 pixels,
    // which allows for truncated halves.
    QVERIFY(qAbs(left - (159 - right)) <= 2);  // centred across
    QVERIFY(qAbs(top - (201 - bottom)) <= 2);  // and down
}

void tst_PreviewPainter::solutionsShowResultsOfTheSameProblems() {
    Settings s = testSettings();
    PageLayout layout(s);
    // Solutions are switched after the layout exists; each preview call reads the settings again.
    s.Pref_Solutions = false;
    const QImage plain = preview(s, layout, QSize(400, 560), false, true);
    // Collects Operand1 of every cell, row by row, so the problem sets of two draws can be
    // compared.
    const auto grid = [&] {
        QList<qint64> v;
        for (qsizetype r = 0; r < layout.Problems().rows(); ++r)
            for (qsizetype c = 0; c < layout.Problems().cols(); ++c)
                v << layout.Problems().at(r, c)->Operand1;
        return v;
    };
    const QList<qint64> problems = grid();
    s.Pref_Solutions = true;
    // Passing false for newProblems keeps the problems made by the first draw. The grid comparison
    // and the differing images show that only the solutions changed.
    const QImage solved = preview(s, layout, QSize(400, 560), false, false);
    QCOMPARE(grid(), problems);
    QVERIFY(plain != solved);
    s.Pref_Solutions = false;
    // Turning solutions off again without new problems reproduces the first image exactly.
    QCOMPARE(preview(s, layout, QSize(400, 560), false, false), plain);
}

// The largest page a setup may name, shown small: the pictures behind the preview follow the
// canvas, and the sheet is still laid out at the page's own size and visible.
void tst_PreviewPainter::largestPageCostsWhatIsShown() {
    Settings s = testSettings();
    const double side = PageSetupText::kLongestSide;
    // A square page whose side is the longest a setup may name, with 36-unit margins.
    s.PageSetup =
        QStringLiteral("v1;size=%1x%1;orientation=portrait;margins=36,36,36,36").arg(side);
    const PageGeometry page = GetPrinterSetup(s.PageSetup);
    QCOMPARE(page.paperWidth, int(side));
    PageLayout layout(s);
    // Buffers receives the intermediate pictures, so their sizes can be checked.
    PreviewPainter::Buffers buffers;
    QImage img(400, 300, QImage::Format_RGB32);
    DrawingSurface g(img);
    PreviewPainter::DrawPreview(&g, layout, s, page, true, false, &buffers);
    const auto at = PreviewPainter::PaperPlacement(400, 300, page.paperWidth, page.paperHeight);
    // The paper is square, so its placed width and height are equal. The oversampled placed
    // height, rounded up, therefore bounds both sides of each picture.
    const int most = int(std::ceil(PreviewPainter::kOversampling * at.height));
    for (const QImage* picture : {&buffers.shown, &buffers.paper})
        QVERIFY2(picture->width() <= most && picture->height() <= most,
                 qPrintable(QStringLiteral("%1x%2").arg(picture->width()).arg(picture->height())));
    QCOMPARE(layout.lastFigures().avail <= page.printableHeight, true);
    // An available height above 7000 shows the sheet was laid out at the page's size, not the
    // canvas's.
    QVERIFY(layout.lastFigures().avail > 7000);
    // The problems show as ink on the paper.
    int ink = 0;
    // A 2-pixel inset keeps the paper frame and its smoothed edge out of the count. A pixel counts
    // as ink when its grey is below 160.
    for (int y = at.y + 2; y < at.y + at.height - 2; ++y)
        for (int x = at.x + 2; x < at.x + at.width - 2; ++x) ink += qGray(img.pixel(x, y)) < 160;
    QVERIFY2(ink > 50, qPrintable(QString::number(ink)));
}

void tst_PreviewPainter::looksAsThePageReduced_data() {
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<bool>("solutions");
    QTest::newRow("design size") << QSize(160, 202) << false;
    QTest::newRow("large window, solutions") << QSize(420, 580) << true;
    QTest::newRow("near the page's size") << QSize(500, 700) << false;
}

// The preview looks as it did when the sheet and the paper were drawn on pictures of their
// own and smoothed down: the same ink in the same places.
void tst_PreviewPainter::looksAsThePageReduced() {
    QFETCH(QSize, canvas);
    QFETCH(bool, solutions);
    Settings s = testSettings();
    s.Pref_Solutions = solutions;
    PageLayout layout(s);
    const PageGeometry page = GetPrinterSetup(s.PageSetup);
    const QImage shown = preview(s, layout, canvas, false);
    const auto at = PreviewPainter::PaperPlacement(canvas.width(), canvas.height(), page.paperWidth,
                                                   page.paperHeight);
    // As the preview was drawn before: the sheet and the paper on pictures of up to twice the
    // size shown (never above the page's), the paper then reduced by Qt's smooth scaling.
    const int pw = page.printableWidth, ph = page.printableHeight;
    const int PW = page.paperWidth, PH = page.paperHeight;
    // The reference pictures are at most kOversampling times the placed size and never larger than
    // the page, so f is at most 1.
    const double f = std::min({1.0, PreviewPainter::kOversampling * at.width / double(PW),
                               PreviewPainter::kOversampling * at.height / double(PH)});
    // Sizes are rounded up and kept at least 1 pixel, so a tiny f still yields a drawable image.
    const auto scaledSize = [f](int w, int h) {
        return QSize(std::max(1, int(std::ceil(w * f))), std::max(1, int(std::ceil(h * f))));
    };
    QImage sheet(scaledSize(pw, ph), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        QPainter painter(&sheet);
        // The scale maps the sheet's page units onto the smaller picture, so the layout draws as
        // if at full size.
        painter.scale(sheet.width() / double(pw), sheet.height() / double(ph));
        DrawingSurface a(painter, pw, ph);
        layout.DrawPage(&a, 1, solutions, false);
    }
    QImage paper(scaledSize(PW, PH), QImage::Format_RGB32);
    paper.fill(Qt::white);
    {
        QPainter painter(&paper);
        painter.scale(paper.width() / double(PW), paper.height() / double(PH));
        DrawingSurface p(painter, PW, PH);
        p.setForeColor(Qt::black);
        p.drawRect(0, 0, PW, PH);
        // Negative offsets are clamped to 0, keeping the printable rectangle on the paper.
        const int mx = std::max(0, page.offsetX), my = std::max(0, page.offsetY);
        p.drawPicture(sheet, QRectF(mx, my, pw, ph), QRectF(0, 0, sheet.width(), sheet.height()));
        p.setForeColor(PreviewPainter::printableFrame());
        p.drawRect(mx, my, pw, ph);
    }
    // The expected picture is the full paper smoothly reduced to exactly the placed size, so it
    // lines up pixel for pixel with the preview's paper area.
    const QImage expected =
        paper.scaled(at.width, at.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Tallies the total grey difference, the pixels differing by more than 96 levels, and each
    // image's ink as darkness below white.
    qint64 difference = 0, far = 0, inkShown = 0, inkExpected = 0;
    for (int y = 0; y < at.height; ++y)
        for (int x = 0; x < at.width; ++x) {
            const int a = qGray(shown.pixel(at.x + x, at.y + y));
            const int b = qGray(expected.pixel(x, y));
            difference += std::abs(a - b);
            far += std::abs(a - b) > 96;
            inkShown += 255 - a;
            inkExpected += 255 - b;
        }
    // The count is 64-bit so the products in the thresholds cannot overflow on large canvases.
    const qint64 pixels = qint64(at.width) * at.height;
    // The thresholds: average difference under 4 grey levels, fewer than 1% of pixels far off, and
    // total ink within 10% of the expected.
    QVERIFY2(difference < 4 * pixels, qPrintable(QString::number(double(difference) / pixels)));
    QVERIFY2(far * 100 < pixels, qPrintable(QString::number(far)));
    QVERIFY2(std::abs(inkShown - inkExpected) * 10 < inkExpected,
             qPrintable(QStringLiteral("%1 vs %2").arg(inkShown).arg(inkExpected)));
}

void tst_PreviewPainter::nothingToDrawInto() {
    Settings s = testSettings();
    PageLayout layout(s);
    // Without a surface nothing is laid out, so the layout still has no problems.
    PreviewPainter::DrawPreview(nullptr, layout, s, GetPrinterSetup(QString()), true, false);
    QCOMPARE(layout.Problems().rows(), 0);
    // A page without size draws the background only.
    const QImage img = [&] {
        QImage i(50, 50, QImage::Format_RGB32);
        i.fill(Qt::white);
        DrawingSurface g(i);
        // An empty PageGeometry has no paper, so the centre shows the light background grey.
        PreviewPainter::DrawPreview(&g, layout, s, PageGeometry{}, true, false);
        return i;
    }();
    QCOMPARE(img.pixelColor(25, 25), QColor(170, 170, 170));
}

QTEST_MAIN(tst_PreviewPainter)
#include "tst_PreviewPainter.moc"
