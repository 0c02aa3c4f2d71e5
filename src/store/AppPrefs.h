#pragma once
#include "core/Settings.h"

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
    // Registers the settings file type for the running program; empty: nothing is done.
    std::function<void()> associateFileType;
    // Native path of the running program file; empty: QCoreApplication::applicationFilePath().
    QString executablePath;
};

// Fills the stored fields of `s` from the preferences file (defaults where it has no entry),
// offers the reset when Shift is held, re-registers the file type when the program moved or
// changed version, writes a complete default file when there was no usable one, and loads the
// page-setup string.
//
// Entries that do not hold what their kind needs keep the field's default: an integer entry
// that is not a decimal integer (or does not fit in 64 bits), a Boolean entry other than
// "True"/"False" in any case. A password entry that is not valid Base64 reads as empty.
void ReadPrefs(Settings& s, const ReadPrefsHooks& hooks = {});

// The part of ReadPrefs between reading the file and writing the defaults: fills `s` from the
// entries of `p` in key order, recording every default in `p`, and runs the program check.
void ReadPrefsFromStore(Settings& s, Preferences& p, const ReadPrefsHooks& hooks = {});

// Writes the stored fields of `s` to a fresh preferences file and the page-setup string to the
// page-setup file. True when both were written.
bool WritePrefs(const Settings& s);

// The password as stored: scrambled, Base64, lines of at most 76 characters joined by CR LF.
QString ScramblePassword(const QString& password);
// The reverse; line breaks and other white space are ignored, invalid Base64 gives "".
QString UnscramblePassword(const QString& stored);

}  // namespace AppPrefs
