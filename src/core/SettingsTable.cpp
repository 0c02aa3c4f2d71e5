#include "core/SettingsTable.h"

#include <type_traits>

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
    return std::visit([&](auto m) { return a.*m == b.*m; }, member);
}

namespace SettingsTable {

namespace {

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

SettingRow range(const QString& key, qint64 Settings::*member, qint64 def, SettingFiles files) {
    return make(key, SettingKind::Range, member, def, files, false);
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

SettingRow password(const QString& key, QString Settings::*member, bool onlyWhenChanged) {
    return make(key, SettingKind::Password, member, QString(), SettingFiles::Preferences,
                onlyWhenChanged);
}

SettingRow window(const QString& key, WindowSettings Settings::*member, bool onlyWhenChanged) {
    return make(key, SettingKind::Window, member, WindowSettings{}, SettingFiles::Preferences,
                onlyWhenChanged);
}

SettingsTableView rows() {
    using S = Settings;
    constexpr auto Prefs = SettingFiles::Preferences;
    constexpr auto Both = SettingFiles::Both;
    static const SettingRow table[] = {
        // The program check after reading compares these two with the running program.
        text(QStringLiteral("ExecutableFile"), &S::Pref_ExecutableFile, QString(), Prefs),
        text(QStringLiteral("Version"), &S::Pref_Version, QString(), Prefs),
        window(QStringLiteral("Pref_WinMain"), &S::Pref_WinMain),
        window(QStringLiteral("Pref_WinHelp"), &S::Pref_WinHelp),
        font(QStringLiteral("Font"), &S::Pref_Font, QStringLiteral("System"), Both),
        boolean(QStringLiteral("Bold"), &S::Pref_Bold, false, Both),
        boolean(QStringLiteral("Italic"), &S::Pref_Italic, false, Both),
        integer(QStringLiteral("MultiplySymbol"), &S::Pref_MultiplySymbol, 0, Both),
        integer(QStringLiteral("DivideSymbol"), &S::Pref_DivideSymbol, 0, Both),
        range(QStringLiteral("Operand1_Min"), &S::Pref_Operand1_Min, 0, Both),
        range(QStringLiteral("Operand1_Max"), &S::Pref_Operand1_Max, 999, Both),
        range(QStringLiteral("Operand2_Min"), &S::Pref_Operand2_Min, 0, Both),
        range(QStringLiteral("Operand2_Max"), &S::Pref_Operand2_Max, 999, Both),
        range(QStringLiteral("Result_Min"), &S::Pref_Result_Min, 0, Both),
        range(QStringLiteral("Result_Max"), &S::Pref_Result_Max, 999, Both),
        integer(QStringLiteral("Operator"), &S::Pref_Operator, 0, Both),
        boolean(QStringLiteral("AutoResult"), &S::Pref_AutoResult, false, Both),
        boolean(QStringLiteral("NameField"), &S::Pref_NameField, true, Both),
        boolean(QStringLiteral("PageNumbers"), &S::Pref_PageNumbers, true, Both),
        boolean(QStringLiteral("Solutions"), &S::Pref_Solutions, true, Both),
        integer(QStringLiteral("Columns"), &S::Pref_Columns, 4, Both),
        integer(QStringLiteral("Sheets"), &S::Pref_Sheets, 1, Both),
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
        integer(QStringLiteral("AdditionCarry"), &S::Pref_AdditionCarry, 0, Both, true),
        integer(QStringLiteral("SubtractionBorrow"), &S::Pref_SubtractionBorrow, 0, Both, true),
        boolean(QStringLiteral("AvoidTrivial"), &S::Pref_AvoidTrivial, false, Both, true),
        // Answer key and sheet code: absent from files written before they existed.
        text(QStringLiteral("AnswersTitle"), &S::Pref_AnswersTitle, QString(), Both, true),
        boolean(QStringLiteral("ProblemNumbers"), &S::Pref_ProblemNumbers, false, Both, true),
        boolean(QStringLiteral("AnswersAtEnd"), &S::Pref_AnswersAtEnd, false, Both, true),
        boolean(QStringLiteral("ShowSheetCode"), &S::Pref_ShowSheetCode, false, Both, true),
        // Problem kinds. Decimals comes after the ranges it scales: readers convert the range
        // values once the whole file is read.
        integer(QStringLiteral("Form"), &S::Pref_Form, FormColumn, Both, true),
        integer(QStringLiteral("Unknown"), &S::Pref_Unknown, UnknownResult, Both, true),
        text(QStringLiteral("Factors"), &S::Pref_Factors, QString(), Both, true),
        integer(QStringLiteral("Decimals"), &S::Pref_Decimals, 0, Both, true),
    };
    return table;
}

}  // namespace SettingsTable
