#include "sheet/PdfExport.h"

#include "core/Product.h"
#include "core/Settings.h"
#include "core/VersionInfo.h"
#include "platform/DrawingSurface.h"
#include "sheet/PageLayout.h"
#include "sheet/PdfCompact.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>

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
    const qint64 sheets = std::max<qint64>(1, settings.Pref_Sheets);
    return settings.Pref_Solutions ? 2 * sheets : sheets;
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
        outcome.error = QStringLiteral("The PDF document could not be started.");
        return outcome;
    }
    DrawingSurface surface(painter, writer.width(), writer.height());
    const qint64 sheets = std::max<qint64>(1, settings.Pref_Sheets);
    const qint64 total = PageCount(settings);
    qint64 done = 0;
    bool failed = false;
    // One page after the other, as Printing::PrintSheets prints them.
    const auto page = [&](qint64 sheet, bool solution) {
        if (done > 0 && !writer.newPage()) {
            failed = true;
            return false;
        }
        layout.DrawPage(&surface, sheet, solution, !solution);
        ++done;
        return !progress || progress(done, total);
    };
    bool complete = true;
    for (qint64 i = 1; i <= sheets && complete; ++i) {
        complete = page(i, false);
        if (complete && settings.Pref_Solutions) complete = page(i, true);
    }
    const bool ended = painter.end();
    if (!complete && !failed) {
        outcome.cancelled = true;
        return outcome;
    }
    if (failed || !ended) {
        outcome.error = QStringLiteral("The PDF document could not be completed.");
        return outcome;
    }
    outcome.ok = true;
    outcome.pages = done;
    return outcome;
}

Outcome Write(const QString& path, const Settings& settings, PageLayout& layout, const Job& job,
              const Progress& progress) {
    // Opened first, so that a file that cannot be written is known before any drawing.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        Outcome outcome;
        outcome.error = file.errorString();
        return outcome;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Outcome outcome = WriteTo(buffer, settings, layout, job, progress);
    if (!outcome.ok) {
        file.cancelWriting();
        return outcome;
    }
    const QByteArray bytes = PdfCompact::Compact(buffer.data());
    // A write error on the way (a full disk) shows here at the latest: commit refuses and
    // removes the temporary file.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        file.cancelWriting();
        outcome.ok = false;
        outcome.pages = 0;
        outcome.error = file.errorString();
    }
    return outcome;
}

}  // namespace PdfExport
