// The picture export, as one table: per picture at 72, 150, 300 and 600 dots per inch, our
// export (record, draw in bands, encode, write) against Qt's default PNG encoding of the same
// picture, against drawing the whole picture alone and against the raw-write floor (the
// picture's samples written to a file uncompressed), for black-only sheets (grey) and sheets
// with red problems (colour); whole exports of 1, 10 and 99 sheets with solutions at 300 dpi
// and one of the largest accepted size, each in a process of its own so that its peak memory
// is its own; and the keystroke path (new example and preview) in the main window.
// Processor time is given beside wall time: the machine may be shared. Exits non-zero only
// when the output is wrong.
#include "core/Settings.h"
#include "mainwindow/winMain.h"
#include "platform/widgets/Canvas.h"
#include "platform/AtomicFile.h"
#include "platform/DrawingSurface.h"
#include "platform/RandomSource.h"
#include "platform/widgets/WindowServices.h"
#include "sheet/PageLayout.h"
#include "sheet/PageSetup.h"
#include "sheet/SheetBands.h"
#include "sheet/SheetPng.h"
#include "sheet/SheetRun.h"
#include "sheet/tSavePics.h"
#include "sheet/widgets/PrinterSetup.h"

#include "support/Clocks.h"
#include "support/Stats.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Processor and wall time of steps on this thread.
struct Timing {
    std::vector<double> cpu, wall;
    template <typename F>
    void measure(F&& step) {
        QElapsedTimer timer;
        const double c0 = clockMs(CLOCK_THREAD_CPUTIME_ID);
        timer.start();
        step();
        wall.push_back(double(timer.nsecsElapsed()) / 1e6);
        cpu.push_back(clockMs(CLOCK_THREAD_CPUTIME_ID) - c0);
    }
};

// The raw-write floor: a picture's samples (one byte a pixel for grey, three for colour)
// written uncompressed as ours are.
QByteArray rawSamples(QSize size, bool colour) {
    return QByteArray(qsizetype(size.width()) * size.height() * (colour ? 3 : 1), char(0xff));
}

bool writeRaw(const QString& path, const QByteArray& raw) {
    AtomicFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(raw) == raw.size() && file.commit();
}

// The floor's processor ms, median of `runs`.
double rawWriteFloor(QSize size, bool colour, int runs, const QString& folder) {
    const QByteArray raw = rawSamples(size, colour);
    const QString path = QDir(folder).filePath(QStringLiteral("floor.raw"));
    Timing t;
    for (int i = 0; i < runs; ++i) t.measure([&] { writeRaw(path, raw); });
    return median(t.cpu);
}

Settings benchSettings(bool colour) {
    Settings s = Settings::Defaults();
    s.fillGlyphTables();
    s.Pref_Solutions = true;
    // QUILLMERE_BENCH_FORM=row and QUILLMERE_BENCH_COLUMNS set the problems' form and columns.
    if (qEnvironmentVariable("QUILLMERE_BENCH_FORM") == QLatin1String("row")) s.Pref_Form = FormRow;
    if (qEnvironmentVariableIntValue("QUILLMERE_BENCH_COLUMNS") > 0)
        s.Pref_Columns = qEnvironmentVariableIntValue("QUILLMERE_BENCH_COLUMNS");
    if (colour) {
        // No problem can be made: every one is drawn in red.
        s.Pref_Operand1_Min = s.Pref_Operand1_Max = 5;
        s.Pref_Operand2_Min = s.Pref_Operand2_Max = 5;
        s.Pref_Result_Min = s.Pref_Result_Max = 0;
        s.Pref_Max_Iterations = 3;
    }
    return s;
}

// The units per point the export dialog gives a picture of that size.
double unitsFor(const Settings& s, int w, int h) {
    const PageGeometry page = GetPrinterSetup(s.PageSetup);
    return PageLayout::PictureScale(w, h, page.printableWidth, page.printableHeight);
}

QSize a4(int dpi) {
    return {int(210 / 25.4 * dpi + 0.5), int(297 / 25.4 * dpi + 0.5)};
}

// Child mode: one whole export through the worker; prints wall ms, processor ms, peak MB.
int exportChild(int w, int h, int sheets, bool colour) {
    Settings s = benchSettings(colour);
    s.Pref_Sheets = sheets;
    QTemporaryDir out;
    tSavePics t;
    t.setSettings(s);
    t.SetName = QStringLiteral("Bench");
    t.N = sheets;
    t.SizeX = w;
    t.SizeY = h;
    t.f = out.path();
    t.layout().setUnitsPerPoint(unitsFor(s, w, h));
    QElapsedTimer timer;
    const double c0 = clockMs(CLOCK_PROCESS_CPUTIME_ID);
    timer.start();
    t.start();
    t.wait();
    const double wall = double(timer.nsecsElapsed()) / 1e6;
    const double cpu = clockMs(CLOCK_PROCESS_CPUTIME_ID) - c0;
    const bool ok =
        t.result() == tSavePics::Result::Written && t.written() == 2 * sheets &&
        QImageReader(out.filePath(tSavePics::solutionFileName(t.SetName, sheets))).size() ==
            QSize(w, h);
    std::printf("%.3f %.3f %.1f %d\n", wall, cpu, statusMb("VmHWM:"), ok ? 1 : 0);
    return ok ? 0 : 1;
}

struct ChildFigures {
    double wall = 0, cpu = 0, peak = 0;
    bool ok = false;
};

ChildFigures runChild(int w, int h, int sheets, bool colour) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--export"), QString::number(w), QString::number(h),
             QString::number(sheets), QString::number(colour ? 1 : 0)});
    p.waitForFinished(-1);
    const QList<QByteArray> f = p.readAllStandardOutput().trimmed().split(' ');
    ChildFigures c;
    if (f.size() == 4) {
        c.wall = f[0].toDouble();
        c.cpu = f[1].toDouble();
        c.peak = f[2].toDouble();
        c.ok = f[3] == "1" && p.exitCode() == 0;
    }
    return c;
}

// Per picture at one size: drawing alone, Qt's default encoding, ours end to end.
bool perPicture(int dpi, int runs, const QString& folder) {
    const QSize size = a4(dpi);
    const int w = size.width(), h = size.height();
    bool ok = true;
    for (const bool colour : {false, true}) {
        // QUILLMERE_BENCH_KIND picks one kind: grey or colour.
        const QString only = qEnvironmentVariable("QUILLMERE_BENCH_KIND");
        if (!only.isEmpty() && only != QLatin1String(colour ? "colour" : "grey")) continue;
        const Settings s = benchSettings(colour);
        Timing draw, plain, ours, rawWrite;
        const QByteArray raw = rawSamples(size, colour);
        const QString rawPath = QDir(folder).filePath(QStringLiteral("bench.raw"));
        std::vector<double> plainBytes, ourBytes;
        PageLayout::Figures figures;
        QImage whole(size, QImage::Format_RGB32);
        SheetBands bands(w, h);
        const QString path = QDir(folder).filePath(QStringLiteral("bench.png"));
        for (int run = 0; run < runs; ++run) {
            // Other sheets each run: a run drawing the sheets before it again would find
            // every glyph's coverage kept.
            for (qint64 sheet = 2 * run + 1; sheet <= 2 * run + 2; ++sheet) {
                for (const bool answers : {false, true}) {
                    SheetRun sheets(s, QStringLiteral("BENCH1"));
                    sheets.layout().setUnitsPerPoint(unitsFor(s, w, h));
                    // Ours: record the page, then draw it in bands straight into its file.
                    // The answer page is drawn here over its sheet as in an export.
                    ours.measure([&] {
                        DrawingSurface::Recording base, over;
                        {
                            DrawingSurface g(base, w, h);
                            sheets.draw(&g, {sheet, false});
                        }
                        if (answers) {
                            DrawingSurface g(over, w, h);
                            sheets.draw(&g, {sheet, true});
                        }
                        std::unique_ptr<AtomicFile> file;
                        SheetBands::Page page;
                        page.base = &base;
                        page.over = answers ? &over : nullptr;
                        page.open = [&](QString*) -> QIODevice* {
                            file = std::make_unique<AtomicFile>(path);
                            file->open(QIODevice::WriteOnly);
                            return file.get();
                        };
                        bands.write(&page, 1);
                        if (!page.written || !file->commit()) {
                            std::printf("FAILED: %s\n", qPrintable(page.error));
                            ok = false;
                        }
                    });
                    ourBytes.push_back(double(QFileInfo(path).size()));
                    figures = sheets.layout().lastFigures();
                    // The same page on a whole picture, as the export used to draw it.
                    draw.measure([&] {
                        whole.fill(Qt::white);
                        {
                            DrawingSurface g(whole);
                            sheets.draw(&g, {sheet, false});
                        }
                        if (answers) {
                            DrawingSurface a(whole);
                            sheets.draw(&a, {sheet, true});
                        }
                    });
                    rawWrite.measure([&] {
                        if (!writeRaw(rawPath, raw)) {
                            std::printf("FAILED: the raw file could not be written\n");
                            ok = false;
                        }
                    });
                    QBuffer buffer;
                    buffer.open(QIODevice::WriteOnly);
                    plain.measure([&] { whole.save(&buffer, "PNG"); });
                    plainBytes.push_back(double(buffer.size()));
                    // Qt draws text a shade differently depending on what it drew before
                    // (its glyph caches), so the whole picture drawn here after the bands is
                    // compared loosely; the tests compare drawings made alike, exactly.
                    if (run == 0) {
                        const QImage got =
                            QImageReader(path).read().convertToFormat(QImage::Format_RGB32);
                        qint64 off = 0;
                        for (int y = 0; got.size() == size && y < h; ++y)
                            for (int x = 0; x < w; ++x) {
                                const QRgb a = got.pixel(x, y), b = whole.pixel(x, y);
                                off += std::abs(qRed(a) - qRed(b)) > 8 ||
                                       std::abs(qGreen(a) - qGreen(b)) > 8 ||
                                       std::abs(qBlue(a) - qBlue(b)) > 8;
                            }
                        if (got.size() != size || off > qint64(w) * h / 1000) {
                            std::printf("FAILED: the file of sheet %lld%s is not the picture\n",
                                        sheet, answers ? " (solution)" : "");
                            ok = false;
                        }
                    }
                }
            }
        }
        const char* kind = colour ? "colour" : "grey";
        const QString sz = QStringLiteral("%1x%2").arg(w).arg(h);
        const auto row = [&](const char* what, const Timing& t, double bytes) {
            std::printf("%-4d %-10s %-6s %9.2f %9.2f %10.0f  %s\n", dpi, qPrintable(sz), kind,
                        median(t.cpu), median(t.wall), bytes, what);
        };
        row("drawing the whole picture alone", draw, 0);
        row("Qt default PNG encoding", plain, median(plainBytes));
        row("raw-write floor: the samples uncompressed, written", rawWrite, double(raw.size()));
        row("ours end to end: record, draw in bands, encode, write", ours, median(ourBytes));
        // Forms hold different counts per page: compare them per problem.
        const qint64 problems = std::max<qint64>(1, figures.nCols * figures.nRows);
        std::printf(
            "%-4d %-10s %-6s %9.3f %9.3f %10lld  ours per problem (problems per page, "
            "text size %d)\n",
            dpi, qPrintable(sz), kind, median(ours.cpu) / double(problems),
            median(ours.wall) / double(problems), problems, figures.textSize);
        std::printf("%-4d %-10s %-6s %9.3f %9.3f %10.3f  ours / Qt default (%zu pictures)\n", dpi,
                    qPrintable(sz), kind, median(ours.cpu) / median(plain.cpu),
                    median(ours.wall) / median(plain.wall), median(ourBytes) / median(plainBytes),
                    ours.cpu.size());
        std::printf("%-4d %-10s %-6s %9.3f %9.3f %10s  ours / drawing alone\n", dpi, qPrintable(sz),
                    kind, median(ours.cpu) / median(draw.cpu),
                    median(ours.wall) / median(draw.wall), "");
        std::printf("%-4d %-10s %-6s %9.3f %9.3f %10.3f  ours / raw-write floor\n", dpi,
                    qPrintable(sz), kind, median(ours.cpu) / median(rawWrite.cpu),
                    median(ours.wall) / median(rawWrite.wall),
                    median(ourBytes) / double(raw.size()));
    }
    return ok;
}

void keystroke(int runs, qint64 form) {
    Settings s = Settings::Defaults();
    s.fillGlyphTables();
    s.Pref_Form = form;
    const char* formName = form == FormRow ? "row form" : "column form";
    WindowServices services;
    winMain w(s, services);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) std::printf("window not exposed\n");
    for (int i = 0; i < 5; ++i) w.MathSettingsChanged();
    Timing t;
    for (int i = 0; i < runs; ++i) t.measure([&] { w.MathSettingsChanged(); });
    std::printf(
        "keystroke (new example and preview, default settings, %s, %d runs): median %.3f ms, "
        "p95 %.3f ms wall; median %.3f ms, p95 %.3f ms processor\n",
        formName, runs, median(t.wall), percentile95(t.wall), median(t.cpu), percentile95(t.cpu));
    Timing preview;
    for (int i = 0; i < runs; ++i)
        preview.measure([&] {
            w.RedrawPreview = true;
            w.cvPreview->repaint();
            w.RedrawPreview = false;
        });
    std::printf(
        "  of which the preview repaint with new problems: median %.3f ms, p95 %.3f ms wall; "
        "median %.3f ms, p95 %.3f ms processor\n",
        median(preview.wall), percentile95(preview.wall), median(preview.cpu),
        percentile95(preview.cpu));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QImageReader::setAllocationLimit(0);  // the 600 dpi pictures are read back
    const QStringList args = app.arguments();
    if (args.size() == 6 && args[1] == QLatin1String("--export"))
        return exportChild(args[2].toInt(), args[3].toInt(), args[4].toInt(),
                           args[5] == QLatin1String("1"));

    const int runs = qEnvironmentVariableIsSet("QUILLMERE_BENCH_RUNS")
                         ? std::max(1, qEnvironmentVariableIntValue("QUILLMERE_BENCH_RUNS"))
                         : 2;
    std::printf(
        "Export benchmark: A4, %d runs of 4 pictures per size and kind, %d cores, load average "
        "%.2f at the start (set QUILLMERE_BENCH_RUNS for more runs)\n",
        runs, QThread::idealThreadCount(), loadNow());
    bool ok = true;
    // QUILLMERE_BENCH_PARTS picks parts for a quicker run: p(ictures), e(xports), k(eystroke).
    const QString parts = qEnvironmentVariableIsSet("QUILLMERE_BENCH_PARTS")
                              ? qEnvironmentVariable("QUILLMERE_BENCH_PARTS")
                              : QStringLiteral("pek");

    if (parts.contains(QLatin1Char('p'))) {
        std::printf("\n%-4s %-10s %-6s %9s %9s %10s  %s\n", "dpi", "size", "kind", "cpu ms",
                    "wall ms", "bytes", "per picture, medians");
        QTemporaryDir dir;
        // QUILLMERE_BENCH_DPI picks one size, e.g. 300.
        const int only = qEnvironmentVariableIntValue("QUILLMERE_BENCH_DPI");
        for (const int dpi : {72, 150, 300, 600}) {
            if (only > 0 && dpi != only) continue;
            ok = perPicture(dpi, dpi >= 600 ? 1 : runs, dir.path()) && ok;
            std::fflush(stdout);
        }
    }

    if (parts.contains(QLatin1Char('e'))) {
        std::printf("\n%-22s %-6s %8s %10s %10s %8s %9s %9s %8s %7s\n", "whole export", "kind",
                    "pictures", "wall ms", "cpu ms", "cpu/wall", "wall/pic", "cpu/pic", "peak MB",
                    "/floor");
        QTemporaryDir floorDir;
        struct Case {
            QSize size;
            int sheets;
            bool colour;
        };
        const QSize largest(20000, 20000);
        for (const Case& c :
             {Case{a4(300), 1, false}, Case{a4(300), 10, false}, Case{a4(300), 99, false},
              Case{a4(300), 10, true}, Case{a4(72), 10, false}, Case{a4(150), 10, false},
              Case{a4(600), 4, false}, Case{largest, 1, false}}) {
            const ChildFigures f = runChild(c.size.width(), c.size.height(), c.sheets, c.colour);
            ok = f.ok && ok;
            const int pictures = 2 * c.sheets;
            // Processor time per picture against writing the same picture's raw samples, the
            // floor measured beside it.
            const double floor = rawWriteFloor(c.size, c.colour, 21, floorDir.path());
            std::printf("%-22s %-6s %8d %10.0f %10.0f %8.2f %9.1f %9.1f %8.0f %7.2f%s\n",
                        qPrintable(QStringLiteral("%1x%2, %3 sheets")
                                       .arg(c.size.width())
                                       .arg(c.size.height())
                                       .arg(c.sheets)),
                        c.colour ? "colour" : "grey", pictures, f.wall, f.cpu, f.cpu / f.wall,
                        f.wall / pictures, f.cpu / pictures, f.peak, f.cpu / pictures / floor,
                        f.ok ? "" : "  FAILED");
            std::fflush(stdout);
        }
    }

    if (parts.contains(QLatin1Char('k'))) {
        std::printf("\n");
        // QUILLMERE_BENCH_FORM picks one form: column or row.
        const QString only = qEnvironmentVariable("QUILLMERE_BENCH_FORM");
        if (only.isEmpty() || only == QLatin1String("column")) keystroke(200, FormColumn);
        if (only.isEmpty() || only == QLatin1String("row")) keystroke(200, FormRow);
    }
    std::printf("\nload average at the end %.2f\n", loadNow());
    if (!ok) {
        std::printf("FAILED: the export's output is wrong\n");
        return 1;
    }
    return 0;
}
