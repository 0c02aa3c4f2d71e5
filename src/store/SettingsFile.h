#pragma once
#include "core/Settings.h"

#include <QString>

// Worksheet-settings files (".qwk"): eighteen lines of key=value in UTF-8, CR LF between lines.
// The main window adds the file dialogs, LastFile and the redraw after a load.
namespace SettingsFile {

// The eighteen lines of the file for `s`, joined by CR LF, no line end after the last.
QString SettingsText(const Settings& s);

// Replaces the file at `path` with SettingsText(s). On failure (the file cannot be created or
// written) shows "Error writing settings file", leaves any old file untouched and returns false.
bool SaveSettings(const Settings& s, const QString& path);

// Reads the file at `path` into the worksheet fields of `s`. When it cannot be opened shows
// "Error reading settings", changes nothing and returns false.
bool LoadSettings(Settings& s, const QString& path);

// Applies the lines of a settings-file text to `s`: the key before the first "=", the value up
// to the next "=", both trimmed; keys compared without regard to case; later lines win; other
// keys and empty lines are ignored. A font that is not installed warns and selects "System".
void ApplySettingsText(Settings& s, const QString& text);

}  // namespace SettingsFile
