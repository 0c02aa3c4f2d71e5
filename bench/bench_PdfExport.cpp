// The PDF export, in three parts:
//  1. a whole set, 99 sheets with solutions (198 pages) on the default page: the export
//     against the print run on Qt's PDF printer (median processor and wall time, bytes/page);
//  2. the writing alone: the same 198 recorded pages written by our writer and, when cairo's
//     C library was found at build time, by cairo's PDF surface drawing the same words and
//     rules (its own text API) — processor time and bytes per page, and their ratios;
//  3. peak memory of exports of 99 and 999 sheets, each in a process of its own.
// Exits non-zero only when the output is wrong.
#include "core/Settings.h"
#include "platform/DrawingSurface.h"
#include "platform/RandomSource.h"
#include "sheet/PageLayout.h"
#include "sheet/PdfExport.h"
#include "sheet/PdfStream.h"
#include "sheet/SheetCode.h"
#include "sheet/SheetRun.h"
#include "sheet/widgets/Printing.h"
#include "sheet/widgets/PrinterSetup.h"

#include "support/Clocks.h"
#include "support/Stats.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#ifdef QUILLMERE_HAVE_CAIRO
#include <cairo-pdf.h>
#include <cairo.h>
#endif

namespace {

// With solutions on, each sheet gives two pages, so 99 sheets make 198 pages (see pages below).
constexpr int kSheets = 99;

// The sheet code is drawn from a source seeded with `seed`, so two calls with the same seed give
// the same code and thus the same set; the export and the print run of one run rely on this.
Settings benchSettings(quint64 seed, int sheets = kSheets) {
    Settings s = Settings::Defaults();
    s.fillGlyphTables();
    // Export and print run make the same set: one code from the seed.
    RandomSource source(seed);
    s.TypedSheetCode = SheetCode::draw(&source);
    s.Pref_Sheets = sheets;
    s.Pref_Solutions = true;
    return s;
}

// The pages of the file as qpdf counts them; -1 when it cannot be read.
qint64 pageCount(const QString& path) {
    // Runs the external qpdf tool and waits up to 60 s; a timeout, a failed start (qpdf not on the
    // path), a non-zero exit or output that is not a number all give -1, which never equals a page
    // count, so the caller counts the check as failed.
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), path});
    if (!qpdf.waitForFinished(60000) || qpdf.exitCode() != 0) return -1;
    bool ok = false;
    const qint64 pages = qpdf.readAllStandardOutput().trimmed().toLongLong(&ok);
    return ok ? pages : -1;
}

#ifdef QUILLMERE_HAVE_CAIRO
// Replays a page on a cairo context: text through cairo's own text API, rules and boxes as
// paths, the font chosen again only when it changes.
class CairoPage : public DrawingSurface::Recording::Visitor {
public:
    // `origin` is added to every coordinate, because the recordings are made relative to the
    // printable area while the cairo page spans the whole paper.
    CairoPage(cairo_t* cr, QPointF origin) : mCr(cr), mOrigin(origin) {}
    void text(const QFont& font, const DrawingSurface::FaceKey&, const QColor& color, QPointF at,
              const QString& text) override {
        const QByteArray family = font.family().toUtf8();
        const double size = font.pointSizeF();
        // The face is selected again only when family, bold or italic change; mSize is then set to
        // -1, which no real size equals, so the size is set again on the new face.
        if (family != mFamily || font.bold() != mBold || font.italic() != mItalic) {
            mFamily = family;
            mBold = font.bold();
            mItalic = font.italic();
            cairo_select_font_face(mCr, family.constData(),
                                   mItalic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                   mBold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
            mSize = -1;
        }
        if (size != mSize) {
            cairo_set_font_size(mCr, size);
            mSize = size;
        }
        // The colour is set on every call, because text, lines and fills all share cairo's one
        // source.
        colour(color);
        cairo_move_to(mCr, mOrigin.x() + at.x(), mOrigin.y() + at.y());
        // cairo_show_text takes UTF-8, hence the conversion of the recorded string.
        cairo_show_text(mCr, text.toUtf8().constData());
    }
    void line(const QPen& pen, QPointF from, QPointF to) override {
        colour(pen.color());
        cairo_set_line_width(mCr, pen.widthF());
        cairo_move_to(mCr, mOrigin.x() + from.x(), mOrigin.y() + from.y());
        cairo_line_to(mCr, mOrigin.x() + to.x(), mOrigin.y() + to.y());
        cairo_stroke(mCr);
    }
    void fill(const QRectF& r, const QColor& color) override {
        colour(color);
        cairo_rectangle(mCr, mOrigin.x() + r.x(), mOrigin.y() + r.y(), r.width(), r.height());
        cairo_fill(mCr);
    }
    void frame(const QRectF& r, const QColor& color) override {
        colour(color);
        // Frames are stroked 1 unit wide and shifted by half a unit, so a frame at x = 10 is
        // stroked between 10 and 11 rather than across two half-covered columns.
        cairo_set_line_width(mCr, 1);
        cairo_rectangle(mCr, mOrigin.x() + r.x() + 0.5, mOrigin.y() + r.y() + 0.5, r.width(),
                        r.height());
        cairo_stroke(mCr);
    }
    void picture(const QImage&, const QRectF&, const QRectF&) override {}

private:
    void colour(const QColor& c) { cairo_set_source_rgb(mCr, c.redF(), c.greenF(), c.blueF()); }
    cairo_t* mCr;
    QPointF mOrigin;
    QByteArray mFamily;
    bool mBold = false, mItalic = false;
    double mSize = -1;
};

// cairo's write callback: appends each chunk to the QByteArray passed as the closure and always
// reports success, so cairo's file collects in memory, as ours does in a QBuffer.
cairo_status_t toBuffer(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<QByteArray*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}
#endif

// Part 3 in a process of its own: one export of `sheets` sheets with solutions to `path`.
int exportOnly(int sheets, const QString& path) {
    // The process clock starts before the settings and layout are made, so their cost is counted;
    // VmHWM is this process's peak resident memory, which is why each size runs in a child of its
    // own.
    const double cpu0 = clockMs(CLOCK_PROCESS_CPUTIME_ID);
    Settings s = benchSettings(7, sheets);
    PageLayout layout(s);
    const PdfExport::Job job{GetPrinterSetup(QString()).setup.layout, QStringLiteral("Bench"),
                             QStringLiteral("Quillmere")};
    const PdfExport::Outcome outcome = PdfExport::Write(path, s, layout, job);
    // Prints the ok flag, peak MB, processor ms and file bytes, separated by spaces; main reads
    // them back by position, so this order must stay as it is.
    std::printf("%d %.1f %.1f %lld\n", outcome.ok ? 1 : 0, statusMb("VmHWM:"),
                clockMs(CLOCK_PROCESS_CPUTIME_ID) - cpu0, QFile(path).size());
    return outcome.ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Child mode, taking exactly "--export <sheets> <path>"; any other argument list runs the
    // whole benchmark.
    if (argc == 4 && qstrcmp(argv[1], "--export") == 0)
        return exportOnly(QByteArray(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]));
    // Three runs by default; QUILLMERE_BENCH_RUNS sets them, and any value below 1 is raised to 1.
    const int runs = qEnvironmentVariableIsSet("QUILLMERE_BENCH_RUNS")
                         ? std::max(1, qEnvironmentVariableIntValue("QUILLMERE_BENCH_RUNS"))
                         : 3;
    QTemporaryDir dir;
    // QUILLMERE_BENCH_OUT names a folder that keeps the files for a look.
    const QDir out(qEnvironmentVariableIsSet("QUILLMERE_BENCH_OUT")
                       ? qEnvironmentVariable("QUILLMERE_BENCH_OUT")
                       : dir.path());
    const QString exportPath = out.filePath(QStringLiteral("export.pdf"));
    const QString printPath = out.filePath(QStringLiteral("print.pdf"));
    const QPageLayout page = GetPrinterSetup(QString()).setup.layout;
    const qint64 pages = 2 * kSheets;
    bool ok = true;

    // 1. The whole export against the print run.
    std::vector<double> exportMs, exportCpu, printMs, printCpu;
    qint64 exportBytes = 0, printBytes = 0;
    for (int run = 0; run < runs; ++run) {
        // Each run gets its own seed (7 for run 0, 8 for run 1), and the export and print run
        // within one run share it, so they lay out the same set.
        Settings s = benchSettings(7 + run);
        PageLayout layout(s);
        PdfExport::Job job{page, QStringLiteral("Bench"), QStringLiteral("Quillmere")};
        QElapsedTimer t;
        // This thread's processor time: work done on other threads is not counted.
        double cpu = clockMs(CLOCK_THREAD_CPUTIME_ID);
        t.start();
        const PdfExport::Outcome outcome = PdfExport::Write(exportPath, s, layout, job);
        exportMs.push_back(double(t.nsecsElapsed()) / 1e6);
        exportCpu.push_back(clockMs(CLOCK_THREAD_CPUTIME_ID) - cpu);
        ok = ok && outcome.ok && outcome.pages == pages;
        // Each run overwrites the same files, so the byte counts, and the page count checked after
        // the loop, are those of the last run.
        exportBytes = QFile(exportPath).size();

        Settings ps = benchSettings(7 + run);
        PageLayout printLayout(ps);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printPath);
        printer.setPageLayout(page);
        // At 72 dpi one printer unit is one point.
        printer.setResolution(72);
        cpu = clockMs(CLOCK_THREAD_CPUTIME_ID);
        t.restart();
        // PrintSheets is called before `&& ok` is tested, so the print run still happens after an
        // earlier failure.
        ok = Printing::PrintSheets(ps, printLayout, printer) && ok;
        printMs.push_back(double(t.nsecsElapsed()) / 1e6);
        printCpu.push_back(clockMs(CLOCK_THREAD_CPUTIME_ID) - cpu);
        printBytes = QFile(printPath).size();
    }
    if (pageCount(exportPath) != pages) ok = false;
    std::printf(
        "PDF: %d sheets with solutions, %lld pages, %d runs; medians; CPU = this "
        "thread's processor time\n",
        kSheets, pages, runs);
    std::printf("1. whole set      CPU ms  wall ms  CPU ms/page  B/page\n");
    std::printf("   export       %8.1f %8.1f   %8.3f  %6.0f\n", median(exportCpu), median(exportMs),
                median(exportCpu) / double(pages), double(exportBytes) / double(pages));
    std::printf("   print run    %8.1f %8.1f   %8.3f  %6.0f\n", median(printCpu), median(printMs),
                median(printCpu) / double(pages), double(printBytes) / double(pages));

    // 2. The writing alone, from the same recorded pages.
    const QRect paper = page.fullRectPixels(PdfStream::kDpi);
    const QRect area = page.paintRectPixels(PdfStream::kDpi);
    // Every page is recorded once, outside the timed loop, so both writers are given the same
    // input and only the writing is timed.
    std::vector<DrawingSurface::Recording> recorded(static_cast<size_t>(pages));
    {
        Settings s = benchSettings(7);
        SheetRun run(s);
        for (qint64 i = 0; i < pages; ++i) {
            // The recording is as large as the printable area at PdfStream::kDpi, the same area
            // the stream is given below.
            DrawingSurface surface(recorded[size_t(i)], area.width(), area.height(),
                                   PdfStream::kDpi);
            run.draw(&surface, run.pages().at(i));
        }
    }
    std::vector<double> oursCpu, cairoCpu;
    qint64 oursBytes = 0, cairoBytes = 0;
    for (int run = 0; run < runs; ++run) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // The stream lives in its own block, so the time taken when it is destroyed falls inside
        // the measurement.
        const double cpu = clockMs(CLOCK_THREAD_CPUTIME_ID);
        {
            PdfStream pdf(buffer, paper.size(), area);
            // addPage comes before `&& ok`, so every page is written even after one fails.
            for (const auto& p : recorded) ok = pdf.addPage(p) && ok;
            ok = pdf.finish(QStringLiteral("Bench"), QStringLiteral("Quillmere")) && ok;
        }
        oursCpu.push_back(clockMs(CLOCK_THREAD_CPUTIME_ID) - cpu);
        oursBytes = buffer.size();
        // Only the first run's output is kept as ours.pdf, which is the file whose pages are
        // counted after the loop.
        if (run == 0) {
            QFile f(out.filePath(QStringLiteral("ours.pdf")));
            ok = f.open(QIODevice::WriteOnly) && f.write(buffer.data()) == buffer.size() && ok;
        }
#ifdef QUILLMERE_HAVE_CAIRO
        QByteArray bytes;
        const double cairoStart = clockMs(CLOCK_THREAD_CPUTIME_ID);
        cairo_surface_t* surface =
            cairo_pdf_surface_create_for_stream(toBuffer, &bytes, paper.width(), paper.height());
        cairo_t* cr = cairo_create(surface);
        for (const auto& p : recorded) {
            // A fresh visitor for each page clears its font state, so each page selects its font
            // again.
            CairoPage visitor(cr, area.topLeft());
            p.visit(visitor);
            cairo_show_page(cr);
        }
        cairo_destroy(cr);
        // The surface is finished before its status is read, so an error in the final write shows
        // up in the check.
        cairo_surface_finish(surface);
        ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS && ok;
        cairo_surface_destroy(surface);
        cairoCpu.push_back(clockMs(CLOCK_THREAD_CPUTIME_ID) - cairoStart);
        cairoBytes = bytes.size();
        if (run == 0) {
            QFile f(out.filePath(QStringLiteral("cairo.pdf")));
            ok = f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && ok;
        }
#endif
    }
    if (pageCount(out.filePath(QStringLiteral("ours.pdf"))) != pages) ok = false;
    std::printf("2. writing only   CPU ms  CPU ms/page  B/page\n");
    std::printf("   ours         %8.1f   %8.3f  %6.0f\n", median(oursCpu),
                median(oursCpu) / double(pages), double(oursBytes) / double(pages));
    // cairoCpu stays empty when cairo was not built in, and then only that note is printed.
    if (!cairoCpu.empty()) {
        std::printf("   cairo        %8.1f   %8.3f  %6.0f\n", median(cairoCpu),
                    median(cairoCpu) / double(pages), double(cairoBytes) / double(pages));
        std::printf("   ours/cairo: %.2fx time, %.2fx bytes\n", median(oursCpu) / median(cairoCpu),
                    double(oursBytes) / double(cairoBytes));
    } else {
        std::printf("   cairo: not built in (its C library was not found)\n");
    }

    // 3. Peak memory by set size, each export in a process of its own.
    std::printf("3. export alone   sheets  peak MB  CPU ms  B/page\n");
    for (int sheets : {kSheets, 999}) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--export"), QString::number(sheets),
                     out.filePath(QStringLiteral("set-%1.pdf").arg(sheets))});
        // Waits up to 10 minutes; a timeout or a non-zero exit (exportOnly exits 1 when the export
        // fails) marks the run as failed and leaves out that row.
        if (!child.waitForFinished(600000) || child.exitCode() != 0) {
            ok = false;
            continue;
        }
        const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
        if (f.size() != 4) {
            ok = false;
            continue;
        }
        // The bytes are divided by the pages, two per sheet: 999 sheets give 1998 pages.
        std::printf("                 %7d %8.1f %7.0f  %6.0f\n", sheets, f[1].toDouble(),
                    f[2].toDouble(), f[3].toDouble() / (2.0 * sheets));
    }
    if (!ok) std::printf("FAILED: a PDF was not written whole\n");
    return ok ? 0 : 1;
}
