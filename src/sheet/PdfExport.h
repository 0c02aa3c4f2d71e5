#pragma once
#include <QPageLayout>
#include <QString>
#include <functional>

class PageLayout;
class QIODevice;
struct Settings;

// A whole set as one PDF: every sheet of the settings, each followed by its solution page when
// solutions are on (the order of the print run), laid out exactly as printed.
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
    qint64 pages = 0;  // pages written (complete runs only)
    QString error;     // why it failed; empty when it did not
};

// Pages of the run: max(1, sheets), doubled with solutions.
qint64 PageCount(const Settings& settings);

// Draws the run into `device` (open for writing) as Qt's PDF writer writes it. The layout draws the
// problems; its grid ends holding the last sheet.
Outcome WriteTo(QIODevice& device, const Settings& settings, PageLayout& layout, const Job& job,
                const Progress& progress = {});

// Writes the run to `path`, compacted (PdfCompact). The file appears complete or not at all: a
// failed or cancelled export leaves an existing file as it was.
Outcome Write(const QString& path, const Settings& settings, PageLayout& layout, const Job& job,
              const Progress& progress = {});

}  // namespace PdfExport
