/*
 * Implements the Settings helpers: defaults drawn from the settings table, glyph lookup with
 * fallbacks, the decimal scaling of the six range fields, and the operator choice table. Decimal
 * places are always taken through decimals(), so an out-of-range Pref_Decimals never reaches the
 * scaling.
 */
#include "core/Settings.h"

#include "core/SettingsTable.h"

#include <algorithm>
#include <limits>

Settings Settings::Defaults() {
    Settings s;
    // Each table row writes its own field's default into a fresh record; fields that have no row
    // keep their creation values.
    for (const SettingRow& row : SettingsTable::rows()) row.setDefault(s);
    return s;
}

void Settings::fillGlyphTables() {
    // Assignment replaces any earlier contents with the full tables, so calling this twice gives
    // no duplicates.
    DivideSymbols = Glyphs::divide();
    MultiplySymbols = Glyphs::multiply();
}

static QString pick(const QStringList& table, qint64 index, const QString& fallback) {
    // An empty table gives the fallback even for index 0. With the four multiply glyphs, index 7
    // or -1 reads as index 0.
    if (table.isEmpty()) return fallback;
    if (index < 0 || index >= table.size()) index = 0;
    return table.at(static_cast<qsizetype>(index));
}

QString Settings::multiplyGlyph() const {
    return pick(MultiplySymbols, Pref_MultiplySymbol, QStringLiteral("x"));
}

QString Settings::divideGlyph() const {
    return pick(DivideSymbols, Pref_DivideSymbol, QStringLiteral(":"));
}

int Settings::decimals() const {
    // Pref_Decimals of 5 gives 3, and -1 gives 0.
    return int(std::clamp<qint64>(Pref_Decimals, 0, kMaxDecimals));
}

qint64 Settings::decimalScale() const {
    qint64 scale = 1;
    // 0 places give 1, 2 give 100, 3 give 1000.
    for (int i = 0; i < decimals(); ++i) scale *= 10;
    return scale;
}

void Settings::changeDecimals(qint64 places) {
    // Places are compared after clamping, so changing 5 to 4 rescales nothing because both mean 3.
    const int from = decimals();
    Pref_Decimals = places;
    const int to = decimals();
    for (qint64* v : {&Pref_Operand1_Min, &Pref_Operand1_Max, &Pref_Operand2_Min,
                      &Pref_Operand2_Max, &Pref_Result_Min, &Pref_Result_Max})
        *v = rescaled(*v, from, to);
}

qint64 Settings::rescaled(qint64 value, int fromPlaces, int toPlaces) {
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    for (int i = fromPlaces; i < toPlaces; ++i)
        value = value > kMax / 10 ? kMax : value < kMin / 10 ? kMin : value * 10;
    // Division truncates toward zero: 999 at 2 places becomes 9 at 0 places, and -999 becomes -9.
    for (int i = toPlaces; i < fromPlaces; ++i) value /= 10;
    return value;
}

QList<qint64> OperatorsForChoice(qint64 choice) {
    // Choice 2 mixes addition and subtraction, and 6 gives all four operators; -1, 7 or any other
    // index gives addition.
    switch (choice) {
        case 0:
            return {OpAdd};
        case 1:
            return {OpSubtract};
        case 2:
            return {OpAdd, OpSubtract};
        case 3:
            return {OpMultiply};
        case 4:
            return {OpDivide};
        case 5:
            return {OpMultiply, OpDivide};
        case 6:
            return {OpAdd, OpSubtract, OpMultiply, OpDivide};
        default:
            return {OpAdd};
    }
}
