/*
 * Draws sheets with PageLayout onto white pictures, or onto a recording surface, and checks the
 * result against the figures the layout reports through lastFigures: column and row counts,
 * problem width and height, the block's origin and the space between header and footer. Pixels are
 * read back with grey and red thresholds to find ink, the header and footer, the results and the
 * problems marked in red. A call with fresh set draws new problems, and later calls with fresh
 * unset redraw the grid the layout holds. Several tests use that to compare two drawings of the
 * same problems. Other tests count random draws, move a grid between layouts and feed settings
 * outside every usual range.
 */
#include "support/TestSettings.h"
#include "platform/DrawingSurface.h"
#include "problem/MathProblem.h"
#include "sheet/PageLayout.h"
#include "platform/RandomSource.h"
#include "core/Settings.h"

#include <QImage>
#include <QtTest>
#include <limits>

// Lets Settings be a column of QTest data, as valuesOnlyAFileCanHold_data needs.
Q_DECLARE_METATYPE(Settings)

namespace {
Settings baseSettings() {
    return TestSettings();
}

// The picture is white throughout, so any pixel darker than the thresholds below is ink the layout
// drew.
QImage blank(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// With fresh true the layout draws new problems; with fresh false it redraws the grid it holds,
// which the tests below use to compare two pictures of the same problems.
void draw(PageLayout& layout, QImage& img, qint64 sheet, bool results, bool fresh) {
    DrawingSurface s(img);
    layout.DrawPage(&s, sheet, results, fresh);
}

// The thresholds differ. dark (grey under 100) is for pixels that clearly belong to text, red is
// for strongly red pixels with little green or blue, and anyInk (grey under 200) also catches the
// light edges of smoothed text.
bool dark(QRgb c) {
    return qGray(c) < 100;
}
bool red(QRgb c) {
    return qRed(c) > 180 && qGreen(c) < 80 && qBlue(c) < 80;
}

// r is clipped to the picture first, so callers may pass rectangles that reach past its edges.
bool anyInk(const QImage& img, QRect r) {
    r &= img.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(img.pixel(x, y)) < 200) return true;
    return false;
}

// Height of the inked rows of a part of the picture: from the first to the last row with ink.
int inkHeight(const QImage& img, QRect r) {
    // Each row stops at its first pixel with grey under 128, since only whether a row holds ink
    // counts. Ink on rows 10 and 24 gives 24 - 10 + 1 = 15; no ink gives 0.
    r &= img.rect();
    int first = -1, last = -1;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

// The defaulted == compares operands, operator and result, leaving out glyph strings and the Error
// flag.
struct Snapshot {
    qint64 o1, o2, op, res;
    bool operator==(const Snapshot&) const = default;
};
// Cells are read row by row and each one is dereferenced, so every cell of the grid must hold a
// problem.
QList<Snapshot> snapshot(const ProblemGrid& g) {
    QList<Snapshot> out;
    for (qsizetype r = 0; r < g.rows(); ++r)
        for (qsizetype c = 0; c < g.cols(); ++c) {
            const MathProblem* p = g.at(r, c);
            out << Snapshot{p->Operand1, p->Operand2, p->Operator, p->Result};
        }
    return out;
}
// Counts the draws made of it.
class CountingRandom : public RandomSource {
public:
    using RandomSource::RandomSource;
    qint64 draws = 0;
    // Only InRange calls are counted, each one before it is passed on to RandomSource.
    qint64 InRange(qint64 lo, qint64 hi) override {
        ++draws;
        return RandomSource::InRange(lo, hi);
    }
};
}  // namespace

class TestPageLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void columnLimit_data() {
        QTest::addColumn<qint64>("columns");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<qint64>("expected");  // -1: any count from 1 to the limit
        QTest::newRow("A4 72dpi, 4 columns") << 4LL << 595 << 842 << 4LL;
        QTest::newRow("A4 72dpi, 9 columns") << 9LL << 595 << 842 << 9LL;
        QTest::newRow("A4 72dpi, 1 column") << 1LL << 595 << 842 << 1LL;
        QTest::newRow("zero counts as one") << 0LL << 595 << 842 << 1LL;
        QTest::newRow("negative counts as one") << -5LL << 595 << 842 << 1LL;
        QTest::newRow("A4 300dpi, 9 columns") << 9LL << 2480 << 3508 << 9LL;
        QTest::newRow("landscape, 3 columns") << 3LL << 842 << 595 << 3LL;
        // Where even the smallest text cannot fit the column limit, only textSize 1 is required,
        // with any column count from one upward.
        QTest::newRow("huge limit on a narrow page") << 1000000000LL << 40 << 400 << -1LL;
        QTest::newRow("9 columns on 40 units") << 9LL << 40 << 400 << -1LL;
    }
    void columnLimit() {
        QFETCH(qint64, columns);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(qint64, expected);
        Settings s = baseSettings();
        s.Pref_Columns = columns;
        PageLayout layout(s);
        QImage img = blank(width, height);
        draw(layout, img, 1, false, true);
        const auto f = layout.lastFigures();
        QVERIFY(f.nCols >= 1);
        // A column count below one is treated as one, so max(1, columns) is the ceiling.
        QVERIFY(f.nCols <= std::max<qint64>(1, columns));
        if (expected > 0)
            QCOMPARE(f.nCols, expected);
        else
            QCOMPARE(f.textSize, 1);  // even the smallest size could not fit the limit
        // The grid's shape must match the reported counts. Columns are pw wide with a gap of pw
        // between them, so the block spans (2 * nCols - 1) * pw. With width 595, four columns and
        // pw 45, the block spans 315 units and starts at (595 - 315) / 2 = 140.
        QCOMPARE(layout.Problems().cols(), f.nCols);
        QCOMPARE(layout.Problems().rows(), f.nRows);
        // The block is centred horizontally.
        QCOMPARE(f.x0, (width - (2 * f.nCols - 1) * f.pw) / 2);
    }

    // Rows are counted with the real problem height; a layout that fitted before is unchanged,
    // one whose last row reached over the page number now ends above it.
    void lastRowEndsAboveThePageNumber_data() {
        QTest::addColumn<QSize>("page");
        QTest::addColumn<qint64>("columns");
        QTest::addColumn<bool>("overlappedBefore");
        QTest::newRow("A4 printable, 7 columns") << QSize(575, 822) << 7LL << true;
        QTest::newRow("A4, 8 columns") << QSize(595, 842) << 8LL << true;
        QTest::newRow("A4, 9 columns") << QSize(595, 842) << 9LL << true;
        QTest::newRow("A4, 4 columns") << QSize(595, 842) << 4LL << false;
        QTest::newRow("A4 printable, 8 columns") << QSize(575, 822) << 8LL << false;
        QTest::newRow("Letter, 9 columns") << QSize(612, 792) << 9LL << false;
        QTest::newRow("A4 landscape, 7 columns") << QSize(842, 595) << 7LL << false;
    }
    void lastRowEndsAboveThePageNumber() {
        QFETCH(QSize, page);
        QFETCH(qint64, columns);
        QFETCH(bool, overlappedBefore);
        Settings s = baseSettings();
        s.Pref_NameField = true;
        s.Pref_PageNumbers = true;
        s.Pref_Columns = columns;
        PageLayout layout(s);
        QImage img = blank(page.width(), page.height());
        draw(layout, img, 1, true, true);
        const auto f = layout.lastFigures();
        QVERIFY(f.nRows > 0);
        DrawingSurface probe(img);
        probe.setTextFont(s.Pref_Font);
        probe.setTextSize(f.textSize);
        const double rowHeight = layout.Problems().at(0, 0)->Height(&probe);
        // The block spans 1.5 * nRows - 0.5 row heights: each row plus half a row of gap, with no
        // gap after the last, so ten rows take 14.5 heights. rowHeight comes from the first
        // problem at the layout's text size, not from the ph figure.
        const double end = double(f.y0) + (1.5 * double(f.nRows) - 0.5) * rowHeight;
        QVERIFY2(end <= double(f.top + f.avail), qPrintable(QString::number(end)));
        // Left of the page number nothing is drawn below the space of the problems.
        const int footer = int(f.top + f.avail);
        // The strip ends 40 units left of the centre, so the page number, drawn around the middle,
        // stays outside it.
        QVERIFY(!anyInk(img, QRect(0, footer, page.width() / 2 - 40, page.height() - footer)));
        // The counts and the position of the cut height, where they fitted.
        const qint64 rows = qint64(2.0 * double(f.avail) / double(f.ph) + 1) / 3;
        const qint64 y0 = qint64(double(f.top) +
                                 (double(f.avail) - (1.5 * double(rows) - 0.5) * double(f.ph)) / 2);
        // This checks whether the old layout's last row, measured with the real row height, still
        // ended above the footer. Rows marked overlappedBefore are those where it did not; the
        // others must keep the old count and position exactly.
        const bool cutFitted =
            double(y0) + (1.5 * double(rows) - 0.5) * rowHeight <= double(f.top + f.avail);
        QCOMPARE(!cutFitted, overlappedBefore);
        if (!overlappedBefore) {
            QCOMPARE(f.nRows, rows);
            QCOMPARE(f.y0, y0);
        }
    }

    // The name line and the page number keep their size on the paper: a picture of the page at
    // 300 dpi draws them 300/72 times as tall as the 72-unit page does.
    void headerSizesFollowThePictureResolution() {
        // PictureScale takes the smaller of the width and height ratios. 2480 / 595 is about 4.168
        // and 3508 / 842 about 4.166, so the second is used. A zero size on either side gives 1.
        QCOMPARE(PageLayout::PictureScale(595, 842, 595, 842), 1.0);
        QCOMPARE(PageLayout::PictureScale(2480, 3508, 595, 842), 3508.0 / 842.0);
        QCOMPARE(PageLayout::PictureScale(1190, 842, 595, 842), 1.0);  // the smaller ratio
        QCOMPARE(PageLayout::PictureScale(0, 842, 595, 842), 1.0);
        QCOMPARE(PageLayout::PictureScale(595, 842, 0, 0), 1.0);

        Settings s = baseSettings();
        s.Pref_NameField = true;
        s.Pref_PageNumbers = true;
        // Measures the ink height of the name line in the top-left fifteenth above the block, and
        // of the page number in the middle fifth below the footer.
        auto heights = [&](QSize size, double units) {
            PageLayout layout(s);
            layout.setUnitsPerPoint(units);
            QImage img = blank(size.width(), size.height());
            draw(layout, img, 1, false, true);
            const auto f = layout.lastFigures();
            const int w = size.width(), footer = int(f.top + f.avail);
            return std::pair{
                inkHeight(img, QRect(0, 0, w / 15, int(f.top))),
                inkHeight(img, QRect(w / 2 - w / 10, footer, w / 5, size.height() - footer))};
        };
        const auto [name72, page72] = heights({595, 842}, 1.0);
        const auto [name300, page300] =
            heights({2480, 3508}, PageLayout::PictureScale(2480, 3508, 595, 842));
        // Scaled back to 72 units, the 300 dpi heights may differ from the 72-unit ones by 2 units
        // at most, allowing for rounding of the larger text.
        QVERIFY(name72 > 10 && page72 > 5);
        const double scale = 3508.0 / 842.0;
        QVERIFY2(std::abs(name300 / scale - name72) <= 2, qPrintable(QString::number(name300)));
        QVERIFY2(std::abs(page300 / scale - page72) <= 2, qPrintable(QString::number(page300)));

        // The 72-unit page is drawn as before: the default is one unit per point.
        PageLayout plain(s, std::make_shared<RandomSource>(9)),
            explicitOne(s, std::make_shared<RandomSource>(9));
        explicitOne.setUnitsPerPoint(1.0);
        QImage a = blank(595, 842), b = blank(595, 842);
        draw(plain, a, 1, false, true);
        draw(explicitOne, b, 1, false, true);
        QCOMPARE(a, b);
        QCOMPARE(plain.unitsPerPoint(), 1.0);
    }

    // At 120 units tall, with name and page number sizes of 40 and 30, no row fits. The grid has
    // no rows, yet the name label and the page number of sheet 7 must still be drawn.
    void tooShortForARowKeepsHeaderAndFooter() {
        Settings s = baseSettings();
        s.Pref_NameFontSize = 40;
        s.Pref_PageNumFontSize = 30;
        PageLayout layout(s);
        QImage img = blank(595, 120);
        draw(layout, img, 7, false, true);
        QCOMPARE(layout.lastFigures().nRows, 0);
        QCOMPARE(layout.Problems().rows(), 0);
        QVERIFY(anyInk(img, QRect(0, 0, 100, 50)));     // "Name: "
        QVERIFY(anyInk(img, QRect(200, 60, 200, 60)));  // "Page 7"
    }

    // Without a name line or page number, the space is the whole height (top 0, avail 842) and y0
    // centres the block in it, so no ink may appear above the block.
    void headerAndFooterOffCentreTheBlock() {
        Settings s = baseSettings();
        s.Pref_NameField = false;
        s.Pref_PageNumbers = false;
        PageLayout layout(s);
        QImage img = blank(595, 842);
        draw(layout, img, 1, false, true);
        const auto f = layout.lastFigures();
        QCOMPARE(f.top, 0);
        QCOMPARE(f.avail, 842);
        QCOMPARE(f.y0, qint64((842 - (1.5 * f.nRows - 0.5) * f.ph) / 2));
        QVERIFY(!anyInk(img, QRect(0, 0, 595, int(f.y0) - 1)));
    }

    // The solution is first drawn over a copy of the sheet with fresh false, which must keep the
    // same problems.
    void solutionSheetShowsTheSameProblems() {
        Settings s = baseSettings();
        s.Pref_Operator = 6;
        PageLayout layout(s);
        QImage sheet = blank(595, 842);
        draw(layout, sheet, 2, false, true);
        const auto before = snapshot(layout.Problems());
        QImage solution = sheet.copy();
        draw(layout, solution, 2, true, false);
        QCOMPARE(snapshot(layout.Problems()), before);
        // Drawn on a fresh picture too, the solution contains every inked pixel of the sheet.
        QImage fresh = blank(595, 842);
        draw(layout, fresh, 2, true, false);
        // Every dark pixel of the sheet must also be dark in the solution, so the solution only
        // adds to the sheet; the more than 100 extra pixels are the results.
        int missing = 0, extra = 0;
        for (int y = 0; y < 842; ++y)
            for (int x = 0; x < 595; ++x) {
                if (dark(sheet.pixel(x, y)) && !dark(fresh.pixel(x, y))) ++missing;
                if (dark(fresh.pixel(x, y)) && !dark(sheet.pixel(x, y))) ++extra;
            }
        QCOMPARE(missing, 0);
        QVERIFY(extra > 100);  // the results
    }

    void onlyFailedProblemsAreRed() {
        Settings s = baseSettings();
        s.Pref_Columns = 2;
        PageLayout layout(s);
        QImage img = blank(595, 842);
        draw(layout, img, 1, false, true);
        QVERIFY(layout.Problems().rows() > 0);
        // Mark one problem as failed and redraw without new problems.
        MathProblem* failed = layout.Problems().at(0, 1);
        failed->Error = true;
        img = blank(595, 842);
        draw(layout, img, 1, false, false);
        const auto f = layout.lastFigures();
        // Cell (0, 1) lies two problem widths right of x0: one column plus one gap. With x0 100
        // and pw 60 the box starts at x 318 and is 64 units wide, the 2-unit margin taking in
        // smoothed edges. The Error flag survives the redraw because fresh is false.
        const QRect failedBox(int(f.x0 + 2 * f.pw) - 2, int(f.y0) - 2, int(f.pw) + 4,
                              int(f.ph) + 4);
        int redInside = 0, redOutside = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (red(img.pixel(x, y))) (failedBox.contains(x, y) ? redInside : redOutside)++;
        QVERIFY(redInside > 10);
        QCOMPARE(redOutside, 0);
    }

    // Settings no problem obeys: every cell shows in red, and the page does not make every cell
    // try the whole limit of attempts once the first has shown that nothing fits. Settings that
    // only make problems rare keep every cell's attempts.
    void impossibleSettingsFailFast_data() {
        QTest::addColumn<qint64>("resultMin");
        QTest::addColumn<bool>("possible");
        QTest::newRow("no sum reaches the result") << 5000LL << false;
        QTest::newRow("one sum in a million draws") << 1998LL << true;
    }
    void impossibleSettingsFailFast() {
        QFETCH(qint64, resultMin);
        QFETCH(bool, possible);
        Settings s = baseSettings();
        // Pref_Max_Iterations is set to the largest qint64, so MathProblem::kRetryCeiling is the
        // only limit on attempts. CountingRandom counts the InRange draws made.
        auto random = std::make_shared<CountingRandom>(7);
        s.Pref_Operator = 0;
        s.Pref_Result_Min = s.Pref_Result_Max = resultMin;
        s.Pref_Max_Iterations = std::numeric_limits<qint64>::max();
        PageLayout layout(s, random);
        QImage img = blank(595, 842);
        draw(layout, img, 1, false, true);
        const ProblemGrid& g = layout.Problems();
        const qint64 cells = qint64(g.rows() * g.cols());
        QVERIFY(cells > 4);
        qint64 failed = 0;
        for (qsizetype r = 0; r < g.rows(); ++r)
            for (qsizetype c = 0; c < g.cols(); ++c) failed += g.at(r, c)->Error ? 1 : 0;
        const qint64 fullTry = 2 * MathProblem::kRetryCeiling;  // two operands an attempt
        if (possible) {
            // Requiring only half the full tries of all but one cell leaves room for cells that
            // succeed early.
            QVERIFY(random->draws > (cells - 1) * fullTry / 2);
        } else {
            // Every cell must fail, and all draws together must stay under one full try plus ten
            // per cell, so only the first cell may use the whole ceiling.
            QCOMPARE(failed, cells);
            QVERIFY2(random->draws < fullTry + 10 * cells,
                     qPrintable(QString::number(random->draws)));
        }
    }

    void glyphChangeKeepsOperands() {
        Settings s = baseSettings();
        s.Pref_Operator = 5;
        PageLayout layout(s);
        QImage img = blank(595, 842);
        draw(layout, img, 1, false, true);
        const auto before = snapshot(layout.Problems());
        // The glyph choices are changed on s after the layout was built. The redraw with fresh
        // false must show them while keeping operands, operator and result, so the two pictures
        // must differ.
        s.Pref_MultiplySymbol = 3;
        s.Pref_DivideSymbol = 2;
        QImage again = blank(595, 842);
        draw(layout, again, 1, false, false);
        QCOMPARE(snapshot(layout.Problems()), before);
        const MathProblem* p = layout.Problems().at(0, 0);
        QCOMPARE(p->OperatorStrings.at(2), QStringLiteral("x"));
        QCOMPARE(p->OperatorStrings.at(3), QStringLiteral("/"));
        QVERIFY(img != again);
    }

    void resizeKeepsSurvivingCells() {
        Settings s = baseSettings();
        PageLayout layout(s);
        QImage big = blank(595, 842);
        draw(layout, big, 1, false, true);
        // The sheet is drawn 842 tall, then redrawn 500 tall with fresh false. Fewer rows fit, but
        // cell (0, 0) must keep its operands.
        const MathProblem* first = layout.Problems().at(0, 0);
        const qint64 o1 = first->Operand1, o2 = first->Operand2;
        QImage smaller = blank(595, 500);
        draw(layout, smaller, 1, false, false);
        QVERIFY(layout.Problems().rows() < 10);
        QCOMPARE(layout.Problems().at(0, 0)->Operand1, o1);
        QCOMPARE(layout.Problems().at(0, 0)->Operand2, o2);
    }

    void adoptGridTakesTheOtherSheet() {
        Settings s = baseSettings();
        PageLayout mainLayout(s), exportLayout(s);
        QImage img = blank(595, 842);
        draw(exportLayout, img, 3, false, true);
        const auto sheet = snapshot(exportLayout.Problems());
        // adoptGrid takes the grid over: the main layout now holds sheet 3's problems, and the
        // export layout is left with no rows.
        mainLayout.adoptGrid(exportLayout);
        QCOMPARE(snapshot(mainLayout.Problems()), sheet);
        QCOMPARE(exportLayout.Problems().rows(), 0);
    }

    // However large the page and whatever the column count a file held, a sheet holds at most
    // the window's nine columns and a bounded number of rows.
    void largePagesStayBounded_data() {
        QTest::addColumn<QSize>("page");
        QTest::addColumn<qint64>("columns");
        QTest::newRow("7200 pt square, columns 2^63-1")
            << QSize(7200, 7200) << std::numeric_limits<qint64>::max();
        QTest::newRow("7200 pt square, 9 columns") << QSize(7200, 7200) << qint64(9);
        QTest::newRow("narrow and 7200 pt tall") << QSize(60, 7200) << qint64(9);
    }
    void largePagesStayBounded() {
        QFETCH(QSize, page);
        QFETCH(qint64, columns);
        Settings s = baseSettings();
        s.Pref_Columns = columns;
        PageLayout layout(s);
        // A recording surface takes the 7200 by 7200 page without allocating a picture of that
        // size.
        DrawingSurface::Recording recording;
        DrawingSurface g(recording, page.width(), page.height());
        layout.DrawPage(&g, 1, true, true);
        const auto f = layout.lastFigures();
        QVERIFY(f.nCols >= 1 && f.nCols <= 9);
        // There may be at most nine columns and 200 rows, whatever the page size, even with a
        // column count of 2^63 - 1.
        QVERIFY(f.nRows >= 1 && f.nRows <= 200);
        QCOMPARE(layout.Problems().rows(), f.nRows);
    }

    void valuesOnlyAFileCanHold_data() {
        // Each row holds values outside the usual ranges: reversed and 64-bit ranges, glyph
        // indexes and an operator outside their lists, a billion columns, zero and negative sizes
        // and retries, and a font that is not installed.
        constexpr qint64 lo = std::numeric_limits<qint64>::min(),
                         hi = std::numeric_limits<qint64>::max();
        QTest::addColumn<Settings>("settings");
        Settings s = baseSettings();
        Settings reversed = s;
        reversed.Pref_Operand1_Min = 50;
        reversed.Pref_Operand1_Max = 5;
        reversed.Pref_Result_Min = 9;
        reversed.Pref_Result_Max = -9;
        QTest::newRow("reversed ranges") << reversed;
        Settings extremes = s;
        extremes.Pref_Operand1_Min = lo;
        extremes.Pref_Operand1_Max = hi;
        extremes.Pref_Operand2_Min = lo;
        extremes.Pref_Operand2_Max = hi;
        extremes.Pref_Result_Min = lo;
        extremes.Pref_Result_Max = hi;
        extremes.Pref_Operator = 6;
        QTest::newRow("64-bit bounds") << extremes;
        Settings glyphs = s;
        glyphs.Pref_MultiplySymbol = 7;
        glyphs.Pref_DivideSymbol = -1;
        glyphs.Pref_Operator = 5;
        QTest::newRow("glyph index outside") << glyphs;
        Settings op = s;
        op.Pref_Operator = 99;
        QTest::newRow("operator 99") << op;
        Settings cols = s;
        cols.Pref_Columns = 1000000000;
        QTest::newRow("columns 10^9") << cols;
        Settings fonts = s;
        fonts.Pref_NameFontSize = 0;
        fonts.Pref_PageNumFontSize = -3;
        fonts.Pref_Max_Iterations = -1;
        QTest::newRow("odd sizes and retries") << fonts;
        Settings missingFont = s;
        missingFont.Pref_Font = QStringLiteral("No Such Font Family");
        QTest::newRow("missing font") << missingFont;
    }
    void valuesOnlyAFileCanHold() {
        QFETCH(Settings, settings);
        PageLayout layout(settings, std::make_shared<RandomSource>(5));
        // Each setting is drawn on a normal page, a 1 by 1 picture and a narrow tall one, first
        // fresh and then redrawn. There are no checks; the test passes when every call returns.
        for (auto size : {QSize(595, 842), QSize(1, 1), QSize(30, 2000)}) {
            QImage img = blank(size.width(), size.height());
            draw(layout, img, 1, true, true);
            draw(layout, img, 1, true, false);
        }
        DrawingSurface* none = nullptr;
        // DrawPage must also return when given a null surface.
        layout.DrawPage(none, 1, false, true);
    }
};

QTEST_MAIN(TestPageLayout)
#include "tst_PageLayout.moc"
