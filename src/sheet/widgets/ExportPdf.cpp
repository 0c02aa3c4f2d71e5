/*
 * Runs the PDF export command: a save path from the window services, then every page written
 * through PdfExport with a window-modal progress dialog whose Cancel button stops the write
 * through the progress callback. The export draws on a layout of its own, whose grid the main
 * window's layout takes over afterwards. A warning is shown only for a failure that was not a
 * cancel.
 */
#include "sheet/widgets/ExportPdf.h"

#include "core/Settings.h"
#include "platform/widgets/WindowServices.h"
#include "sheet/PageLayout.h"
#include "sheet/PdfExport.h"
#include "sheet/widgets/PrinterSetup.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <algorithm>
#include <climits>
#include <QCoreApplication>

namespace ExportPdf {

QString SuggestedPath(const QString& lastSettingsFile) {
    const QFileInfo settingsFile(lastSettingsFile);
    // completeBaseName drops only the last suffix, so "a.b.cfg" becomes "a.b.pdf" in the same
    // folder.
    return settingsFile.absoluteDir().filePath(settingsFile.completeBaseName() +
                                               QStringLiteral(".pdf"));
}

bool Run(const Settings& settings, PageLayout& mainLayout, const QString& lastSettingsFile,
         const WindowServices& services, QWidget* parent) {
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    request.title = QCoreApplication::translate("ExportPdf", "Export PDF");
    request.suggestedPath = SuggestedPath(lastSettingsFile);
    request.filter = QStringLiteral("PDF (*.pdf)");
    request.defaultSuffix = QStringLiteral("pdf");
    const QString path = services.runFileDialog(parent, request);
    // An empty path means the dialog was dismissed: nothing is written and the command reports
    // false.
    if (path.isEmpty()) return false;

    const qint64 total = PdfExport::PageCount(settings);
    // QProgressDialog takes an int range, so the page count is clamped to INT_MAX, as is each
    // value set below.
    QProgressDialog progress(QCoreApplication::translate("ExportPdf", "Exporting PDF..."),
                             QCoreApplication::translate("ExportPdf", "Cancel"), 0,
                             int(std::min<qint64>(total, INT_MAX)), parent);
    progress.setWindowTitle(QCoreApplication::translate("ExportPdf", "Export PDF"));
    progress.setWindowModality(Qt::WindowModal);
    // Short sets finish before the dialog would be worth showing.
    progress.setMinimumDuration(500);
    // With auto reset and auto close off, reaching the maximum neither resets nor hides the
    // dialog; it is closed explicitly once Write returns.
    progress.setAutoReset(false);
    progress.setAutoClose(false);

    PageLayout layout(settings);
    const PdfExport::Outcome outcome =
        PdfExport::Write(path, settings, layout,
                         PdfExport::MakeJob(GetPrinterSetup(settings.PageSetup).setup.layout, path),
                         [&progress](qint64 done, qint64) {
                             progress.setValue(int(std::min<qint64>(done, INT_MAX)));
                             // Returning false asks Write to stop, which is how Cancel becomes a
                             // cancelled outcome.
                             return !progress.wasCanceled();
                         });
    progress.close();
    // The grid is taken over whether the export succeeded, was cancelled or failed.
    mainLayout.adoptGrid(layout);
    // A cancel returns false quietly; only a real failure reaches the warning.
    if (outcome.ok || outcome.cancelled) return outcome.ok;

    UserMessage m;
    m.icon = UserMessage::Icon::Warning;
    m.text = QCoreApplication::translate("ExportPdf", "The PDF file could not be written.");
    m.informativeText = QStringLiteral("\"") + QDir::toNativeSeparators(path) +
                        QStringLiteral("\": ") + outcome.error;
    services.show(m);
    return false;
}

}  // namespace ExportPdf
