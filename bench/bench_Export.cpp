// Picture export on A4 at 72, 150 and 300 dots per inch: per picture, drawing alone, our PNG
// writing, and Qt's default PNG encoding of the same picture, in processor and wall time
// (medians), with file sizes, apart for black-only sheets (grey) and sheets with red problems
// (colour); then a whole export of 20 sheets with solutions at 300 dpi through the export
// worker. Exits non-zero only when the output is wrong, or a black-only sheet's file is larger
// than Qt's default one.
#include "core/Settings.h"
#include "platform/DrawingSurface.h"
#include "platform/RandomSource.h"
#include "problem/MathProblem.h"
#include "sheet/PageLayout.h"
#include "sheet/SheetPng.h"
#include "sheet/tSavePics.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kSheets = 20;

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Processor and wall time of one step on this thread.
struct Timing {
    std::vector<double> cpu, wall;
    template <typename F>
    void measure(F&& step) {
        QElapsedTimer timer;
        const double c0 = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        timer.start();
        step();
        wall.push_back(double(timer.nsecsElapsed()) / 1e6);
        cpu.push_back(cpuMs(CLOCK_THREAD_CPUTIME_ID) - c0);
    }
};

Settings benchSettings() {
    Settings s = Settings::Defaults();
    s.fillGlyphTables();
    s.rand = std::make_shared<RandomSource>(300);
    s.Pref_Sheets = kSheets;
    s.Pref_Solutions = true;
    if (qEnvironmentVariableIsSet("QUILLMERE_BENCH_OPERATOR"))
        s.Pref_Operator = qEnvironmentVariableIntValue("QUILLMERE_BENCH_OPERATOR");
    return s;
}

double peakMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const int runs = qEnvironmentVariableIsSet("QUILLMERE_BENCH_RUNS")
                         ? std::max(1, qEnvironmentVariableIntValue("QUILLMERE_BENCH_RUNS"))
                         : 3;
    const Settings s = benchSettings();
    double load[3] = {};
    getloadavg(load, 3);
    std::printf(
        "Export benchmark: A4 pictures, %d runs of 8 pictures per size, %d cores, "
        "load average %.2f (set QUILLMERE_BENCH_RUNS for more runs)\n",
        runs, QThread::idealThreadCount(), load[0]);
    bool ok = true;

    std::printf("\n%-5s %-10s %-6s %9s %9s %10s  %s\n", "dpi", "size", "sheets", "cpu ms",
                "wall ms", "bytes", "per picture, medians");
    QTemporaryDir dir;
    SheetPng::Encoder encoder;
    for (const int dpi : {72, 150, 300}) {
        const int w = int(210 / 25.4 * dpi + 0.5), h = int(297 / 25.4 * dpi + 0.5);
        // Per kind of picture: black-only sheets are stored as grey, sheets with red problems
        // in colour.
        struct Figures {
            Timing draw, ours, plain, endToEnd;
            std::vector<double> ourSize, plainSize;
        };
        Figures grey, colour;
        PageLayout layout(s);
        QImage picture(w, h, QImage::Format_RGB32);
        const QString path = dir.filePath(QStringLiteral("bench.png"));
        for (int run = 0; run < runs; ++run) {
            for (int i = 0; i < 8; ++i) {
                // Problems are made by the first drawing of a sheet and kept by the second.
                const auto drawSheet = [&](bool newProblems) {
                    picture.fill(Qt::white);
                    DrawingSurface g(picture);
                    layout.DrawPage(&g, i / 2 + 1, i % 2 == 1, newProblems && i % 2 == 0);
                };
                Figures f;
                f.endToEnd.measure([&] {
                    drawSheet(true);
                    ok = encoder.write(picture, path, nullptr) && ok;
                });
                f.draw.measure([&] { drawSheet(false); });
                f.ours.measure(
                    [&] { f.ourSize.push_back(double(encoder.encode(picture, nullptr).size())); });
                QBuffer buffer;
                buffer.open(QIODevice::WriteOnly);
                f.plain.measure([&] { picture.save(&buffer, "PNG"); });
                f.plainSize.push_back(double(buffer.size()));
                if (run == 0)
                    ok = QImageReader(path).read().convertToFormat(QImage::Format_RGB32) ==
                             picture &&
                         ok;
                Figures& to = encoder.lastKind() == SheetPng::Kind::Grey ? grey : colour;
                for (auto [a, b] : {std::pair{&to.draw, &f.draw},
                                    {&to.ours, &f.ours},
                                    {&to.plain, &f.plain},
                                    {&to.endToEnd, &f.endToEnd}}) {
                    a->cpu.push_back(b->cpu.front());
                    a->wall.push_back(b->wall.front());
                }
                to.ourSize.push_back(f.ourSize.front());
                to.plainSize.push_back(f.plainSize.front());
            }
        }
        const QString size = QStringLiteral("%1x%2").arg(w).arg(h);
        for (const auto& [kind, f] :
             {std::pair<const char*, const Figures&>{"grey", grey}, {"colour", colour}}) {
            if (f.draw.cpu.empty()) continue;
            const auto row = [&](const char* what, const Timing& t, double bytes) {
                std::printf("%-5d %-10s %-6s %9.2f %9.2f %10.0f  %s\n", dpi, qPrintable(size), kind,
                            median(t.cpu), median(t.wall), bytes, what);
            };
            row("drawing alone", f.draw, 0);
            row("our PNG encoding", f.ours, median(f.ourSize));
            row("Qt default PNG encoding", f.plain, median(f.plainSize));
            row("ours end to end: draw, encode, write", f.endToEnd, median(f.ourSize));
            std::printf(
                "%-5d %-10s %-6s %9.3f %9.3f %10.3f  end to end / Qt default encoding "
                "(%zu pictures)\n",
                dpi, qPrintable(size), kind, median(f.endToEnd.cpu) / median(f.plain.cpu),
                median(f.endToEnd.wall) / median(f.plain.wall),
                median(f.ourSize) / median(f.plainSize), f.draw.cpu.size());
        }
        // Black-only sheets, the usual case, must not come out larger than Qt's default.
        ok = ok && (grey.ourSize.empty() || median(grey.ourSize) <= median(grey.plainSize));
    }

    // The whole export through the worker: drawing and writing overlap on two threads.
    const int w = 2480, h = 3508;
    std::vector<double> wall, cpu;
    for (int run = 0; run < runs; ++run) {
        QTemporaryDir out;
        tSavePics t;
        t.setSettings(s);
        t.SetName = QStringLiteral("Bench");
        t.N = kSheets;
        t.SizeX = w;
        t.SizeY = h;
        t.f = out.path();
        QElapsedTimer timer;
        const double c0 = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
        timer.start();
        t.start();
        t.wait();
        wall.push_back(double(timer.nsecsElapsed()) / 1e6 / (2 * kSheets));
        cpu.push_back((cpuMs(CLOCK_PROCESS_CPUTIME_ID) - c0) / (2 * kSheets));
        ok = ok && t.failed() == 0 && t.attempted() == 2 * kSheets;
        ok = ok && QImageReader(out.filePath(QStringLiteral("Bench007_Solution.png"))).size() ==
                       QSize(w, h);
    }
    std::printf(
        "\nwhole export, %d sheets with solutions at %dx%d: %.2f ms wall, %.2f ms "
        "processor per picture (medians); peak memory %.0f MB\n",
        kSheets, w, h, median(wall), median(cpu), peakMb());
    if (!ok) {
        std::printf("FAILED: the export's output is wrong or larger than Qt's default file\n");
        return 1;
    }
    return 0;
}
