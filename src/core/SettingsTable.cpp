/*
 * Builds the single static table of stored settings and gives each row the operations that readers
 * and writers need. Each row reaches its field through a pointer-to-member variant, so one loop
 * can handle fields of four types. Builders pair a kind with a member and a default, and the limit
 * methods return a copy of the row with bounds added, so limits are chained onto a builder call
 * inside the table. SettingsTable::bound walks the rows after a file is read: it clamps integers,
 * resets out-of-range choices to the default and cuts long texts, while boolean and window fields
 * pass through unchanged.
 */
#include "core/SettingsTable.h"

#include <algorithm>
#include <type_traits>

// The default's alternative is picked by the member's field type, so a row whose default was
// stored as another type would throw std::bad_variant_access; the builders below keep the two
// matched.
void SettingRow::setDefault(Settings& s) const {
    std::visit(
        [&](auto m) {
            using T = std::remove_reference_t<decltype(s.*m)>;
            s.*m = std::get<T>(defaultValue);
        },
        member);
}

bool SettingRow::isDefault(const Settings& s) const {
    return std::visit(
        [&](auto m) {
            using T = std::remove_cvref_t<decltype(s.*m)>;
            return s.*m == std::get<T>(defaultValue);
        },
        member);
}

bool SettingRow::sameValue(const Settings& a, const Settings& b) const {
    // Compares only this row's field of the two objects, using the == of the field's type,
    // WindowSettings included.
    return std::visit([&](auto m) { return a.*m == b.*m; }, member);
}

// Clears choice, so within applied after choiceOf turns the row back into a clamped range.
SettingRow SettingRow::within(qint64 lo, qint64 hi) const {
    SettingRow r = *this;
    r.least = lo;
    r.most = hi;
    r.choice = false;
    return r;
}

SettingRow SettingRow::choiceOf(qint64 count) const {
    // A choice of count items accepts the indices 0 to count - 1; choiceOf(7) accepts 0..6, and
    // bound resets any other value to the default instead of clamping it. A count of 0 gives most
    // = -1, so no value is in range.
    SettingRow r = within(0, count - 1);
    r.choice = true;
    return r;
}

// Leaves the integer limits as they are; only texts use longest.
SettingRow SettingRow::atMost(qsizetype chars) const {
    SettingRow r = *this;
    r.longest = chars;
    return r;
}

QString SettingRow::bounded(const QString& text) const {
    // Text already within the limit comes back unchanged; a negative longest never matches here
    // and is treated as 0 below, so the result is empty.
    if (text.size() <= longest) return text;
    QString cut = text.left(std::max<qsizetype>(0, longest));
    // A cut ending on the first half of a surrogate pair drops that half too, so the result can be
    // one code unit shorter than longest: with longest 3, "ab" followed by one emoji (4 units)
    // becomes "ab".
    if (!cut.isEmpty() && cut.back().isHighSurrogate()) cut.chop(1);
    return cut;
}

void SettingRow::bound(Settings& s) const {
    // Only integer and text members carry limits; booleans and window rectangles are left exactly
    // as read.
    if (const auto* m = std::get_if<qint64 Settings::*>(&member)) {
        qint64& v = s.**m;
        // A value already inside [least, most] is left alone, so in-range values never reach the
        // choice or clamp logic.
        if (v >= least && v <= most) return;
        // A choice row falls back to its default and a counted row to the nearer end: Columns 12
        // with within(1, 9) becomes 9, Operator 9 with choiceOf(7) becomes its default 0.
        v = choice ? std::get<qint64>(defaultValue) : std::clamp(v, least, most);
    } else if (const auto* t = std::get_if<QString Settings::*>(&member)) {
        QString& v = s.**t;
        // Only a text longer than the row's limit is replaced by its cut.
        if (v.size() > longest) v = bounded(v);
    }
}

namespace SettingsTable {

void bound(Settings& s, SettingsTableView table) {
    // Each row touches only its own field, so the order of the rows does not change the result.
    for (const SettingRow& row : table) row.bound(s);
}

namespace {

// Shared by every builder; the limits stay at the struct's defaults (the full qint64 range, 4096
// characters, no choice) until within, choiceOf or atMost narrows them.
SettingRow make(const QString& key, SettingKind kind, SettingRow::Member member,
                SettingRow::Value def, SettingFiles files, bool onlyWhenChanged) {
    SettingRow r;
    r.key = key;
    r.kind = kind;
    r.member = member;
    r.defaultValue = std::move(def);
    r.files = files;
    r.onlyWhenChanged = onlyWhenChanged;
    return r;
}

}  // namespace

SettingRow integer(const QString& key, qint64 Settings::*member, qint64 def, SettingFiles files,
                   bool onlyWhenChanged) {
    return make(key, SettingKind::Integer, member, def, files, onlyWhenChanged);
}

SettingRow boolean(const QString& key, bool Settings::*member, bool def, SettingFiles files,
                   bool onlyWhenChanged) {
    return make(key, SettingKind::Boolean, member, def, files, onlyWhenChanged);
}

SettingRow text(const QString& key, QString Settings::*member, const QString& def,
                SettingFiles files, bool onlyWhenChanged) {
    return make(key, SettingKind::Text, member, def, files, onlyWhenChanged);
}

SettingRow font(const QString& key, QString Settings::*member, const QString& def,
                SettingFiles files, bool onlyWhenChanged) {
    return make(key, SettingKind::Font, member, def, files, onlyWhenChanged);
}

// Password rows always default to an empty text and are kept only in the preferences file.
SettingRow password(const QString& key, QString Settings::*member, bool onlyWhenChanged) {
    return make(key, SettingKind::Password, member, QString(), SettingFiles::Preferences,
                onlyWhenChanged);
}

// Window rows default to a value-initialised WindowSettings and are kept only in the preferences
// file.
SettingRow window(const QString& key, WindowSettings Settings::*member, bool onlyWhenChanged) {
    return make(key, SettingKind::Window, member, WindowSettings{}, SettingFiles::Preferences,
                onlyWhenChanged);
}

// The array is a function-local static, so it is built once on the first call, which is
// thread-safe by the language rules. The returned span stays valid for the rest of the program,
// and the glyph list sizes used by choiceOf are read at that first call.
SettingsTableView rows() {
    // The entries of the operator pop-up and of the carry and borrow pop-ups.
    constexpr qint64 kOperatorChoices = 7;
    constexpr qint64 kColumnRuleModes = 3;
    // Longer than any family name or title line that fits a page; the rest of a longer text in
    // a file is dropped, so neither a message nor a layout has to measure it.
    constexpr qsizetype kLongestFamily = 256;
    constexpr qsizetype kLongestTitle = 200;
    using S = Settings;
    constexpr auto Prefs = SettingFiles::Preferences;
    constexpr auto Both = SettingFiles::Both;
    // Rows marked Prefs stay out of the settings files, so the settings-file keys are the Both
    // rows in this same order. The last group passes true for onlyWhenChanged.
    static const SettingRow table[] = {
        // The program check after reading compares these two with the running program.
        text(QStringLiteral("ExecutableFile"), &S::Pref_ExecutableFile, QString(), Prefs),
        text(QStringLiteral("Version"), &S::Pref_Version, QString(), Prefs),
        window(QStringLiteral("Pref_WinMain"), &S::Pref_WinMain),
        window(QStringLiteral("Pref_WinHelp"), &S::Pref_WinHelp),
        font(QStringLiteral("Font"), &S::Pref_Font, QStringLiteral("System"), Both)
            .atMost(kLongestFamily),
        boolean(QStringLiteral("Bold"), &S::Pref_Bold, false, Both),
        boolean(QStringLiteral("Italic"), &S::Pref_Italic, false, Both),
        integer(QStringLiteral("MultiplySymbol"), &S::Pref_MultiplySymbol, 0, Both)
            .choiceOf(Glyphs::multiply().size()),
        integer(QStringLiteral("DivideSymbol"), &S::Pref_DivideSymbol, 0, Both)
            .choiceOf(Glyphs::divide().size()),
        integer(QStringLiteral("Operand1_Min"), &S::Pref_Operand1_Min, 0, Both),
        integer(QStringLiteral("Operand1_Max"), &S::Pref_Operand1_Max, 999, Both),
        integer(QStringLiteral("Operand2_Min"), &S::Pref_Operand2_Min, 0, Both),
        integer(QStringLiteral("Operand2_Max"), &S::Pref_Operand2_Max, 999, Both),
        integer(QStringLiteral("Result_Min"), &S::Pref_Result_Min, 0, Both),
        integer(QStringLiteral("Result_Max"), &S::Pref_Result_Max, 999, Both),
        integer(QStringLiteral("Operator"), &S::Pref_Operator, 0, Both).choiceOf(kOperatorChoices),
        boolean(QStringLiteral("AutoResult"), &S::Pref_AutoResult, false, Both),
        boolean(QStringLiteral("NameField"), &S::Pref_NameField, true, Both),
        boolean(QStringLiteral("PageNumbers"), &S::Pref_PageNumbers, true, Both),
        boolean(QStringLiteral("Solutions"), &S::Pref_Solutions, true, Both),
        integer(QStringLiteral("Columns"), &S::Pref_Columns, 4, Both).within(1, kMostColumns),
        integer(QStringLiteral("Sheets"), &S::Pref_Sheets, 1, Both).within(1, kMostSheets),
        integer(QStringLiteral("Max_Iterations"), &S::Pref_Max_Iterations, 100, Prefs),
        boolean(QStringLiteral("Pref_UpdateCheck"), &S::Pref_UpdateCheck, false, Prefs),
        boolean(QStringLiteral("Pref_UpdateCheckBeta"), &S::Pref_UpdateCheckBeta, false, Prefs),
        boolean(QStringLiteral("Pref_UseProxy"), &S::Pref_UseProxy, false, Prefs),
        text(QStringLiteral("Pref_ProxyIP"), &S::Pref_ProxyIP, QString(), Prefs),
        integer(QStringLiteral("Pref_ProxyPort"), &S::Pref_ProxyPort, 8080, Prefs),
        boolean(QStringLiteral("Pref_UseProxyAuthentication"), &S::Pref_UseProxyAuthentication,
                false, Prefs),
        text(QStringLiteral("Pref_ProxyUsername"), &S::Pref_ProxyUsername, QString(), Prefs),
        password(QStringLiteral("Pref_ProxyPassword"), &S::Pref_ProxyPassword),
        // No repeats, carrying and borrowing, fewer trivial problems.
        boolean(QStringLiteral("NoRepeats"), &S::Pref_NoRepeats, false, Both, true),
        integer(QStringLiteral("AdditionCarry"), &S::Pref_AdditionCarry, 0, Both, true)
            .choiceOf(kColumnRuleModes),
        integer(QStringLiteral("SubtractionBorrow"), &S::Pref_SubtractionBorrow, 0, Both, true)
            .choiceOf(kColumnRuleModes),
        boolean(QStringLiteral("AvoidTrivial"), &S::Pref_AvoidTrivial, false, Both, true),
        // Answer key and sheet code: absent from files written before they existed.
        text(QStringLiteral("AnswersTitle"), &S::Pref_AnswersTitle, QString(), Both, true)
            .atMost(kLongestTitle),
        boolean(QStringLiteral("ProblemNumbers"), &S::Pref_ProblemNumbers, false, Both, true),
        boolean(QStringLiteral("AnswersAtEnd"), &S::Pref_AnswersAtEnd, false, Both, true),
        boolean(QStringLiteral("ShowSheetCode"), &S::Pref_ShowSheetCode, false, Both, true),
    };
    // The array converts to a span whose size is taken from the array type, so adding a row needs
    // no separate count.
    return table;
}

}  // namespace SettingsTable
