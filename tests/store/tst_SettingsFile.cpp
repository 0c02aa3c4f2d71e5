/*
 * Checks how SettingsFile turns a Settings record into "key=value" lines and back, and how it
 * saves and loads those lines as files. Each test starts from Settings::Defaults(), writes or
 * reads a file in a TempPrefsFolder, and compares the record through fields(). Because of that, a
 * load that touches any field it should not also fails. The data methods fill QtTest columns, and
 * the slot of the same name fetches them once per row. Results come back as a StoreOutcome: ok, a
 * reason when a file is refused, and the user messages that the application would show.
 */
#include "EveryRowChanged.h"
#include "FileSizeLimit.h"
#include "MutatedInput.h"
#include "store/FileReplace.h"
#include "store/SettingsFile.h"
#include "support/TempFolder.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImage>
#include <QStringEncoder>

#include <QRandomGenerator>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// The eighteen worksheet fields by their key names.
QVariantMap fields(const Settings& s) {
    // The keys match the file's keys. Numbers are stored as qint64, so expected maps must write
    // qint64(...) or QCOMPARE sees a different QVariant type. Pref_ProxyIP, Pref_Decimals and
    // Pref_AnswersTitle are not in this map; the tests check them on their own.
    return {{QStringLiteral("Font"), s.Pref_Font},
            {QStringLiteral("Bold"), s.Pref_Bold},
            {QStringLiteral("Italic"), s.Pref_Italic},
            {QStringLiteral("MultiplySymbol"), s.Pref_MultiplySymbol},
            {QStringLiteral("DivideSymbol"), s.Pref_DivideSymbol},
            {QStringLiteral("Operand1_Min"), s.Pref_Operand1_Min},
            {QStringLiteral("Operand1_Max"), s.Pref_Operand1_Max},
            {QStringLiteral("Operand2_Min"), s.Pref_Operand2_Min},
            {QStringLiteral("Operand2_Max"), s.Pref_Operand2_Max},
            {QStringLiteral("Result_Min"), s.Pref_Result_Min},
            {QStringLiteral("Result_Max"), s.Pref_Result_Max},
            {QStringLiteral("Operator"), s.Pref_Operator},
            {QStringLiteral("AutoResult"), s.Pref_AutoResult},
            {QStringLiteral("NameField"), s.Pref_NameField},
            {QStringLiteral("PageNumbers"), s.Pref_PageNumbers},
            {QStringLiteral("Solutions"), s.Pref_Solutions},
            {QStringLiteral("Columns"), s.Pref_Columns},
            {QStringLiteral("Sheets"), s.Pref_Sheets}};
}

// Returns an empty string when no font is installed. Rows and tests that need a real family are
// skipped then, because an unknown name always loads as "System" with a warning.
QString installedFamily() {
    const QStringList families = QFontDatabase::families();
    return families.isEmpty() ? QString() : families.first();
}

// The tail of each "Missing Font" text; the tests put "The font \"<name>\"" in front of it.
const QString kMissing =
    QStringLiteral(" is not installed on this system.\n\nThe default font will be used instead");

}  // namespace

// QtTest runs each private slot as one test, in the order they are declared; a slot named X_data
// supplies the rows for slot X.
class tst_SettingsFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void defaultsAreWrittenAsEighteenLines();
    void loading_data();
    void loading();
    void saveAndLoadRoundTrip();
    void everyRowRoundTrips();
    void rowsWrittenOnlyWhenChanged();
    void tableKeysAreUnique();
    void filesFromElsewhere_data();
    void filesFromElsewhere();
    void millionCharacterFontName();
    void decimalRanges_data();
    void decimalRanges();
    void oversizedFile_data();
    void oversizedFile();
    void saveIntoMissingFolderFails();
    void failedSaveKeepsOldFile();
    void saveRemovesStaleTemporaries();
    void arbitraryTextNeverFaults();
};

// The expected bytes are eighteen lines joined by CR LF with no CR LF after the last one. Booleans
// are written as True/False and every number as a plain integer.
void tst_SettingsFile::defaultsAreWrittenAsEighteenLines() {
    TempPrefsFolder dir;
    const QByteArray expected =
        "Font=System\r\nBold=False\r\nItalic=False\r\nMultiplySymbol=0\r\nDivideSymbol=0\r\n"
        "Operand1_Min=0\r\nOperand1_Max=999\r\nOperand2_Min=0\r\nOperand2_Max=999\r\n"
        "Result_Min=0\r\nResult_Max=999\r\nOperator=0\r\nAutoResult=False\r\nNameField=True\r\n"
        "PageNumbers=True\r\nSolutions=True\r\nColumns=4\r\nSheets=1";
    const Settings s = Settings::Defaults();
    // The text alone and the saved file must match byte for byte, so SaveSettings writes exactly
    // SettingsText as UTF-8 and adds no marker or final newline.
    QCOMPARE(SettingsFile::SettingsText(s).toUtf8(), expected);
    const QString path = dir.file(QStringLiteral("Quillmere Settings.qwk"));
    const StoreOutcome saved = SettingsFile::SaveSettings(s, path);
    QVERIFY(saved.ok);
    // A save that succeeds returns no messages at all.
    QVERIFY(saved.messages.isEmpty());
    QCOMPARE(readAll(path), expected);
}

void tst_SettingsFile::loading_data() {
    QTest::addColumn<QByteArray>("file");
    // loading() applies only the Bold and Font keys from this column; any other key here would be
    // ignored.
    QTest::addColumn<QVariantMap>("before");    // fields set before loading
    QTest::addColumn<QVariantMap>("expected");  // fields changed by loading; the rest stay
    QTest::addColumn<QStringList>("warnings");  // texts of the "Missing Font" warnings returned

    // The same three fields must come out of CR LF, LF and bare-CR files, including a trailing
    // line ending.
    const QVariantMap three{{QStringLiteral("Bold"), true},
                            {QStringLiteral("Sheets"), qint64(3)},
                            {QStringLiteral("Operator"), qint64(5)}};
    QTest::newRow("CR LF") << QByteArray("Bold=True\r\nSheets=3\r\nOperator=5") << QVariantMap()
                           << three << QStringList();
    QTest::newRow("LF only") << QByteArray("Bold=True\nSheets=3\nOperator=5\n") << QVariantMap()
                             << three << QStringList();
    QTest::newRow("CR only") << QByteArray("Bold=True\rSheets=3\rOperator=5\r") << QVariantMap()
                             << three << QStringList();
    // Both the key and the word "true" are matched without regard to case.
    QTest::newRow("bold=TRUE") << QByteArray("bold=TRUE") << QVariantMap()
                               << QVariantMap{{QStringLiteral("Bold"), true}} << QStringList();
    const QVariantMap boldOn{{QStringLiteral("Bold"), true}};
    const QVariantMap boldOff{{QStringLiteral("Bold"), false}};
    // Bold is already on in these rows, yet it loads as false. Anything other than "true" in some
    // case turns a boolean off; it does not leave the old value.
    QTest::newRow("Bold=yes") << QByteArray("Bold=yes") << boldOn << boldOff << QStringList();
    QTest::newRow("Bold=1") << QByteArray("Bold=1") << boldOn << boldOff << QStringList();
    QTest::newRow("Boolean keys in any case")
        << QByteArray(
               "ITALIC=true\nautoresult=True\nNAMEFIELD=false\npagenumbers=x\nSOLUTIONS=FALSE")
        << QVariantMap()
        << QVariantMap{{QStringLiteral("Italic"), true},
                       {QStringLiteral("AutoResult"), true},
                       {QStringLiteral("NameField"), false},
                       {QStringLiteral("PageNumbers"), false},
                       {QStringLiteral("Solutions"), false}}
        << QStringList();
    QTest::newRow("Sheets=3 alone")
        << QByteArray("Sheets=3") << QVariantMap()
        << QVariantMap{{QStringLiteral("Sheets"), qint64(3)}} << QStringList();
    // The fraction is cut off: 2.9 becomes 2.
    QTest::newRow("Columns=2.9") << QByteArray("Columns=2.9") << QVariantMap()
                                 << QVariantMap{{QStringLiteral("Columns"), qint64(2)}}
                                 << QStringList();
    // Counts are clamped to what the window allows, choices outside their pop-up read as the
    // default.
    const auto one = [](const char* key, qint64 v) { return QVariantMap{{QLatin1String(key), v}}; };
    // Column counts are clamped to at least 1. Here -2.9, 1e-400 (too small to be anything but
    // zero) and "abc" all read as 1, not as the default 4.
    QTest::newRow("Columns=-2.9") << QByteArray("Columns=-2.9") << QVariantMap()
                                  << one("Columns", 1) << QStringList();
    QTest::newRow("Columns=1e-400")
        << QByteArray("Columns=1e-400") << QVariantMap() << one("Columns", 1) << QStringList();
    QTest::newRow("Columns=abc") << QByteArray("Columns=abc") << QVariantMap() << one("Columns", 1)
                                 << QStringList();
    // At the top, Columns clamps to 9 and Sheets to 99, even from the largest 64-bit value.
    QTest::newRow("Columns beyond 64 bits") << QByteArray("Columns=9223372036854775807")
                                            << QVariantMap() << one("Columns", 9) << QStringList();
    QTest::newRow("Sheets beyond 64 bits") << QByteArray("Sheets=9223372036854775807")
                                           << QVariantMap() << one("Sheets", 99) << QStringList();
    // 2147483648 is one past the 32-bit maximum. It must still clamp to 99, so the value is never
    // cut to 32 bits and wrapped to a negative number.
    QTest::newRow("Sheets=2147483648")
        << QByteArray("Sheets=2147483648") << QVariantMap() << one("Sheets", 99) << QStringList();
    QTest::newRow("Sheets=99") << QByteArray("Sheets=99") << QVariantMap() << one("Sheets", 99)
                               << QStringList();
    // Operator accepts 0 through 6. A value of 7 falls back to 0 instead of clamping to 6.
    QTest::newRow("Operator=7") << QByteArray("Operator=7") << QVariantMap() << one("Operator", 0)
                                << QStringList();
    QTest::newRow("Operator=6") << QByteArray("Operator=6") << QVariantMap() << one("Operator", 6)
                                << QStringList();
    // Glyph indexes outside their tables fall back to 0. saveAndLoadRoundTrip uses 3 and 2 as the
    // last valid indexes.
    QTest::newRow("glyphs outside their tables")
        << QByteArray("MultiplySymbol=4\nDivideSymbol=-1") << QVariantMap()
        << QVariantMap{{QStringLiteral("MultiplySymbol"), qint64(0)},
                       {QStringLiteral("DivideSymbol"), qint64(0)}}
        << QStringList();
    // Operand bounds are not clamped, so negative values are kept.
    QTest::newRow("Operand1_Min=-5")
        << QByteArray("Operand1_Min=-5") << QVariantMap()
        << QVariantMap{{QStringLiteral("Operand1_Min"), qint64(-5)}} << QStringList();
    // The parser allows an exponent, spaces around the key and the "=", a tab before the number,
    // and text after it: "1e3" gives 1000 and " 12 apples" gives 12.
    QTest::newRow("exponent and spaces")
        << QByteArray("Result_Max=1e3\nOperand2_Max = 12 apples\nDivideSymbol=\t2") << QVariantMap()
        << QVariantMap{{QStringLiteral("Result_Max"), qint64(1000)},
                       {QStringLiteral("Operand2_Max"), qint64(12)},
                       {QStringLiteral("DivideSymbol"), qint64(2)}}
        << QStringList();
    // Numbers beyond 64 bits saturate at the qint64 limits instead of wrapping.
    QTest::newRow("beyond 64 bits")
        << QByteArray("Operand1_Max=99999999999999999999\nOperand1_Min=-99999999999999999999")
        << QVariantMap()
        << QVariantMap{{QStringLiteral("Operand1_Max"), std::numeric_limits<qint64>::max()},
                       {QStringLiteral("Operand1_Min"), std::numeric_limits<qint64>::min()}}
        << QStringList();
    // Only the text up to a second "=" is read, so "8=9" gives 8.
    QTest::newRow("value ends at the second =")
        << QByteArray("Sheets=8=9") << QVariantMap()
        << QVariantMap{{QStringLiteral("Sheets"), qint64(8)}} << QStringList();
    // A known key with no "=" changes nothing: Sheets stays at its default of 1.
    QTest::newRow("known key without =")
        << QByteArray("Sheets") << QVariantMap()
        << QVariantMap{{QStringLiteral("Sheets"), qint64(1)}} << QStringList();
    // Blank lines, unknown keys and a line with an empty key are skipped. " sheets = 7 " still
    // matches after trimming and ignoring case.
    QTest::newRow("unknown keys and empty lines")
        << QByteArray("\n\nFoo=1\n   \nPref_UseProxy=True\n=5\n sheets = 7 \n\n") << QVariantMap()
        << QVariantMap{{QStringLiteral("Sheets"), qint64(7)}} << QStringList();
    QTest::newRow("later line wins")
        << QByteArray("Sheets=2\r\nSheets=5") << QVariantMap()
        << QVariantMap{{QStringLiteral("Sheets"), qint64(5)}} << QStringList();
    // A leading byte-order mark must not become part of the first key.
    QTest::newRow("byte-order mark")
        << QByteArray("\xEF\xBB\xBFSheets=4") << QVariantMap()
        << QVariantMap{{QStringLiteral("Sheets"), qint64(4)}} << QStringList();
    // A missing font replaces the previous "Serif" with "System", not with the old value, and adds
    // one warning that quotes the name as read.
    QTest::newRow("font not installed")
        << QByteArray("Font=No Such Typeface 4711")
        << QVariantMap{{QStringLiteral("Font"), QStringLiteral("Serif")}}
        << QVariantMap{{QStringLiteral("Font"), QStringLiteral("System")}}
        << QStringList{QStringLiteral("The font \"No Such Typeface 4711\"") + kMissing};
    QTest::newRow("font name ends at the second =")
        << QByteArray("Font=Times=Roman") << QVariantMap()
        << QVariantMap{{QStringLiteral("Font"), QStringLiteral("System")}}
        << QStringList{QStringLiteral("The font \"Times\"") + kMissing};
    // Each Font line is looked up on its own: two unknown names give two warnings in file order.
    // The Sheets line between them still applies.
    QTest::newRow("one warning per font line")
        << QByteArray("Font=Nope1\r\nSheets=2\r\nFont=Nope2") << QVariantMap()
        << QVariantMap{{QStringLiteral("Font"), QStringLiteral("System")},
                       {QStringLiteral("Sheets"), qint64(2)}}
        << QStringList{QStringLiteral("The font \"Nope1\"") + kMissing,
                       QStringLiteral("The font \"Nope2\"") + kMissing};
    const QString family = installedFamily();
    if (!family.isEmpty()) {
        // The name is trimmed and cut at the second "=", so "Font= <family> =Roman" loads exactly
        // <family>.
        QTest::newRow("installed font")
            << (QStringLiteral("Font= ") + family + QStringLiteral(" =Roman")).toUtf8()
            << QVariantMap() << QVariantMap{{QStringLiteral("Font"), family}} << QStringList();
        // A name that differs only in case is accepted and stored as written, in lower case, not
        // in the installed spelling.
        QTest::newRow("installed font, other case")
            << (QStringLiteral("font=") + family.toLower()).toUtf8() << QVariantMap()
            << QVariantMap{{QStringLiteral("Font"), family.toLower()}} << QStringList();
    }
}

void tst_SettingsFile::loading() {
    QFETCH(QByteArray, file);
    QFETCH(QVariantMap, before);
    QFETCH(QVariantMap, expected);
    QFETCH(QStringList, warnings);
    TempPrefsFolder dir;
    const QString path = dir.file(QStringLiteral("in.qwk"));
    QVERIFY(writeAll(path, file));

    Settings s = Settings::Defaults();
    // This field is not read from settings files; it must survive the load unchanged.
    s.Pref_ProxyIP = QStringLiteral("untouched");
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (it.key() == QStringLiteral("Bold")) s.Pref_Bold = it.value().toBool();
        if (it.key() == QStringLiteral("Font")) s.Pref_Font = it.value().toString();
    }
    // want is the whole record with only the expected keys replaced, so any field the load changes
    // by mistake shows up as a mismatch.
    QVariantMap want = fields(s);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        want.insert(it.key(), it.value());

    const StoreOutcome loaded = SettingsFile::LoadSettings(s, path);
    QVERIFY(loaded.ok);
    QCOMPARE(fields(s), want);
    QCOMPARE(s.Pref_ProxyIP, QStringLiteral("untouched"));
    // The message count must equal the warnings column, and every message must be a warning titled
    // "Missing Font" with a single OK button.
    QCOMPARE(loaded.messages.size(), warnings.size());
    for (int i = 0; i < warnings.size(); ++i) {
        QCOMPARE(loaded.messages[i].icon, UserMessage::Icon::Warning);
        QCOMPARE(loaded.messages[i].title, QStringLiteral("Missing Font"));
        QCOMPARE(loaded.messages[i].text, warnings[i]);
        QCOMPARE(loaded.messages[i].buttons, QStringList{QStringLiteral("OK")});
    }
}

void tst_SettingsFile::saveAndLoadRoundTrip() {
    TempPrefsFolder dir;
    Settings s = Settings::Defaults();
    const QString family = installedFamily();
    if (!family.isEmpty()) s.Pref_Font = family;
    s.Pref_Bold = true;
    s.Pref_Italic = true;
    s.Pref_MultiplySymbol = 3;  // the last glyphs of their tables
    s.Pref_DivideSymbol = 2;
    // The extreme qint64 values must survive the decimal text and come back unchanged.
    s.Pref_Operand1_Min = std::numeric_limits<qint64>::min();
    s.Pref_Operand1_Max = std::numeric_limits<qint64>::max();
    s.Pref_Operand2_Min = -12;
    s.Pref_Operand2_Max = 12;
    s.Pref_Result_Min = 50;
    // A minimum above its maximum is saved and loaded as it is; neither step swaps or repairs it.
    s.Pref_Result_Max = 5;
    s.Pref_Operator = 6;
    s.Pref_AutoResult = true;
    s.Pref_NameField = false;
    s.Pref_PageNumbers = false;
    s.Pref_Solutions = false;
    s.Pref_Columns = 9;
    s.Pref_Sheets = 99;
    const QString path = dir.file(QStringLiteral("set.qwk"));
    // An earlier file exists at the path, so the save has to replace it.
    QVERIFY(writeAll(path, "an older file that is replaced"));
    QVERIFY(SettingsFile::SaveSettings(s, path));
    // Seventeen CR LF separators mean exactly eighteen lines. Keys that hold their default, such
    // as Decimals, add none.
    QCOMPARE(readAll(path).count("\r\n"), 17);

    Settings back = Settings::Defaults();
    const StoreOutcome loaded = SettingsFile::LoadSettings(back, path);
    QVERIFY(loaded.ok);
    QCOMPARE(fields(back), fields(s));
    QVERIFY(loaded.messages.isEmpty());
}

// Every settings-file row of the table, set away from its default, survives a save and a load;
// the rows of the preferences file alone are neither written nor read.
void tst_SettingsFile::everyRowRoundTrips() {
    const QString family = installedFamily();
    if (family.isEmpty()) QSKIP("needs an installed font");
    TempPrefsFolder dir;
    const Settings s = EveryRowChanged(SettingsTable::rows(), family);
    const QString path = dir.file(QStringLiteral("every.qwk"));
    QVERIFY(SettingsFile::SaveSettings(s, path));

    const Settings d = Settings::Defaults();
    Settings back = d;
    const StoreOutcome loaded = SettingsFile::LoadSettings(back, path);
    QVERIFY(loaded.ok);
    QVERIFY(loaded.messages.isEmpty());
    for (const SettingRow& row : SettingsTable::rows()) {
        QVERIFY2(!row.isDefault(s), qPrintable(row.key));
        // Rows outside settings files must load as their defaults from d; all other rows must load
        // as the values saved from s.
        QVERIFY2(row.sameValue(back, row.inSettingsFiles() ? s : d), qPrintable(row.key));
    }
}

// A row marked to be written only when changed leaves no line at its default, and a file
// without its line loads the default.
void tst_SettingsFile::rowsWrittenOnlyWhenChanged() {
    // The last argument true on the Sheets row marks it as written only when changed; the Bold row
    // has no such mark.
    const SettingRow table[] = {
        SettingsTable::integer(QStringLiteral("Sheets"), &Settings::Pref_Sheets, 1,
                               SettingFiles::Both, true),
        SettingsTable::boolean(QStringLiteral("Bold"), &Settings::Pref_Bold, false,
                               SettingFiles::Both),
    };
    Settings s = Settings::Defaults();
    // At its default, Sheets leaves no line, while Bold is written even at its default.
    QCOMPARE(SettingsFile::SettingsText(s, table), QStringLiteral("Bold=False"));
    s.Pref_Sheets = 5;
    QCOMPARE(SettingsFile::SettingsText(s, table), QStringLiteral("Sheets=5\r\nBold=False"));

    // Sheets was 5, and text without a Sheets line sets it back to the default 1. For such a row,
    // "no line" means "default", not "keep".
    QVERIFY(SettingsFile::ApplySettingsText(s, QStringLiteral("Bold=True"), table).ok);
    QCOMPARE(s.Pref_Sheets, qint64(1));
    QVERIFY(s.Pref_Bold);
    // The key still matches in lower case.
    QVERIFY(SettingsFile::ApplySettingsText(s, QStringLiteral("sheets=8"), table).ok);
    QCOMPARE(s.Pref_Sheets, qint64(8));
}

// Range values with decimal places: written as plain decimals, read after the places wherever
// the Decimals line stands, and without a Decimals line read exactly as before.
void tst_SettingsFile::decimalRanges_data() {
    QTest::addColumn<QString>("file");
    // The values are held as integers scaled by 10^places. For example, -5 at 2 places is held as
    // -500.
    QTest::addColumn<qint64>("places");
    QTest::addColumn<qint64>("max1");  // Operand1_Max as held
    // decimalRanges sets this to -5 before applying the text. No row's file names it, yet it is
    // rescaled by the places that the file sets.
    QTest::addColumn<qint64>("min2");  // Operand2_Min, absent from every file: kept
    // Without a Decimals line, 9.99 is truncated to 9, the same as integer parsing.
    QTest::newRow("no places: truncated as before") << "Operand1_Max=9.99" << 0LL << 9LL << -5LL;
    // The Decimals line comes after the range, yet 9.99 is still held as 999. Ranges are read with
    // the places from anywhere in the file.
    QTest::newRow("places after the range")
        << "Operand1_Max=9.99\nDecimals=2" << 2LL << 999LL << -500LL;
    QTest::newRow("places first, whole value")
        << "Decimals=1\nOperand1_Max=12" << 1LL << 120LL << -50LL;
    // At 1 place, -0.99 keeps one digit and cuts toward zero: -9.
    QTest::newRow("more digits than places cut off")
        << "Decimals=1\nOperand1_Max=-0.99" << 1LL << -9LL << -50LL;
    // Seven places clamp to 3. Then 1.23456 gives 1234 and -5 gives -5000.
    QTest::newRow("places out of range clamp")
        << "Decimals=7\nOperand1_Max=1.23456" << 3LL << 1234LL << -5000LL;
}

void tst_SettingsFile::decimalRanges() {
    QFETCH(QString, file);
    QFETCH(qint64, places);
    QFETCH(qint64, max1);
    QFETCH(qint64, min2);
    Settings s = Settings::Defaults();
    s.Pref_Operand2_Min = -5;
    QVERIFY(SettingsFile::ApplySettingsText(s, file).ok);
    QCOMPARE(s.Pref_Decimals, places);
    QCOMPARE(s.Pref_Operand1_Max, max1);
    QCOMPARE(s.Pref_Operand2_Min, min2);
    // Written back: "." as separator, whole values as integers, read back the same.
    const QString text = SettingsFile::SettingsText(s);
    Settings back = Settings::Defaults();
    QVERIFY(SettingsFile::ApplySettingsText(back, text).ok);
    QCOMPARE(back.Pref_Operand1_Max, s.Pref_Operand1_Max);
    QCOMPARE(back.Pref_Operand2_Min, s.Pref_Operand2_Min);
    // At 2 places, 999 is written as "9.99" and -500 as the whole "-5". Decimals is the last line.
    if (places == 2) {
        QVERIFY(text.contains(QStringLiteral("\r\nOperand1_Max=9.99\r\n")));
        QVERIFY(text.contains(QStringLiteral("\r\nOperand2_Min=-5\r\n")));
        QVERIFY(text.endsWith(QStringLiteral("\r\nDecimals=2")));
    }
    // The default record, problem kinds untouched, writes none of their keys.
    for (const char* key : {"Form=", "Unknown=", "Factors=", "Decimals="})
        QVERIFY(!SettingsFile::SettingsText(Settings::Defaults()).contains(QLatin1String(key)));
}

// Keys are compared without regard to case when read, so two rows must differ beyond case.
void tst_SettingsFile::tableKeysAreUnique() {
    // Lower-cased keys catch pairs like "Bold" and "bold" that reading could not tell apart.
    QSet<QString> keys;
    for (const SettingRow& row : SettingsTable::rows()) {
        QVERIFY2(!keys.contains(row.key.toLower()), qPrintable(row.key));
        keys.insert(row.key.toLower());
    }
}

void tst_SettingsFile::filesFromElsewhere_data() {
    // The kinds are "file" (the bytes are written), "missing" (nothing is made), "folder", "fifo"
    // (Unix only) and "sparse".
    QTest::addColumn<QString>("kind");  // how the file is made: see the test
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");        // empty: the file loads
    QTest::addColumn<QVariantMap>("expected");  // fields after a load that succeeds

    // The text is encoded with a byte-order mark in the chosen byte order. Both orders must load
    // to the same fields as the plain text.
    const auto utf16 = [](const char* text, QSysInfo::Endian order) {
        QStringEncoder encoder(
            order == QSysInfo::LittleEndian ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE,
            QStringEncoder::Flag::WriteBom);
        return QByteArray(encoder.encode(QString::fromLatin1(text)));
    };
    // As Notepad saves a multiplication set of 0 to 9.
    const char* times = "Operand1_Max=9\r\nOperand2_Max=9\r\nResult_Max=81\r\nOperator=3";
    const QVariantMap timesFields{{QStringLiteral("Operand1_Max"), qint64(9)},
                                  {QStringLiteral("Operand2_Max"), qint64(9)},
                                  {QStringLiteral("Result_Max"), qint64(81)},
                                  {QStringLiteral("Operator"), qint64(3)}};
    QTest::newRow("UTF-16 LE with BOM")
        << "file" << utf16(times, QSysInfo::LittleEndian) << QString() << timesFields;
    QTest::newRow("UTF-16 BE with BOM")
        << "file" << utf16(times, QSysInfo::BigEndian) << QString() << timesFields;

    // A small PNG is made in memory, so the row needs no file on disk.
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.save(&buffer, "PNG");
    }
    QByteArray binary(4096, '\0');
    // The fixed seed makes the random bytes the same on every run.
    QRandomGenerator rng(4711);
    for (char& c : binary) c = char(rng.bounded(256));
    // An empty file, a picture, random bytes and text with only unknown keys are all refused for
    // the same reason, because none of them has a known setting.
    const QString noSettings = QStringLiteral("No line is a known setting");
    QTest::newRow("a PNG picture") << "file" << png << noSettings << QVariantMap();
    QTest::newRow("random bytes") << "file" << binary << noSettings << QVariantMap();
    QTest::newRow("empty") << "file" << QByteArray() << noSettings << QVariantMap();
    QTest::newRow("only unknown keys")
        << "file" << QByteArray("Colour=blue\r\nSize=4") << noSettings << QVariantMap();

    QTest::newRow("missing") << "missing" << QByteArray()
                             << QStringLiteral("No such file or directory") << QVariantMap();
    QTest::newRow("a folder") << "folder" << QByteArray() << QStringLiteral("Is a directory")
                              << QVariantMap();
#ifdef Q_OS_UNIX
    QTest::newRow("a pipe") << "fifo" << QByteArray() << QStringLiteral("Not a regular file")
                            << QVariantMap();
#endif
    // A 2 GB sparse file uses almost no disk, but its size alone must cause it to be refused.
    QTest::newRow("2 GB, sparse") << "sparse" << QByteArray() << QStringLiteral("File too large")
                                  << QVariantMap();

    // Long texts keep a sensible length; the rest is dropped.
    QTest::newRow("1 MB title") << "file"
                                << QByteArray("Sheets=2\nAnswersTitle=") + QByteArray(1000000, 'T')
                                << QString()
                                << QVariantMap{{QStringLiteral("Sheets"), qint64(2)},
                                               {QStringLiteral("AnswersTitle"),
                                                QString(200, QLatin1Char('T'))}};
}

// Files a colleague mails or a program leaves: each is read or refused at once, with the reason
// and the file's name, and a refused one changes nothing.
void tst_SettingsFile::filesFromElsewhere() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QFETCH(QVariantMap, expected);
    TempPrefsFolder dir;
    const QString path = dir.file(QStringLiteral("x.qwk"));
    if (kind == QLatin1String("file")) QVERIFY(writeAll(path, bytes));
    if (kind == QLatin1String("folder")) QVERIFY(QDir().mkdir(path));
#ifdef Q_OS_UNIX
    if (kind == QLatin1String("fifo"))
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
    if (kind == QLatin1String("sparse")) {
        QFile f(path);
        // qint64(2) << 30 is 2147483648 bytes. resize extends the file without writing data.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(qint64(2) << 30));
    }

    Settings s = Settings::Defaults();
    // A value the files do not hold, taken as a snapshot to prove that a refused load leaves the
    // record untouched.
    s.Pref_Sheets = 42;
    const QString before = SettingsFile::SettingsText(s);
    const StoreOutcome loaded = SettingsFile::LoadSettings(s, path);
    if (!reason.isEmpty()) {
        QVERIFY(!loaded.ok);
        QCOMPARE(loaded.reason, reason);
        QCOMPARE(SettingsFile::SettingsText(s), before);
        QCOMPARE(loaded.messages.size(), 1);
        QCOMPARE(loaded.messages[0].text, QStringLiteral("Error reading settings"));
        // The informative text names the file by its name alone, "x.qwk", followed by the reason;
        // the title stays empty.
        QCOMPARE(loaded.messages[0].informativeText, QStringLiteral("\"x.qwk\": ") + reason);
        QCOMPARE(loaded.messages[0].title, QString());
        return;
    }
    QVERIFY(loaded.ok);
    QVERIFY(loaded.messages.isEmpty());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        // AnswersTitle is not in fields(), so it is compared directly.
        if (it.key() == QLatin1String("AnswersTitle"))
            QCOMPARE(s.Pref_AnswersTitle, it.value().toString());
        else
            QCOMPARE(fields(s).value(it.key()), it.value());
    }
}

// A font name of a million characters is cut before it is looked up or shown.
void tst_SettingsFile::millionCharacterFontName() {
    TempPrefsFolder dir;
    const QString path = dir.file(QStringLiteral("font.qwk"));
    QVERIFY(writeAll(path, QByteArray("Font=") + QByteArray(1000000, 'F') + "\r\nSheets=3"));
    Settings s = Settings::Defaults();
    const StoreOutcome loaded = SettingsFile::LoadSettings(s, path);
    QVERIFY(loaded.ok);
    // The name is cut to 256 characters before the lookup. The warning quotes the cut name, and
    // the Sheets line after it still applies.
    QCOMPARE(s.Pref_Font, QStringLiteral("System"));
    QCOMPARE(s.Pref_Sheets, qint64(3));
    QCOMPARE(loaded.messages.size(), 1);
    QCOMPARE(loaded.messages[0].text, QStringLiteral("The font \"") +
                                          QString(256, QLatin1Char('F')) + QLatin1Char('"') +
                                          kMissing);
}

void tst_SettingsFile::oversizedFile_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("read");
    // The limit is inclusive: a file of exactly kMaxReadBytes is read, and one byte more is
    // refused.
    QTest::newRow("at the limit") << StoreFiles::kMaxReadBytes << true;
    QTest::newRow("one byte over") << StoreFiles::kMaxReadBytes + 1 << false;
    QTest::newRow("far over") << 64 * StoreFiles::kMaxReadBytes << false;
}

// Short lines that would each be applied: a file over the limit is refused like an unreadable
// one and changes nothing.
void tst_SettingsFile::oversizedFile() {
    QFETCH(qint64, size);
    QFETCH(bool, read);
    TempPrefsFolder dir;
    const QString path = dir.file(QStringLiteral("huge.qwk"));
    // The file is filled with "Sheets=5" lines and then padded with spaces to the exact size. For
    // example, size 25 gives two lines (20 bytes) and 5 spaces.
    QByteArray bytes = QByteArray("Sheets=5\r\n").repeated(size / 10);
    bytes += QByteArray(size - bytes.size(), ' ');
    QVERIFY(writeAll(path, bytes));
    QCOMPARE(QFileInfo(path).size(), size);

    Settings s = Settings::Defaults();
    s.Pref_Sheets = 42;
    const StoreOutcome loaded = SettingsFile::LoadSettings(s, path);
    QCOMPARE(loaded.ok, read);
    // A read file ends with 5 from its lines; a refused file leaves the 42 set before the load.
    QCOMPARE(s.Pref_Sheets, read ? qint64(5) : qint64(42));
    if (!read) {
        QCOMPARE(loaded.messages.size(), 1);
        QCOMPARE(loaded.messages[0].text, QStringLiteral("Error reading settings"));
    }
}

void tst_SettingsFile::saveIntoMissingFolderFails() {
    TempPrefsFolder dir;
    // "plain" is an ordinary file, so "plain/set.qwk" cannot be created.
    QVERIFY(writeAll(dir.file(QStringLiteral("plain")), "x"));
    const StoreOutcome saved =
        SettingsFile::SaveSettings(Settings::Defaults(), dir.file(QStringLiteral("plain/set.qwk")));
    QVERIFY(!saved.ok);
    QCOMPARE(saved.messages.size(), 1);
    QCOMPARE(saved.messages[0].text, QStringLiteral("Error writing settings file"));
    QCOMPARE(saved.messages[0].title, QString());
}

void tst_SettingsFile::failedSaveKeepsOldFile() {
#ifndef Q_OS_UNIX
    QSKIP("needs a file-size limit");
#else
    TempPrefsFolder dir;
    const QString path = dir.file(QStringLiteral("set.qwk"));
    const QByteArray old = "Sheets=7";
    QVERIFY(writeAll(path, old));
    StoreOutcome saved;
    {
        // The limit is in force only inside this block. The defaults text is far longer than 32
        // bytes, so the write cannot complete.
        FileSizeLimit limit(32);
        QVERIFY(limit.active());
        saved = SettingsFile::SaveSettings(Settings::Defaults(), path);
    }
    QVERIFY(!saved.ok);
    QCOMPARE(readAll(path), old);
    // With hidden files listed, only set.qwk remains. The old contents stay in it and no partial
    // temporary is left.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("set.qwk")});
    QCOMPARE(saved.messages.size(), 1);
    QCOMPARE(saved.messages[0].text, QStringLiteral("Error writing settings file"));
#endif
}

// A write killed before its rename leaves ".<name>.quillmere-XXXXXX.tmp" behind; the next save
// of that file removes it, and nothing else: files of the user's whose names merely look like a
// temporary stay.
void tst_SettingsFile::saveRemovesStaleTemporaries() {
    TempPrefsFolder dir;
    // Writes and flushes first, then moves the modification time back by ageSeconds. Writing after
    // setting the time would reset it.
    const auto plant = [&](const QString& name, qint64 ageSeconds) {
        const QString path = dir.file(name);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.write("partial") == 7 && f.flush());  // before the time, which a flush would move
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                              QFileDevice::FileModificationTime));
    };
    // One hour old; only temporaries that old count as stale.
    const qint64 old = 3600;
    // This is the only entry that the save must remove: it is stale, it has the six-character
    // suffix and .tmp, and it belongs to set.qwk.
    plant(QStringLiteral(".set.qwk.quillmere-AbC123.tmp"), old);  // ours, stale
    plant(QStringLiteral(".set.qwk.quillmere-GhIjKl.tmp"), 0);    // ours, maybe still written
    plant(QStringLiteral(".set.qwk.quillmere-AbCdE.tmp"), old);   // not our form
    plant(QStringLiteral(".set.qwk.quillmere-AbCdEf.bak"), old);
    plant(QStringLiteral(".other.qwk.quillmere-AbCdEf.tmp"), old);  // another file's
    plant(QStringLiteral("set.qwk.AbCdEf"), old);                   // a user's
    plant(QStringLiteral("set.qwk.zzzzzz"), old);
    plant(QStringLiteral("set.qwk.bak"), old);
    // A folder and a symbolic link with the temporary pattern must both survive, and so must the
    // link's target set.qwk.bak.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral(".set.qwk.quillmere-FoLdEr.tmp")));
    QVERIFY(QFile::link(dir.file(QStringLiteral("set.qwk.bak")),
                        dir.file(QStringLiteral(".set.qwk.quillmere-LiNkEd.tmp"))));

    QVERIFY(SettingsFile::SaveSettings(Settings::Defaults(), dir.file(QStringLiteral("set.qwk"))));
    // Hidden and System are needed so the dot-names and the link are listed.
    QStringList left =
        QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    left.sort();
    QCOMPARE(left, (QStringList{QStringLiteral(".other.qwk.quillmere-AbCdEf.tmp"),
                                QStringLiteral(".set.qwk.quillmere-AbCdE.tmp"),
                                QStringLiteral(".set.qwk.quillmere-AbCdEf.bak"),
                                QStringLiteral(".set.qwk.quillmere-FoLdEr.tmp"),
                                QStringLiteral(".set.qwk.quillmere-GhIjKl.tmp"),
                                QStringLiteral(".set.qwk.quillmere-LiNkEd.tmp"),
                                QStringLiteral("set.qwk"), QStringLiteral("set.qwk.AbCdEf"),
                                QStringLiteral("set.qwk.bak"), QStringLiteral("set.qwk.zzzzzz")}));
}

void tst_SettingsFile::arbitraryTextNeverFaults() {
    // The fixed seed makes the 3000 generated inputs repeatable.
    QRandomGenerator rng(31337);
    const QByteArray valid = SettingsFile::SettingsText(Settings::Defaults()).toUtf8();
    MutatedInput input;
    input.valid = valid;
    input.fragments = {"=",
                       "\r",
                       "\n",
                       "Font=",
                       "Columns=",
                       "-",
                       ".",
                       "e9999",
                       "\xff",
                       "\xc3",
                       "99999999999999999999",
                       QByteArray("\0", 1)};
    input.maxRandomLength = 200;
    input.maxCut = 20;
    for (int i = 0; i < 3000; ++i) {
        const QByteArray bytes = input.make(rng, i);
        Settings s = Settings::Defaults();
        // fromUtf8 turns bytes that are not valid UTF-8, such as "\xff" or a lone "\xc3", into
        // replacement characters. Every input must still apply with ok.
        const StoreOutcome applied = SettingsFile::ApplySettingsText(s, QString::fromUtf8(bytes));
        QVERIFY(applied.ok);
    }
}

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(tst_SettingsFile)
#include "tst_SettingsFile.moc"
