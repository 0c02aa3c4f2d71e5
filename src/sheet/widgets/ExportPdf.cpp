#include "sheet/widgets/ExportPdf.h"

#include "core/Settings.h"
#include "platform/SystemServices.h"
#include "sheet/PageLayout.h"
#include "sheet/PdfExport.h"
#include "sheet/widgets/PrinterSetup.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <algorithm>
#include <climits>

namespace ExportPdf {

namespace {

PathChooser& chooser() {
    static PathChooser c;
    return c;
}

QString askForPath(QWidget* parent, const QString& suggestedPath) {
    QFileDialog dialog(parent, QStringLiteral("Export PDF"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(suggestedPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

QString SuggestedPath(const QString& lastSettingsFile) {
    const QFileInfo settingsFile(lastSettingsFile);
    return settingsFile.absoluteDir().filePath(settingsFile.completeBaseName() +
                                               QStringLiteral(".pdf"));
}

void setPathChooser(PathChooser c) {
    chooser() = std::move(c);
}

bool Run(const Settings& settings, PageLayout& mainLayout, const QString& lastSettingsFile,
         QWidget* parent) {
    const QString suggested = SuggestedPath(lastSettingsFile);
    const QString path = chooser() ? chooser()(parent, suggested) : askForPath(parent, suggested);
    if (path.isEmpty()) return false;

    const qint64 total = PdfExport::PageCount(settings);
    QProgressDialog progress(QStringLiteral("Exporting PDF..."), QStringLiteral("Cancel"), 0,
                             int(std::min<qint64>(total, INT_MAX)), parent);
    progress.setWindowTitle(QStringLiteral("Export PDF"));
    progress.setWindowModality(Qt::WindowModal);
    // Short sets finish before the dialog would be worth showing.
    progress.setMinimumDuration(500);
    progress.setAutoReset(false);
    progress.setAutoClose(false);

    PageLayout layout(settings);
    const PdfExport::Outcome outcome =
        PdfExport::Write(path, settings, layout,
                         PdfExport::MakeJob(GetPrinterSetup(settings.PageSetup).setup.layout, path),
                         [&progress](qint64 done, qint64) {
                             progress.setValue(int(std::min<qint64>(done, INT_MAX)));
                             return !progress.wasCanceled();
                         });
    progress.close();
    mainLayout.adoptGrid(layout);
    if (outcome.ok || outcome.cancelled) return outcome.ok;

    UserMessage m;
    m.icon = UserMessage::Icon::Warning;
    m.text = QStringLiteral("The PDF file could not be written.");
    m.informativeText = QStringLiteral("\"") + QDir::toNativeSeparators(path) +
                        QStringLiteral("\": ") + outcome.error;
    ShowUserMessage(m);
    return false;
}

}  // namespace ExportPdf
