#pragma once
#include "platform/widgets/WindowServices.h"

#include <QPrinter>
#include <QString>
#include <functional>
#include <memory>

class DrawingSurface;
class PageLayout;
class QWidget;
struct Settings;

// Page setup and printing of the worksheet. Every function here runs on the user-interface
// thread; the dialogs are modal.
namespace Printing {

// Fills the services' page-setup and print dialogs with QPageSetupDialog and QPrintDialog.
void AddPrintDialogs(WindowServices& services);

// A printer carrying the stored page setup (printer name when it still exists, page size,
// orientation, margins), without the size check of GetPrinterSetup.
void applyPageSetup(QPrinter& printer, const QString& pageSetup);

// The page-setup dialog. getGUI runs first so that the settings record holds what the window
// shows. Settings::PageSetup is replaced only when the user confirms; the caller then
// refreshes the preview (PrintSettingsChanged).
bool ShowPageSetup(Settings& settings, const WindowServices& services,
                   const std::function<void()>& getGUI = {}, QWidget* parent = nullptr);

// The print dialog on a printer set up from GetPrinterSetup at 72 dots per inch. Null when
// the user cancelled.
std::unique_ptr<QPrinter> ShowPrintDialog(const Settings& settings, const WindowServices& services,
                                          const std::function<void()>& getGUI = {},
                                          QWidget* parent = nullptr);

// The print run: the pages of PageOrder, each sheet with new problems that follow from the
// run's code (SheetCode::forRun), which `code` receives. newPage is called between pages,
// never after the last; a false result from it ends the run. Returns false when the run was
// cut short. The layout ends holding the problems of the last page.
bool PrintSheets(const Settings& settings, PageLayout& layout, DrawingSurface& surface,
                 const std::function<bool()>& newPage, QString* code = nullptr);

// The print run on a paged device (a printer or a PDF writer). The device should be at
// 72 dots per inch, the unit the layout sizes its texts in.
bool PrintSheets(const Settings& settings, PageLayout& layout, QPagedPaintDevice& device,
                 QString* code = nullptr);

// Qt's print preview on a printer set up as for printing: every page of the run as the print
// run draws it, with paging and zoom. The run's code is drawn once, so the preview shows the
// same problems after a change of page in the dialog, and its own print button prints them.
void ShowPrintPreview(const Settings& settings, PageLayout& layout,
                      const std::function<void()>& getGUI = {}, QWidget* parent = nullptr);

// Print dialog, then the print run. Nothing is printed when the dialog is cancelled.
void DoPrint(const Settings& settings, PageLayout& layout, const WindowServices& services,
             const std::function<void()>& getGUI = {}, QWidget* parent = nullptr);

}  // namespace Printing
