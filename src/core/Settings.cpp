#include "core/Settings.h"

Settings Settings::Defaults() {
    Settings s;
    s.Pref_Bold = false;
    s.Pref_Columns = 4;
    s.Pref_Font = QStringLiteral("System");
    s.Pref_Italic = false;
    s.Pref_Operand1_Max = 999;
    s.Pref_Operand1_Min = 0;
    s.Pref_Operand2_Max = 999;
    s.Pref_Operand2_Min = 0;
    s.Pref_Operator = 0;
    s.Pref_Result_Max = 999;
    s.Pref_Result_Min = 0;
    s.Pref_Sheets = 1;
    s.Pref_Solutions = true;
    s.Pref_MultiplySymbol = 0;
    s.Pref_DivideSymbol = 0;
    s.Pref_Max_Iterations = 100;
    s.Pref_AutoResult = false;
    s.Pref_NameField = true;
    s.Pref_PageNumbers = true;
    s.Pref_ProxyPort = 8080;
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
