#pragma once
#include <QString>
#include <functional>

class PageLayout;
class QWidget;
struct Settings;

// File → Export PDF…: a file name, then the whole set written with a progress dialog that can
// cancel, then a message only when something went wrong.
namespace ExportPdf {

// The PDF offered for the settings file last loaded or saved: same folder and name, ".pdf".
QString SuggestedPath(const QString& lastSettingsFile);

// Asks where to save (tests install their own chooser; empty: cancelled). An empty chooser
// restores the file dialog.
using PathChooser = std::function<QString(QWidget* parent, const QString& suggestedPath)>;
void setPathChooser(PathChooser chooser);

// The whole command. The export draws with a layout of its own; the main window's layout
// takes over the last sheet's grid afterwards, as after the picture export. True when a file
// was written.
bool Run(const Settings& settings, PageLayout& mainLayout, const QString& lastSettingsFile,
         QWidget* parent = nullptr);

}  // namespace ExportPdf
