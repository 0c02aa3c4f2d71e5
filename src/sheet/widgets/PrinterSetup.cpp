#include "sheet/widgets/PrinterSetup.h"

#include <QPrinter>

PageSetupData DefaultPageSetup() {
    // Asking the print system is slow and the preview asks on every paint: ask once per run.
    static const PageSetupData cached = [] {
        PageSetupData d;
        QPrinter printer;
        d.printerName = printer.printerName();
        d.layout = printer.pageLayout();
        if (!d.layout.isValid() || d.layout.fullRectPoints().width() < 1)
            d.layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(10, 10, 10, 10), QPageLayout::Point);
        return d;
    }();
    return cached;
}

PageGeometry GetPrinterSetup(const QString& pageSetup) {
    if (const std::optional<PageGeometry> stored = StoredGeometry(pageSetup)) return *stored;
    return GeometryOf(DefaultPageSetup());
}
