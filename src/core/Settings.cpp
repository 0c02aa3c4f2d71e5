#include "core/Settings.h"

#include "core/SettingsTable.h"

Settings Settings::Defaults() {
    Settings s;
    for (const SettingRow& row : SettingsTable::rows()) row.setDefault(s);
    return s;
}

void Settings::fillGlyphTables() {
    DivideSymbols = Glyphs::divide();
    MultiplySymbols = Glyphs::multiply();
}

static QString pick(const QStringList& table, qint64 index, const QString& fallback) {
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

QList<qint64> OperatorsForChoice(qint64 choice) {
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
