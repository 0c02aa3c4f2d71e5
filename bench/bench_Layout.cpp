// Page layout and problem generation: the work behind every preview repaint and every
// exported sheet.
#include "platform/DrawingSurface.h"
#include "problem/MathProblem.h"
#include "sheet/PageLayout.h"
#include "platform/RandomSource.h"
#include "core/Settings.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {
// Starts from the defaults with the glyph tables filled and changes only the columns and
// Pref_Operator, so the cases differ in those two settings alone.
Settings makeSettings(qint64 columns, qint64 choice) {
    Settings s = Settings::Defaults();
    s.fillGlyphTables();
    s.Pref_Columns = columns;
    s.Pref_Operator = choice;
    return s;
}

void drawPage(benchmark::State& state, int w, int h, qint64 columns, qint64 choice) {
    Settings s = makeSettings(columns, choice);
    // One layout and one source seeded with 1 serve every iteration: the source keeps advancing,
    // so each iteration draws new problems, yet the sequence is the same from one run of the
    // benchmark to the next.
    PageLayout layout(s, std::make_shared<RandomSource>(1));
    QImage img(w, h, QImage::Format_RGB32);
    for (auto _ : state) {
        // The page is cleared and a new surface made inside the loop, so both count in each
        // iteration's time, as they would for a fresh page.
        img.fill(Qt::white);
        DrawingSurface surface(img);
        layout.DrawPage(&surface, 1, false, true);
        // Marks the pixels as used, so the drawing cannot be dropped as dead work.
        benchmark::DoNotOptimize(img.constBits());
    }
}

void BM_DrawPage_72dpi_default(benchmark::State& st) {
    // 595 by 842 is A4 at 72 dpi: 210 / 25.4 * 72 is about 595.3 and 297 / 25.4 * 72 is about
    // 841.9.
    drawPage(st, 595, 842, 4, 0);
}
void BM_DrawPage_72dpi_9cols_all(benchmark::State& st) {
    drawPage(st, 595, 842, 9, 6);
}
void BM_DrawPage_300dpi_default(benchmark::State& st) {
    // 2480 by 3508 is A4 at 300 dpi: 210 / 25.4 * 300 is about 2480.3 and 297 / 25.4 * 300 is
    // about 3507.9.
    drawPage(st, 2480, 3508, 4, 0);
}
void BM_DrawPage_300dpi_9cols_all(benchmark::State& st) {
    drawPage(st, 2480, 3508, 9, 6);
}

void BM_Generate_mostlyRejected(benchmark::State& state) {
    // Results 0..9 from operands up to 999: almost every attempt fails, the retry limit decides.
    MathProblem p(std::make_shared<RandomSource>(3), 100);
    p.Operand1_Min = 0;
    p.Operand1_Max = 999;
    p.Operand2_Min = 0;
    p.Operand2_Max = 999;
    p.Result_Min = 0;
    p.Result_Max = 9;
    p.Operators = {0, 1, 2, 3};
    for (auto _ : state) {
        p.Generate();
        benchmark::DoNotOptimize(p.Result);
    }
}
}  // namespace

BENCHMARK(BM_DrawPage_72dpi_default)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawPage_72dpi_9cols_all)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
// Only the aggregates over the repetitions are printed, not each repetition; the larger 300 dpi
// pages get 5 repetitions instead of 7.
BENCHMARK(BM_DrawPage_300dpi_default)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawPage_300dpi_9cols_all)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Generate_mostlyRejected)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The application object is made before any benchmark runs, because Qt needs a GUI application to
// draw text into the images.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
