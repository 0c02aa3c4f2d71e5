#pragma once
#include "core/Settings.h"
#include "core/SettingsTable.h"
#include "store/StoreOutcome.h"

#include <QString>
#include <functional>

class Preferences;

namespace AppPrefs {

// The names of the two files in the preferences folder.
QString PrefsFilename();      // "Quillmere_Prefs.plist"
QString PagePrefsFilename();  // "Quillmere_PagePrefs.plist"

// A store with both file names set.
Preferences MakeStore();

struct ReadPrefsHooks {
    // Whether Shift is held right now; empty: asks the platform (false without a GUI).
    std::function<bool()> shiftHeld;
    // Asks the user ResetQuestion() and returns true for a reset; empty: no reset.
    std::function<bool()> confirmReset;
    // Registers the settings file type for the running program; empty: nothing is done.
    std::function<void()> associateFileType;
    // Native path of the running program file; empty: QCoreApplication::applicationFilePath().
    QString executablePath;
};

// The question asked when Shift is held at start and a preferences file exists; the first
// button (OK) resets.
UserMessage ResetQuestion();

// Fills the stored fields of `s` from the preferences file (defaults where it has no entry),
// offers the reset when Shift is held, re-registers the file type when the program moved or
// changed version, writes a complete default file when there was no usable one, and loads the
// page-setup string. The outcome carries the warnings of a file that could not be read or
// written; it fails when no usable preferences file was read.
//
// Entries that do not hold what their kind needs keep the field's default: an integer entry
// that is not a decimal integer (or does not fit in 64 bits), a Boolean entry other than
// "True"/"False" in any case. A password entry that is not valid Base64 reads as empty.
StoreOutcome ReadPrefs(Settings& s, const ReadPrefsHooks& hooks = {});

// The part of ReadPrefs between reading the file and writing the defaults: fills `s` from the
// entries of `p` in table order, recording every default in `p`, then runs the program check
// on ExecutableFile and Version.
void ReadPrefsFromStore(Settings& s, Preferences& p, const ReadPrefsHooks& hooks = {},
                        SettingsTableView table = SettingsTable::rows());

// Puts the preferences-file rows of `table` into `p` in table order.
void PutPrefs(const Settings& s, Preferences& p, SettingsTableView table = SettingsTable::rows());

// Writes the stored fields of `s` to a fresh preferences file and the page-setup string to the
// page-setup file. Succeeds when both were written.
[[nodiscard]] StoreOutcome WritePrefs(const Settings& s);

// The password as stored: scrambled, Base64, lines of at most 76 characters joined by CR LF.
QString ScramblePassword(const QString& password);
// The reverse; line breaks and other white space are ignored, invalid Base64 gives "".
QString UnscramblePassword(const QString& stored);

}  // namespace AppPrefs
