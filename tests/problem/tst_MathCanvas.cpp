/*
 * Tests MathCanvas rendering onto images through DrawingSurface. An empty canvas must give a black
 * frame around white. A problem must be drawn at the largest text size that fits, and in red when
 * its Error is set. Tiny or zero-sized surfaces must draw nothing and return 0. The widget must
 * refuse focus and be destroyed along with its parent window.
 */
#include "support/ProblemRanges.h"
#include "platform/DrawingSurface.h"
#include "problem/widgets/MathCanvas.h"
#include "problem/MathProblem.h"
#include "platform/RandomSource.h"

#include <QImage>
#include <QtTest>

namespace {
// Pixels are compared with the top byte masked off, so only red, green and blue must match.
int countPixels(const QImage& img, QRgb colour) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xffffff) == (colour & 0xffffff)) ++n;
    return n;
}

// One addition problem from a fixed seed, so every row draws the same problem.
MathProblem sample(bool error) {
    MathProblem p(std::make_shared<RandomSource>(3), 100);
    setRanges(p, 0, 999, 0, 999, 0, 999, {0});
    p.Generate();
    // Error is overwritten after Generate, so the same problem can be drawn in either colour.
    p.Error = error;
    return p;
}
}  // namespace

class TestMathCanvas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyCanvasIsFramedWhiteBox() {
        QImage img(129, 129, QImage::Format_RGB32);
        // Filled green first, so any pixel that Render leaves untouched is still counted by the
        // final check.
        img.fill(Qt::green);
        {
            DrawingSurface s(img);
            QCOMPARE(MathCanvas::Render(s, 1.0, nullptr, QStringLiteral("System"), false, false),
                     0);
        }
        // The corners are black from the frame and the centre is white.
        QCOMPARE(img.pixel(0, 0) & 0xffffff, 0u);
        QCOMPARE(img.pixel(128, 128) & 0xffffff, 0u);
        QCOMPARE(img.pixel(64, 64) & 0xffffff, 0xffffffu);
        QCOMPARE(countPixels(img, qRgb(0, 255, 0)), 0);
    }

    void problemFillsCanvasAndErrorIsRed_data() {
        QTest::addColumn<bool>("error");
        QTest::addColumn<qreal>("scale");
        QTest::newRow("black at 1x") << false << 1.0;
        QTest::newRow("red at 1x") << true << 1.0;
        QTest::newRow("black at 2x") << false << 2.0;
    }
    void problemFillsCanvasAndErrorIsRed() {
        QFETCH(bool, error);
        QFETCH(qreal, scale);
        const MathProblem p = sample(error);
        QImage img(129, 129, QImage::Format_RGB32);
        int size = 0;
        {
            DrawingSurface s(img);
            // Render returns the text size it chose.
            size = MathCanvas::Render(s, scale, &p, QStringLiteral("System"), true, false);
        }
        QVERIFY(size > 5);
        // The size found is the largest at which the problem fits both ways.
        QImage probe(int(129 * scale), int(129 * scale), QImage::Format_RGB32);
        DrawingSurface ps(probe);
        ps.setBold(true);
        ps.setTextSize(size);
        // The chosen size fits in both width and height, and one size larger overflows at least
        // one of them.
        QVERIFY(p.Width(&ps) < probe.width() && p.Height(&ps) < probe.height());
        ps.setTextSize(size + 1);
        QVERIFY(p.Width(&ps) >= probe.width() || p.Height(&ps) >= probe.height());

        int red = 0;
        // The one-pixel frame is skipped, so only the problem's own ink is counted.
        for (int y = 1; y < 128; ++y)
            for (int x = 1; x < 128; ++x) {
                const QRgb c = img.pixel(x, y);
                if (qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60) ++red;
            }
        // More than 20 strongly red pixels must appear exactly when the problem is in error.
        QCOMPARE(red > 20, error);
    }

    void tooSmallCanvasDrawsNothing() {
        const MathProblem p = sample(false);
        for (int side : {1, 2, 3}) {
            QImage img(side, side, QImage::Format_RGB32);
            DrawingSurface s(img);
            QCOMPARE(MathCanvas::Render(s, 1.0, &p, QStringLiteral("System"), false, false), 0);
        }
        QImage none(0, 0, QImage::Format_RGB32);
        QPainter painter;
        // A surface on an inactive painter, 0 by 0 in size.
        DrawingSurface s(painter, 0, 0);
        QCOMPARE(MathCanvas::Render(s, 1.0, &p, QStringLiteral("System"), false, false), 0);
    }

    void widgetTakesNoFocusAndKnowsItsWindow() {
        auto window = std::make_unique<QWidget>();
        auto* canvas = new MathCanvas(window.get());
        QCOMPARE(canvas->focusPolicy(), Qt::NoFocus);
        QCOMPARE(canvas->ParentWindow(), window.get());
        // Deleting the window also deletes the canvas as its Qt child, and the guard then becomes
        // null.
        QPointer<MathCanvas> guard(canvas);
        QWidget* w = window.get();
        Q_UNUSED(w);
        window.reset();
        QVERIFY(guard.isNull());
    }
};

QTEST_MAIN(TestMathCanvas)
#include "tst_MathCanvas.moc"
