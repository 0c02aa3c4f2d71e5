// One PDF for a whole set: 99 sheets with solutions (198 pages) on the default page, written
// by the PDF export and, for comparison, by the print run on a PDF printer. Prints the median
// time and the bytes per page of each; exits non-zero only when the output is wrong.
#include "core/Settings.h"
#include "platform/RandomSource.h"
#include "sheet/PageLayout.h"
#include "sheet/SheetCode.h"
#include "sheet/PdfExport.h"
#include "sheet/widgets/Printing.h"
#include "sheet/widgets/PrinterSetup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSheets = 99;
// What a lean PDF of the same words and rules needs per page (measured with cairo).
constexpr double kLeanBytesPerPage = 1460;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

Settings benchSettings(quint64 seed) {
    Settings s = Settings::Defaults();
    s.fillGlyphTables();
    // Export and print run make the same set: one code from the seed.
    RandomSource source(seed);
    s.TypedSheetCode = SheetCode::draw(&source);
    s.Pref_Sheets = kSheets;
    s.Pref_Solutions = true;
    return s;
}

// The pages of the file as qpdf counts them; -1 when it cannot be read.
qint64 pageCount(const QString& path) {
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), path});
    if (!qpdf.waitForFinished(60000) || qpdf.exitCode() != 0) return -1;
    bool ok = false;
    const qint64 pages = qpdf.readAllStandardOutput().trimmed().toLongLong(&ok);
    return ok ? pages : -1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = qEnvironmentVariableIsSet("QUILLMERE_BENCH_RUNS")
                         ? std::max(1, qEnvironmentVariableIntValue("QUILLMERE_BENCH_RUNS"))
                         : 3;
    QTemporaryDir dir;
    // QUILLMERE_BENCH_OUT names a folder that keeps both files for a look.
    const QDir out(qEnvironmentVariableIsSet("QUILLMERE_BENCH_OUT")
                       ? qEnvironmentVariable("QUILLMERE_BENCH_OUT")
                       : dir.path());
    const QString exportPath = out.filePath(QStringLiteral("export.pdf"));
    const QString printPath = out.filePath(QStringLiteral("print.pdf"));
    const QPageLayout page = GetPrinterSetup(QString()).setup.layout;
    const qint64 pages = 2 * kSheets;

    std::vector<double> exportMs, printMs;
    qint64 exportBytes = 0, printBytes = 0;
    bool ok = true;
    for (int run = 0; run < runs; ++run) {
        Settings s = benchSettings(7 + run);
        PageLayout layout(s);
        PdfExport::Job job{page, QStringLiteral("Bench"), QStringLiteral("Quillmere")};
        QElapsedTimer t;
        t.start();
        const PdfExport::Outcome outcome = PdfExport::Write(exportPath, s, layout, job);
        exportMs.push_back(double(t.nsecsElapsed()) / 1e6);
        ok = ok && outcome.ok && outcome.pages == pages;
        exportBytes = QFile(exportPath).size();

        Settings ps = benchSettings(7 + run);
        PageLayout printLayout(ps);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printPath);
        printer.setPageLayout(page);
        printer.setResolution(72);
        t.restart();
        ok = Printing::PrintSheets(ps, printLayout, printer) && ok;
        printMs.push_back(double(t.nsecsElapsed()) / 1e6);
        printBytes = QFile(printPath).size();
    }
    if (pageCount(exportPath) != pages) ok = false;

    const double perPage = double(exportBytes) / double(pages);
    std::printf("PDF export: %d sheets with solutions, %lld pages, %d runs\n", kSheets, pages,
                runs);
    std::printf("  export:    %8.1f ms  (%5.2f ms/page)  %8lld bytes  %6.0f B/page  %.2fx lean\n",
                median(exportMs), median(exportMs) / double(pages), exportBytes, perPage,
                perPage / kLeanBytesPerPage);
    std::printf("  print run: %8.1f ms  (%5.2f ms/page)  %8lld bytes  %6.0f B/page  %.2fx lean\n",
                median(printMs), median(printMs) / double(pages), printBytes,
                double(printBytes) / double(pages),
                double(printBytes) / double(pages) / kLeanBytesPerPage);
    if (!ok) std::printf("FAILED: the export did not write %lld pages\n", pages);
    return ok ? 0 : 1;
}
