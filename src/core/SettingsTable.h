#pragma once
// Every stored setting, described once: the defaults of a first start, the preferences file and
// settings files all loop over this table, so adding a setting is one row plus its field.
#include "core/Settings.h"

#include <QString>
#include <limits>
#include <span>
#include <variant>

// How a setting is kept in the files.
enum class SettingKind {
    Integer,   // decimal digits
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

    // What a file may bring in: integers within [least, most], texts of at most `longest`
    // characters (the window gives no more). A value read from a file is bound before anything
    // uses it, so a shared file cannot make work grow without end. An integer outside a choice
    // stands for nothing and reads as the default; other integers are clamped.
    qint64 least = std::numeric_limits<qint64>::min();
    qint64 most = std::numeric_limits<qint64>::max();
    bool choice = false;
    qsizetype longest = 4096;

    // Limits, added to a row as it is built: a count clamped into [lo, hi], an index into
    // `count` items, a text cut after `chars` characters.
    SettingRow within(qint64 lo, qint64 hi) const;
    SettingRow choiceOf(qint64 count) const;
    SettingRow atMost(qsizetype chars) const;
    // `text` cut to the row's longest length (never in the middle of a surrogate pair).
    QString bounded(const QString& text) const;
    // The row's field of `s` brought within its limits.
    void bound(Settings& s) const;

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

// The window's limits of the two counts.
inline constexpr qint64 kMostColumns = 9;
inline constexpr qint64 kMostSheets = 99;

// Every field of `s` that the table describes brought within its row's limits.
void bound(Settings& s, SettingsTableView table = rows());

// Row builders: they pair each kind with a member of the matching type. Passwords and window
// rectangles belong to the preferences file only.
SettingRow integer(const QString& key, qint64 Settings::*member, qint64 def, SettingFiles files,
                   bool onlyWhenChanged = false);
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
