// One MathSettingsChanged end to end on the offscreen platform: read the controls, derive the
// result range, a new example, the example and the preview repainted at once (new sheet
// problems). Prints median and 95th percentile per scenario, with the parts the time goes to.
#include "platform/widgets/Canvas.h"
#include "platform/DrawingSurface.h"
#include "problem/widgets/MathCanvas.h"
#include "sheet/PageLayout.h"
#include "sheet/PageSetup.h"
#include "sheet/widgets/PrinterSetup.h"
#include "mainwindow/PreviewPainter.h"
#include "platform/RandomSource.h"
#include "core/Settings.h"
#include "mainwindow/winMain.h"
#include "platform/widgets/WindowServices.h"

#include "support/Clocks.h"
#include "support/Stats.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
#include <vector>

namespace {

struct Figures {
    double median = 0, p95 = 0, cpuMedian = 0, cpuP95 = 0;
};

// Wall time and the window thread's processor time: on a busy machine the first waits for a
// core, the second does not (the distinct count's pool thread is not in it).
Figures measure(int runs, const std::function<void()>& work) {
    std::vector<double> ms, cpu;
    for (int i = 0; i < 5; ++i) work();  // warm caches and fonts
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        const double c0 = clockMs(CLOCK_THREAD_CPUTIME_ID);
        t.start();
        work();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        cpu.push_back(clockMs(CLOCK_THREAD_CPUTIME_ID) - c0);
    }
    return {median(ms), percentile95(ms), median(cpu), percentile95(cpu)};
}

void report(const char* scenario, const char* part, const Figures& f) {
    std::printf("%-30s %-34s median %7.3f ms  p95 %7.3f ms   cpu median %7.3f  p95 %7.3f\n",
                scenario, part, f.median, f.p95, f.cpuMedian, f.cpuP95);
}

void scenario(const char* name, qint64 columns, qint64 choice,
              const std::function<void(Settings&)>& adjust = {}, int runs = 200) {
    // QUILLMERE_BENCH_ONLY=<part of a scenario's name> runs just those scenarios (for a
    // profiler); QUILLMERE_BENCH_RUNS sets the runs of each.
    const QString only = qEnvironmentVariable("QUILLMERE_BENCH_ONLY");
    if (!only.isEmpty() && !QString::fromUtf8(name).contains(only)) return;
    if (qEnvironmentVariableIsSet("QUILLMERE_BENCH_RUNS"))
        runs = std::max(1, qEnvironmentVariableIntValue("QUILLMERE_BENCH_RUNS"));
    Settings s = Settings::Defaults();
    s.fillGlyphTables();
    s.Pref_Columns = columns;
    s.Pref_Operator = choice;
    if (adjust) adjust(s);
    WindowServices services;  // nothing to show in a benchmark
    winMain w(s, services);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) std::printf("window not exposed\n");
    report(name, "MathSettingsChanged (whole)", measure(runs, [&] { w.MathSettingsChanged(); }));
    report(name, "  example repaint", measure(runs, [&] { w.cvExample->repaint(); }));
    report(name, "  preview repaint, new problems", measure(runs, [&] {
               w.RedrawPreview = true;
               w.cvPreview->repaint();
               w.RedrawPreview = false;
           }));
    const PageGeometry page = GetPrinterSetup(s.PageSetup);
    report(name, "    page geometry", measure(runs, [&] { (void)GetPrinterSetup(s.PageSetup); }));
    report(name, "    sheet drawn (DrawPage)", measure(runs, [&] {
               QImage sheet(page.printableWidth, page.printableHeight, QImage::Format_RGB32);
               sheet.fill(Qt::white);
               DrawingSurface g(sheet);
               w.Layout().DrawPage(&g, 1, s.Pref_Solutions, true);
           }));
    // The window keeps the memory of its pictures; fresh memory for every paint
    // costs page faults that used to dominate a repaint.
    PreviewPainter::Buffers buffers;
    QImage img(w.cvPreview->size(), QImage::Format_RGB32);
    report(name, "    preview picture, kept memory", measure(runs, [&] {
               img.fill(Qt::white);
               DrawingSurface g(img);
               PreviewPainter::DrawPreview(&g, w.Layout(), s, page, true, false, &buffers);
           }));
    report(name, "    preview picture, fresh memory", measure(runs, [&] {
               img.fill(Qt::white);
               DrawingSurface g(img);
               PreviewPainter::DrawPreview(&g, w.Layout(), s, page, true, false);
           }));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    scenario("default settings", 4, 0);
    scenario("9 columns, all operators", 9, 6);
    scenario("row form, missing numbers", 4, 2, [](Settings& s) {
        s.Pref_Form = FormRow;
        s.Pref_Unknown = UnknownMixed;
    });
    // Every problem exhausts its attempts: the cost of the retry ceiling per keystroke.
    scenario(
        "no result possible", 4, 0,
        [](Settings& s) {
            s.Pref_Result_Min = s.Pref_Result_Max = 5000;
            s.Pref_Max_Iterations = std::numeric_limits<qint64>::max();
        },
        30);
    // No repeats with carrying rules: each keystroke lists the distinct problems twice (count,
    // sheet), within their budget of steps.
    scenario("no repeats, column rules", 4, 2, [](Settings& s) {
        s.Pref_NoRepeats = true;
        s.Pref_AdditionCarry = 1;
        s.Pref_SubtractionBorrow = 2;
        s.Pref_AvoidTrivial = true;
    });
    // Huge ranges with almost nothing allowed: the listing runs out of steps, not time.
    scenario(
        "no repeats, sparse huge ranges", 4, 3,
        [](Settings& s) {
            s.Pref_NoRepeats = true;
            s.Pref_Operand1_Max = s.Pref_Operand2_Max = 1000000000;
            s.Pref_Result_Min = s.Pref_Result_Max = 999999937;  // a prime: two products
        },
        30);
    // The largest page a setup may name: the preview's pictures follow the canvas (the full-size
    // DrawPage row shows what drawing it at its own size would cost).
    scenario(
        "largest page", 4, 0,
        [](Settings& s) {
            s.PageSetup = QStringLiteral("v1;size=%1x%1;margins=36,36,36,36")
                              .arg(PageSetupText::kLongestSide);
        },
        10);
    return 0;
}
