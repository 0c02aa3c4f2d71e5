#pragma once
#include <QPageLayout>
#include <QString>
#include <functional>

class PageLayout;
class QIODevice;
struct Settings;

// A whole set as one PDF: the pages of the print run (SheetRun) in its order, laid out exactly
// as printed.
namespace PdfExport {

struct Job {
    QPageLayout pageLayout;  // paper size, orientation and margins
    QString title;           // the document title
    QString creator;         // the program and its version
};

// The job for a PDF at `path`: titled after the file's name, made by this program and version.
Job MakeJob(const QPageLayout& pageLayout, const QString& path);

// Called after each page with the pages done and the pages in all; false cancels the export.
using Progress = std::function<bool(qint64 done, qint64 total)>;

struct Outcome {
    bool ok = false;
    bool cancelled = false;
    qint64 pages = 0;     // pages written (complete runs only)
    QString error;        // why it failed; empty when it did not
    qint64 problems = 0;  // problems on the sheets (answer pages repeat them)
    qint64 unmade = 0;    // those that could not be made within the ranges
};

// Pages of the run: max(1, sheets), doubled with solutions (PageOrder).
qint64 PageCount(const Settings& settings);

// Writes the run into `device` (open for writing) page by page (PdfStream), on the page Qt's
// PDF writer would set up for the job. The layout draws the problems; its grid ends holding
// the last sheet.
Outcome WriteTo(QIODevice& device, const Settings& settings, PageLayout& layout, const Job& job,
                const Progress& progress = {});

// The whole file of the run; empty unless the outcome is ok.
QByteArray Make(const Settings& settings, PageLayout& layout, const Job& job, Outcome* outcome,
                const Progress& progress = {});

// Writes the run to `path` (OutputFile). The file appears complete or not at all: a failed or
// cancelled export leaves an existing file as it was, and anything at `path` that is not a
// regular file is refused, not replaced.
Outcome Write(const QString& path, const Settings& settings, PageLayout& layout, const Job& job,
              const Progress& progress = {});

}  // namespace PdfExport
