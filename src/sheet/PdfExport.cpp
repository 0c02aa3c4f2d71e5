#include "sheet/PdfExport.h"

#include "core/Product.h"
#include "core/Settings.h"
#include "core/VersionInfo.h"
#include "platform/AtomicFile.h"
#include "platform/DrawingSurface.h"
#include "sheet/PageLayout.h"
#include "sheet/SheetRun.h"
#include "sheet/OutputFile.h"
#include "sheet/PdfStream.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <QCoreApplication>

namespace PdfExport {

namespace {

// The layout sizes its texts in units of the surface; at 72 dots per inch those are points,
// as on the printed page.
constexpr int kResolution = 72;

}  // namespace

Job MakeJob(const QPageLayout& pageLayout, const QString& path) {
    return {pageLayout, QFileInfo(path).completeBaseName(),
            Product::name() + QLatin1Char(' ') +
                AboutModule::VersionString(AboutModule::CurrentVersion(), false)};
}

qint64 PageCount(const Settings& settings) {
    return PageOrder(settings).size();
}

namespace {

// The page as Qt's PDF writer sets it up for the job: where it refuses the margins, size and
// orientation are kept, as the print run does.
QPageLayout PdfPage(const Job& job) {
    QBuffer scratch;
    QPdfWriter writer(&scratch);
    writer.setResolution(kResolution);
    if (job.pageLayout.isValid() && !writer.setPageLayout(job.pageLayout)) {
        writer.setPageSize(job.pageLayout.pageSize());
        writer.setPageOrientation(job.pageLayout.orientation());
    }
    return writer.pageLayout();
}

}  // namespace

Outcome WriteTo(QIODevice& device, const Settings& settings, PageLayout& layout, const Job& job,
                const Progress& progress) {
    Outcome outcome;
    // Whole points, as the printed page and Qt's writer have them.
    const QPageLayout page = PdfPage(job);
    const QRect paper = page.fullRectPixels(kResolution);
    const QRect area =
        page.mode() == QPageLayout::FullPageMode ? paper : page.paintRectPixels(kResolution);
    PdfStream pdf(device, paper.size(), area);
    DrawingSurface::Recording drawing;
    DrawingSurface surface(drawing, area.width(), area.height(), PdfStream::kDpi);
    // The pages, their order and their problems of the print run.
    SheetRun run(settings);
    const PageOrder& pages = run.pages();
    const qint64 total = pages.size();
    qint64 done = 0;
    bool failed = false;
    bool complete = true;
    for (qint64 i = 0; i < total && complete; ++i) {
        drawing.clear();
        run.draw(&surface, pages.at(i));
        if (!pdf.addPage(drawing)) {
            failed = true;
            break;
        }
        ++done;
        complete = !progress || progress(done, total);
    }
    layout.adoptGrid(run.layout());
    outcome.problems = run.problems();
    outcome.unmade = run.unmade();
    if (!complete && !failed) {
        outcome.cancelled = true;
        return outcome;
    }
    if (failed || !pdf.finish(job.title, job.creator)) {
        // The device's own reason ("No space left on device") says it best.
        outcome.error = !pdf.error().isEmpty()
                            ? pdf.error()
                            : QCoreApplication::translate(
                                  "PdfExport", "The PDF document could not be completed.");
        return outcome;
    }
    outcome.ok = true;
    outcome.pages = done;
    return outcome;
}

QByteArray Make(const Settings& settings, PageLayout& layout, const Job& job, Outcome* outcome,
                const Progress& progress) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    *outcome = WriteTo(buffer, settings, layout, job, progress);
    if (!outcome->ok) return {};
    return buffer.data();
}

Outcome Write(const QString& path, const Settings& settings, PageLayout& layout, const Job& job,
              const Progress& progress) {
    AtomicFile::removeStaleTemporaries(path);
    // Opened first, so that a file that cannot be written is known before any drawing.
    OutputFile::Staged file(path);
    Outcome outcome;
    if (!file.open(&outcome.error)) return outcome;
    // Pages go to the file as they are made.
    outcome = WriteTo(*file.device(), settings, layout, job, progress);
    if (!outcome.ok) return outcome;  // the temporary goes with `file`
    QString error;
    if (!file.finish(&error) || !file.commit(&error)) {
        outcome.ok = false;
        outcome.pages = 0;
        outcome.error = error;
    }
    return outcome;
}

}  // namespace PdfExport
