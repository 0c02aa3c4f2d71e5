#include "sheet/widgets/Printing.h"

#include "platform/DrawingSurface.h"
#include "problem/MathProblem.h"
#include "sheet/PageLayout.h"
#include "sheet/PageSetup.h"
#include "sheet/SheetCode.h"
#include "sheet/SheetRun.h"
#include "sheet/widgets/PrinterSetup.h"
#include "core/Settings.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace Printing {

namespace {

// Layout sizes every text in units of the surface; a printer page at 72 dots per inch makes
// those units points, as in the preview.
constexpr int kPrintResolution = 72;

void applyData(QPrinter& printer, const PageSetupData& data) {
    if (!data.printerName.isEmpty() &&
        QPrinterInfo::availablePrinterNames().contains(data.printerName))
        printer.setPrinterName(data.printerName);
    if (printer.setPageLayout(data.layout)) return;
    // A printer refuses margins below its own minimum: keep size and orientation, and the
    // margins as near as it allows.
    printer.setPageSize(data.layout.pageSize());
    printer.setPageOrientation(data.layout.orientation());
    printer.setPageMargins(data.layout.margins(QPageLayout::Point), QPageLayout::Point);
}

PageSetupData dataOf(const QPrinter& printer) {
    PageSetupData data;
    if (printer.outputFormat() == QPrinter::NativeFormat) data.printerName = printer.printerName();
    data.layout = printer.pageLayout();
    return data;
}

}  // namespace

void AddPrintDialogs(WindowServices& services) {
    services.pageSetupDialog = [](QPrinter& printer, QWidget* parent) {
        QPageSetupDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
    services.printDialog = [](QPrinter& printer, QWidget* parent) {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
}

void applyPageSetup(QPrinter& printer, const QString& pageSetup) {
    PageSetupData data;
    if (!pageSetup.isEmpty() && PageSetupText::fromString(pageSetup, &data))
        applyData(printer, data);
}

bool ShowPageSetup(Settings& settings, const WindowServices& services,
                   const std::function<void()>& getGUI, QWidget* parent) {
    if (getGUI) getGUI();
    QPrinter printer;
    applyPageSetup(printer, settings.PageSetup);
    if (!services.pageSetupDialog || !services.pageSetupDialog(printer, parent)) return false;
    settings.PageSetup = PageSetupText::toString(dataOf(printer));
    return true;
}

// A printer on the page setup of the moment at the layout's resolution, as the print dialog
// starts from.
static std::unique_ptr<QPrinter> printerForRun(const Settings& settings) {
    auto printer = std::make_unique<QPrinter>();
    applyData(*printer, GetPrinterSetup(settings.PageSetup).setup);
    printer->setResolution(kPrintResolution);
    return printer;
}

std::unique_ptr<QPrinter> ShowPrintDialog(const Settings& settings, const WindowServices& services,
                                          const std::function<void()>& getGUI, QWidget* parent) {
    if (getGUI) getGUI();
    auto printer = printerForRun(settings);
    if (!services.printDialog || !services.printDialog(*printer, parent)) return nullptr;
    // Choosing another printer in the dialog may bring that printer's resolution along.
    if (printer->resolution() != kPrintResolution) printer->setResolution(kPrintResolution);
    return printer;
}

bool PrintSheets(const Settings& settings, PageLayout& layout, DrawingSurface& surface,
                 const std::function<bool()>& newPage, QString* code) {
    SheetRun run(settings);
    if (code) *code = run.code();
    const PageOrder& pages = run.pages();
    bool complete = true;
    for (qint64 i = 0; i < pages.size(); ++i) {
        if (i > 0 && !newPage()) {
            complete = false;
            break;
        }
        run.draw(&surface, pages.at(i));
    }
    // The preview goes on with the problems printed last, as when the run drew on its layout.
    layout.adoptGrid(run.layout());
    return complete;
}

bool PrintSheets(const Settings& settings, PageLayout& layout, QPagedPaintDevice& device,
                 QString* code) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    DrawingSurface surface(painter, device.width(), device.height());
    const bool complete = PrintSheets(
        settings, layout, surface, [&device] { return device.newPage(); }, code);
    // Ending the painter ends the print job.
    return painter.end() && complete;
}

void ShowPrintPreview(const Settings& settings, PageLayout& layout,
                      const std::function<void()>& getGUI, QWidget* parent) {
    if (getGUI) getGUI();
    Settings run = settings;
    run.TypedSheetCode = SheetCode::forRun(settings);
    const std::unique_ptr<QPrinter> printer = printerForRun(run);
    QPrintPreviewDialog dialog(printer.get(), parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&run, &layout](QPrinter* target) {
                         // Printing from the dialog may have chosen a printer of another
                         // resolution.
                         if (target->resolution() != kPrintResolution)
                             target->setResolution(kPrintResolution);
                         PrintSheets(run, layout, *target);
                     });
    dialog.exec();
}

void DoPrint(const Settings& settings, PageLayout& layout, const WindowServices& services,
             const std::function<void()>& getGUI, QWidget* parent) {
    const std::unique_ptr<QPrinter> printer = ShowPrintDialog(settings, services, getGUI, parent);
    if (!printer) return;
    PrintSheets(settings, layout, *printer);
}

}  // namespace Printing
