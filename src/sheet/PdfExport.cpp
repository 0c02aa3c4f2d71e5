#include "sheet/PdfExport.h"

#include "core/Product.h"
#include "core/Settings.h"
#include "core/VersionInfo.h"
#include "platform/AtomicFile.h"
#include "platform/DrawingSurface.h"
#include "sheet/PageLayout.h"
#include "sheet/SheetRun.h"
#include "sheet/OutputFile.h"
#include "sheet/PdfCompact.h"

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

Outcome WriteTo(QIODevice& device, const Settings& settings, PageLayout& layout, const Job& job,
                const Progress& progress) {
    Outcome outcome;
    QPdfWriter writer(&device);
    writer.setResolution(kResolution);
    writer.setTitle(job.title);
    writer.setCreator(job.creator);
    if (job.pageLayout.isValid() && !writer.setPageLayout(job.pageLayout)) {
        // Margins the writer refuses: keep size and orientation, as the print run does.
        writer.setPageSize(job.pageLayout.pageSize());
        writer.setPageOrientation(job.pageLayout.orientation());
    }

    QPainter painter;
    if (!painter.begin(&writer)) {
        outcome.error =
            QCoreApplication::translate("PdfExport", "The PDF document could not be started.");
        return outcome;
    }
    DrawingSurface surface(painter, writer.width(), writer.height());
    // The pages, their order and their problems of the print run.
    SheetRun run(settings);
    const PageOrder& pages = run.pages();
    const qint64 total = pages.size();
    qint64 done = 0;
    bool failed = false;
    bool complete = true;
    for (qint64 i = 0; i < total && complete; ++i) {
        if (i > 0 && !writer.newPage()) {
            failed = true;
            complete = false;
            break;
        }
        run.draw(&surface, pages.at(i));
        ++done;
        complete = !progress || progress(done, total);
    }
    layout.adoptGrid(run.layout());
    outcome.problems = run.problems();
    outcome.unmade = run.unmade();
    const bool ended = painter.end();
    if (!complete && !failed) {
        outcome.cancelled = true;
        return outcome;
    }
    if (failed || !ended) {
        outcome.error =
            QCoreApplication::translate("PdfExport", "The PDF document could not be completed.");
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
    // Qt's own file is a correct PDF too, only larger: a set is never lost to its compaction.
    QByteArray compact = PdfCompact::Compact(buffer.data());
    return compact.isEmpty() ? buffer.data() : compact;
}

Outcome Write(const QString& path, const Settings& settings, PageLayout& layout, const Job& job,
              const Progress& progress) {
    AtomicFile::removeStaleTemporaries(path);
    // Opened first, so that a file that cannot be written is known before any drawing.
    OutputFile::Staged file(path);
    Outcome outcome;
    if (!file.open(&outcome.error)) return outcome;
    const QByteArray bytes = Make(settings, layout, job, &outcome, progress);
    if (!outcome.ok) return outcome;  // the temporary goes with `file`
    QString error;
    const bool written = file.device()->write(bytes) == bytes.size();
    if (!written) error = file.device()->errorString();
    if (!written || !file.finish(&error) || !file.commit(&error)) {
        outcome.ok = false;
        outcome.pages = 0;
        outcome.error = error;
    }
    return outcome;
}

}  // namespace PdfExport
