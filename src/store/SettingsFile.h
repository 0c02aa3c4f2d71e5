#pragma once
#include "core/Settings.h"
#include "core/SettingsTable.h"
#include "store/StoreOutcome.h"

#include <QString>

// Worksheet-settings files (".qwk"): key=value lines in UTF-8, CR LF between lines, one line per
// settings-file row of the settings table, in table order. The main window adds the file
// dialogs, LastFile, the redraw after a load and showing the messages of the outcomes.
namespace SettingsFile {

// The lines of the file for `s`, joined by CR LF, no line end after the last.
QString SettingsText(const Settings& s, SettingsTableView table = SettingsTable::rows());

// Replaces the file at `path` with SettingsText(s). On failure (the file cannot be created or
// written) leaves any old file untouched and fails with "Error writing settings file".
[[nodiscard]] StoreOutcome SaveSettings(const Settings& s, const QString& path);

// Reads the file at `path` into the worksheet fields of `s`, each brought within its row's limits.
// Fails with "Error reading settings", the file's name and the cause (also in `reason`), and
// changes nothing, when the file cannot be read (missing, a folder, a pipe or device, far larger
// than any settings file) or when no line of it is a known setting (a picture, random bytes).
// Otherwise succeeds with the warnings of ApplySettingsText.
[[nodiscard]] StoreOutcome LoadSettings(Settings& s, const QString& path);

// The text of a settings file's bytes: UTF-8, or UTF-16/32 when a byte-order mark says so.
QString DecodeText(const QByteArray& bytes);

// Applies the lines of a settings-file text to `s`: the key before the first "=", the value up
// to the next "=", both trimmed; keys compared without regard to case; later lines win; other
// keys and empty lines are ignored. A font that is not installed selects the default font and
// adds a "Missing Font" warning to the outcome. Rows written only when changed start at their
// default, since their absence means the default. Every value is bound to its row's limits.
// `knownLines` receives the number of lines with a known key.
[[nodiscard]] StoreOutcome ApplySettingsText(Settings& s, const QString& text,
                                             SettingsTableView table = SettingsTable::rows(),
                                             int* knownLines = nullptr);

}  // namespace SettingsFile
