#pragma once
// Every stored setting, described once: the defaults of a first start, the preferences file and
// settings files all loop over this table, so adding a setting is one row plus its field.
#include "core/Settings.h"

#include <QString>
#include <span>
#include <variant>

// How a setting is kept in the files.
enum class SettingKind {
    Integer,   // decimal digits
    Range,     // a range bound: an integer in units of 10^-decimals(), written with a "." when
               // it has a fraction ("9.99"); whole values are written as integers
    Boolean,   // "True" / "False"
    Text,      // the text as it is
    Font,      // a font family; one that is not installed reads as the default
    Password,  // a text, scrambled in the preferences file
    Window,    // a window rectangle: four integer entries, the key plus a suffix each
};

// The files that hold a setting.
enum class SettingFiles { Preferences, SettingsFiles, Both };

struct SettingRow {
    using Member = std::variant<qint64 Settings::*, bool Settings::*, QString Settings::*,
                                WindowSettings Settings::*>;
    using Value = std::variant<qint64, bool, QString, WindowSettings>;

    QString key;  // as written in the files
    SettingKind kind = SettingKind::Integer;
    Member member;
    Value defaultValue;
    SettingFiles files = SettingFiles::Both;
    // Leaves no entry while at its default, so that files written before the setting existed
    // and files written with it at its default are the same; an absent entry reads as the default.
    bool onlyWhenChanged = false;

    bool inPreferences() const { return files != SettingFiles::SettingsFiles; }
    bool inSettingsFiles() const { return files != SettingFiles::Preferences; }

    template <class T>
    T& field(Settings& s) const {
        return s.*std::get<T Settings::*>(member);
    }
    template <class T>
    const T& field(const Settings& s) const {
        return s.*std::get<T Settings::*>(member);
    }
    template <class T>
    const T& defaultAs() const {
        return std::get<T>(defaultValue);
    }

    void setDefault(Settings& s) const;
    bool isDefault(const Settings& s) const;
    bool sameValue(const Settings& a, const Settings& b) const;
};

using SettingsTableView = std::span<const SettingRow>;

namespace SettingsTable {

// The stored settings in file order (the settings-file keys are a subsequence of the
// preferences-file keys, in the same order).
SettingsTableView rows();

// Row builders: they pair each kind with a member of the matching type. Passwords and window
// rectangles belong to the preferences file only.
SettingRow integer(const QString& key, qint64 Settings::*member, qint64 def, SettingFiles files,
                   bool onlyWhenChanged = false);
SettingRow range(const QString& key, qint64 Settings::*member, qint64 def, SettingFiles files);
SettingRow boolean(const QString& key, bool Settings::*member, bool def, SettingFiles files,
                   bool onlyWhenChanged = false);
SettingRow text(const QString& key, QString Settings::*member, const QString& def,
                SettingFiles files, bool onlyWhenChanged = false);
SettingRow font(const QString& key, QString Settings::*member, const QString& def,
                SettingFiles files, bool onlyWhenChanged = false);
SettingRow password(const QString& key, QString Settings::*member, bool onlyWhenChanged = false);
SettingRow window(const QString& key, WindowSettings Settings::*member,
                  bool onlyWhenChanged = false);

}  // namespace SettingsTable
