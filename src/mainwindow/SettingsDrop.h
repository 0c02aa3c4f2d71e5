#pragma once
#include <QString>

class QMimeData;
class winMain;

// A settings file dropped onto the main window is loaded as File → Load loads it.
namespace SettingsDrop {

// The local settings file the data carries, when it carries exactly one file and that is one;
// empty otherwise.
QString SettingsFileIn(const QMimeData* data);

// Lets the window, and the text fields that would take the file's name as text, take the drop.
void Install(winMain& window);

}  // namespace SettingsDrop
