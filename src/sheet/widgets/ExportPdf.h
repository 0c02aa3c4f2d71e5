#pragma once
#include <QString>
#include <functional>

class PageLayout;
class QWidget;
struct Settings;
struct WindowServices;

// File → Export PDF…: a file name, then the whole set written with a progress dialog that can
// cancel, then a message only when something went wrong.
namespace ExportPdf {

// The PDF offered for the settings file last loaded or saved: same folder and name, ".pdf".
QString SuggestedPath(const QString& lastSettingsFile);

// The whole command: the services' save dialog, then the export. The export draws with a layout of
// its own; the main window's layout takes over the last sheet's grid afterwards, as after the
// picture export. True when a file was written.
bool Run(const Settings& settings, PageLayout& mainLayout, const QString& lastSettingsFile,
         const WindowServices& services, QWidget* parent = nullptr);

}  // namespace ExportPdf
