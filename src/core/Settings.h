#pragma once
// The settings record: one per process, held by the application object. A plain struct so
// that tests and the export worker can work on one without a running application.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

struct WindowSettings {
    qint64 Top = -1;
    qint64 Left = -1;
    qint64 Width = -1;
    qint64 Height = -1;

    bool isRecorded() const { return !(Top == -1 && Left == -1 && Width == -1 && Height == -1); }
    friend bool operator==(const WindowSettings&, const WindowSettings&) = default;
};

struct Settings {
    // Creation values: every number 0, every flag false, every text empty, except the two
    // font sizes. Defaults() gives the values a first start ends with.
    QStringList DivideSymbols;
    QStringList MultiplySymbols;
    bool Pref_Bold = false;
    qint64 Pref_Columns = 0;
    QString Pref_Font;
    bool Pref_Italic = false;
    qint64 Pref_Operand1_Max = 0;
    qint64 Pref_Operand1_Min = 0;
    qint64 Pref_Operand2_Max = 0;
    qint64 Pref_Operand2_Min = 0;
    qint64 Pref_Operator = 0;
    qint64 Pref_Result_Max = 0;
    qint64 Pref_Result_Min = 0;
    qint64 Pref_Sheets = 0;
    bool Pref_Solutions = false;
    QString PageSetup;
    qint64 Pref_MultiplySymbol = 0;
    qint64 Pref_DivideSymbol = 0;
    qint64 Pref_Max_Iterations = 0;
    bool Pref_AutoResult = false;
    bool Pref_NameField = false;
    qint64 Pref_NameFontSize = 24;
    QString Pref_ExecutableFile;
    QString Pref_Version;
    bool Pref_PageNumbers = false;
    qint64 Pref_PageNumFontSize = 12;
    WindowSettings Pref_WinHelp;
    WindowSettings Pref_WinMain;
    QString Pref_ProxyIP;
    QString Pref_ProxyPassword;
    qint64 Pref_ProxyPort = 0;
    QString Pref_ProxyUsername;
    bool Pref_UseProxy = false;
    bool Pref_UseProxyAuthentication = false;
    qint64 Pref_LastPrefTab = 0;
    bool Pref_UpdateCheck = false;
    bool Pref_UpdateCheckBeta = false;
    // No repeats, carrying and borrowing, fewer trivial problems. The two column rules hold a
    // ColumnRule mode: 0 any, 1 none, 2 at least one column.
    bool Pref_NoRepeats = false;
    qint64 Pref_AdditionCarry = 0;
    qint64 Pref_SubtractionBorrow = 0;
    bool Pref_AvoidTrivial = false;

    // Answer key and sheet code.
    QString Pref_AnswersTitle;  // empty: answer pages carry no title
    bool Pref_ProblemNumbers = false;
    bool Pref_AnswersAtEnd = false;
    bool Pref_ShowSheetCode = false;
    // A code the user typed to make a set again; empty: every run draws a fresh one. Lives only
    // as long as the program runs and is never written to a file.
    QString TypedSheetCode;
    // The names of a class list, in list order: every output makes one copy of the set for each
    // name, with the name on its sheets. Empty: one copy, as without a list. Like the typed code
    // it lives only while the program runs, so a forgotten list never multiplies a later print
    // run; ClassListFile is where it was read from, for the window to show.
    QStringList ClassList;
    QString ClassListFile;

    // Problem kinds: the form problems are written in (FormCode), which number is left blank
    // (UnknownCode), the numbers the bottom operand of x and the divisor of : are drawn from
    // (a list as typed, see FactList; empty: the operand range), and decimal places.
    qint64 Pref_Form = 0;
    qint64 Pref_Unknown = 0;
    QString Pref_Factors;
    qint64 Pref_Decimals = 0;

    // Decimal places in use: Pref_Decimals clamped to 0..kMaxDecimals. The six range fields
    // hold their values in units of 10^-decimals(): with two places 9.99 is 999, so code that
    // works on whole numbers keeps working and a record without decimals is today's.
    static constexpr int kMaxDecimals = 3;
    int decimals() const;
    // 10^decimals(): the stored value of 1.
    qint64 decimalScale() const;
    // Sets Pref_Decimals and rescales the six ranges so they keep their values (more places
    // append zeros, saturating; fewer cut digits off toward zero).
    void changeDecimals(qint64 places);
    // A value in units of 10^-fromPlaces in units of 10^-toPlaces.
    static qint64 rescaled(qint64 value, int fromPlaces, int toPlaces);

    // The stored fields at their defaults (what a first start reads). The glyph tables stay
    // empty: start-up fills them after the preferences, tests call fillGlyphTables().
    static Settings Defaults();

    // Appends the glyphs in table order (start-up does this once, after reading preferences).
    void fillGlyphTables();

    // The current glyphs. An index outside its table (only an edited file can hold one) reads
    // as index 0; an empty table gives the operator's plain default.
    QString multiplyGlyph() const;
    QString divideGlyph() const;
};

namespace Glyphs {
inline const QStringList& multiply() {
    static const QStringList g{QStringLiteral("\u00D7"), QStringLiteral("\u2219"),
                               QStringLiteral("*"), QStringLiteral("x")};
    return g;
}
inline const QStringList& divide() {
    static const QStringList g{QStringLiteral("\u00F7"), QStringLiteral(":"), QStringLiteral("/")};
    return g;
}
}  // namespace Glyphs

// Operator codes of a problem.
enum OperatorCode : qint64 { OpAdd = 0, OpSubtract = 1, OpMultiply = 2, OpDivide = 3 };

// Values of Pref_Form; any other reads as FormColumn.
enum FormCode : qint64 { FormColumn = 0, FormRow = 1 };
// Values of Pref_Unknown: which number of a problem is left blank; any other reads as
// UnknownResult. Mixed picks one of the three for each problem.
enum UnknownCode : qint64 {
    UnknownResult = 0,
    UnknownTop = 1,
    UnknownBottom = 2,
    UnknownMixed = 3
};

// The operator choice table: pop-up index → operator codes. Any other index gives addition.
QList<qint64> OperatorsForChoice(qint64 choice);
