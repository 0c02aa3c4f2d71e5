/*
 * Tests how AppPrefs reads and writes the preferences file and the page-setup file. AppPrefs's
 * calls take no folder, yet the tests find its files through dir.file(...), so each test keeps a
 * TempPrefsFolder alive while it runs. A test sets up a file with AppPrefs::WritePrefs, with
 * writePrefs or with raw bytes, then calls AppPrefs::ReadPrefs with hooks from Hooks and compares
 * every stored field through stored(). Hooks stand in for the Shift key, the reset question and
 * file-type association, and count how often each is used. Results are checked through
 * StoreOutcome's ok flag and messages, the written bytes and a golden default file among the test
 * data.
 */
#include "EveryRowChanged.h"
#include "core/AppConfig.h"
#include "store/AppPrefs.h"
#include "store/EncodingUtils.h"
#include "store/FileReplace.h"
#include "store/Preferences.h"
#include "support/TempFolder.h"
#include "core/VersionInfo.h"

#include <QFontDatabase>
#include "MutatedInput.h"

#include <QRandomGenerator>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// The executable path every Hooks reports. defaultsAfterStart and edited carry it, so only a test
// that stores another path makes the program check fail.
const QString kExe = QStringLiteral("/opt/quillmere/bin/quillmere");

// Joins a window's fields in the order Top, Left, Width, Height, so a whole window compares and
// prints as one text.
QString win(const WindowSettings& w) {
    return QStringLiteral("%1,%2,%3,%4").arg(w.Top).arg(w.Left).arg(w.Width).arg(w.Height);
}

// Every field that the preferences and page-setup files keep, as "name=value".
QStringList stored(const Settings& s) {
    // Booleans are written as "true" or "false", so a failing comparison shows the name and the
    // value together.
    const auto b = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
    const auto n = [](qint64 v) { return QString::number(v); };
    // Both sides of every comparison come through this list, so a field left out here goes
    // unchecked. The run-time fields such as Pref_NameFontSize are left out on purpose;
    // runTimeFieldsAreNotStored checks them on their own.
    return {QStringLiteral("ExecutableFile=") + s.Pref_ExecutableFile,
            QStringLiteral("Version=") + s.Pref_Version,
            QStringLiteral("WinMain=") + win(s.Pref_WinMain),
            QStringLiteral("WinHelp=") + win(s.Pref_WinHelp),
            QStringLiteral("Font=") + s.Pref_Font,
            QStringLiteral("Bold=") + b(s.Pref_Bold),
            QStringLiteral("Italic=") + b(s.Pref_Italic),
            QStringLiteral("MultiplySymbol=") + n(s.Pref_MultiplySymbol),
            QStringLiteral("DivideSymbol=") + n(s.Pref_DivideSymbol),
            QStringLiteral("Operand1_Min=") + n(s.Pref_Operand1_Min),
            QStringLiteral("Operand1_Max=") + n(s.Pref_Operand1_Max),
            QStringLiteral("Operand2_Min=") + n(s.Pref_Operand2_Min),
            QStringLiteral("Operand2_Max=") + n(s.Pref_Operand2_Max),
            QStringLiteral("Result_Min=") + n(s.Pref_Result_Min),
            QStringLiteral("Result_Max=") + n(s.Pref_Result_Max),
            QStringLiteral("Operator=") + n(s.Pref_Operator),
            QStringLiteral("AutoResult=") + b(s.Pref_AutoResult),
            QStringLiteral("NameField=") + b(s.Pref_NameField),
            QStringLiteral("PageNumbers=") + b(s.Pref_PageNumbers),
            QStringLiteral("Solutions=") + b(s.Pref_Solutions),
            QStringLiteral("Columns=") + n(s.Pref_Columns),
            QStringLiteral("Sheets=") + n(s.Pref_Sheets),
            QStringLiteral("Max_Iterations=") + n(s.Pref_Max_Iterations),
            QStringLiteral("UpdateCheck=") + b(s.Pref_UpdateCheck),
            QStringLiteral("UpdateCheckBeta=") + b(s.Pref_UpdateCheckBeta),
            QStringLiteral("UseProxy=") + b(s.Pref_UseProxy),
            QStringLiteral("ProxyIP=") + s.Pref_ProxyIP,
            QStringLiteral("ProxyPort=") + n(s.Pref_ProxyPort),
            QStringLiteral("UseProxyAuthentication=") + b(s.Pref_UseProxyAuthentication),
            QStringLiteral("ProxyUsername=") + s.Pref_ProxyUsername,
            QStringLiteral("ProxyPassword=") + s.Pref_ProxyPassword,
            QStringLiteral("PageSetup=") + s.PageSetup};
}

// What a read with no usable file is expected to give: the defaults, plus the hook's executable
// path and the current short version that the program check fills in.
Settings defaultsAfterStart() {
    Settings d = Settings::Defaults();
    d.Pref_ExecutableFile = kExe;
    d.Pref_Version = AboutModule::ShortVersionString();
    return d;
}

// Every stored field away from its default.
Settings edited() {
    // Starts from defaultsAfterStart, so path and version match the hooks and reading this back
    // neither associates the file type nor overwrites the two fields.
    Settings s = defaultsAfterStart();
    s.Pref_WinMain = {10, 20, 542, 515};
    s.Pref_WinHelp = {-5, 1200, 400, 300};
    s.Pref_Bold = true;
    s.Pref_Italic = true;
    s.Pref_MultiplySymbol = 3;
    s.Pref_DivideSymbol = 2;
    s.Pref_Operand1_Min = -40;
    // The qint64 extremes check that the conversion to text and back loses nothing at either end
    // of the range.
    s.Pref_Operand1_Max = std::numeric_limits<qint64>::max();
    s.Pref_Operand2_Min = std::numeric_limits<qint64>::min();
    s.Pref_Operand2_Max = 12;
    s.Pref_Result_Min = -7;
    s.Pref_Result_Max = 70;
    s.Pref_Operator = 6;
    s.Pref_AutoResult = true;
    s.Pref_NameField = false;
    s.Pref_PageNumbers = false;
    s.Pref_Solutions = false;
    s.Pref_Columns = 9;
    s.Pref_Sheets = 99;
    s.Pref_Max_Iterations = 5000;
    s.Pref_UpdateCheck = true;
    s.Pref_UpdateCheckBeta = true;
    s.Pref_UseProxy = true;
    // The characters "<", "&" and ">" have a special meaning inside the file's <string> elements,
    // so these texts check that they are written and read back unchanged.
    s.Pref_ProxyIP = QStringLiteral("proxy.local<&>");
    s.Pref_ProxyPort = 3128;
    s.Pref_UseProxyAuthentication = true;
    // Non-ASCII letters check that the text survives the trip through UTF-8.
    s.Pref_ProxyUsername = QStringLiteral("j\u00F6rg");
    s.Pref_ProxyPassword = QStringLiteral("p\u00E4ss<&>word");
    // Kept in the separate page-setup file, which secondStartReadsBack expects to hold exactly
    // this text plus CRLF.
    s.PageSetup = QStringLiteral("v1;printer=Office;page=A5;orientation=landscape;margins=1,2,3,4");
    return s;
}

// Records what ReadPrefs asked for. get() builds lambdas that capture this, so the Hooks object
// has to outlive every ReadPrefs call it is handed to, as it does in each test. confirmReset
// counts the question and answers with reset.
struct Hooks {
    int associations = 0;
    bool shift = false;
    int asked = 0;
    bool reset = false;
    AppPrefs::ReadPrefsHooks get() {
        AppPrefs::ReadPrefsHooks h;
        h.shiftHeld = [this] { return shift; };
        h.confirmReset = [this] {
            ++asked;
            return reset;
        };
        h.associateFileType = [this] { ++associations; };
        h.executablePath = kExe;
        return h;
    }
};

QString prefsPath(const TempPrefsFolder& dir) {
    return dir.file(AppPrefs::PrefsFilename());
}
QString pagePath(const TempPrefsFolder& dir) {
    return dir.file(AppPrefs::PagePrefsFilename());
}

// A preferences file holding exactly these entries (all as texts).
void writePrefs(const QList<QPair<QString, QString>>& entries) {
    Preferences p = AppPrefs::MakeStore();
    for (const auto& e : entries) p.Put(e.first, e.second);
    QVERIFY(p.WriteFile());
}

}  // namespace

// QtTest runs these slots in the order declared, and runs a test once for each row that its _data
// slot adds.
class tst_AppPrefs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstStartWritesDefaults();
    void secondStartReadsBack();
    void programCheck_data();
    void programCheck();
    void shiftReset_data();
    void shiftReset();
    void shiftWithoutFileAsksNothing();
    void fonts_data();
    void fonts();
    void unusualEntries_data();
    void unusualEntries();
    void encryptStringVectors_data();
    void encryptStringVectors();
    void storedPasswords_data();
    void storedPasswords();
    void passwordIsNotInClear();
    void runTimeFieldsAreNotStored();
    void mutatedFilesNeverFault();
    void everyRowRoundTrips();
    void rowsWrittenOnlyWhenChanged();
    void unreadableFileIsReplacedAndReported_data();
    void unreadableFileIsReplacedAndReported();
};

// An empty folder: nothing to read, so the defaults come back, the file type is associated once
// and no warning is raised.
void tst_AppPrefs::firstStartWritesDefaults() {
    TempPrefsFolder dir;
    Hooks hooks;
    Settings s;
    const StoreOutcome read = AppPrefs::ReadPrefs(s, hooks.get());
    QCOMPARE(stored(s), stored(defaultsAfterStart()));
    QCOMPARE(hooks.associations, 1);
    QVERIFY(read.messages.isEmpty());

    const QByteArray golden =
        readAll(QStringLiteral(QUILLMERE_TEST_DATA "/store/default_prefs.plist"));
    QVERIFY(!golden.isEmpty());
    // The first write must match the golden file byte for byte, so any change to layout, order or
    // default values shows up here.
    QCOMPARE(readAll(prefsPath(dir)), golden);
    // Only the preferences file is created; a page-setup file appears only once WritePrefs has
    // been called.
    QVERIFY(!QFile::exists(pagePath(dir)));

    Preferences p = AppPrefs::MakeStore();
    QVERIFY(p.ReadFile());
    // 37 entries is the size of a complete file; secondStartReadsBack and mutatedFilesNeverFault
    // rely on the same count.
    QCOMPARE(p.Count(), 37);
}

void tst_AppPrefs::secondStartReadsBack() {
    TempPrefsFolder dir;
    Hooks hooks;
    const Settings before = edited();
    QVERIFY(AppPrefs::WritePrefs(before));
    // The page-setup file is plain UTF-8 text ended by CRLF, not a preferences store.
    QCOMPARE(readAll(pagePath(dir)), (before.PageSetup + QStringLiteral("\r\n")).toUtf8());

    Settings after;
    const StoreOutcome read = AppPrefs::ReadPrefs(after, hooks.get());
    QCOMPARE(stored(after), stored(before));
    // The stored path and version equal the hooks' values, so the program check passes and nothing
    // is associated.
    QCOMPARE(hooks.associations, 0);
    QVERIFY(read.messages.isEmpty());

    // Keys that only an older file had are dropped by the next write.
    Preferences p = AppPrefs::MakeStore();
    QVERIFY(p.ReadFile());
    // The extra key is written straight into the store, so the next WritePrefs has to drop it; the
    // count returns to 37.
    p.Put(QStringLiteral("Obsolete"), QStringLiteral("x"));
    QVERIFY(p.WriteFile());
    QVERIFY(AppPrefs::WritePrefs(after));
    Preferences q = AppPrefs::MakeStore();
    QVERIFY(q.ReadFile());
    QVERIFY(!q.HasKey(QStringLiteral("Obsolete")));
    QCOMPARE(q.Count(), 37);
}

// Rows where the program check passes (case-only path difference, same version) expect no
// association. Rows where it fails expect one association, with the current path and version
// replacing the stored ones.
void tst_AppPrefs::programCheck_data() {
    QTest::addColumn<QString>("storedPath");
    QTest::addColumn<QString>("storedVersion");
    QTest::addColumn<int>("associations");
    const QString v = AboutModule::ShortVersionString();
    QTest::newRow("same program") << kExe << v << 0;
    QTest::newRow("path differs in letter case only") << kExe.toUpper() << v << 0;
    QTest::newRow("moved") << QStringLiteral("/home/me/quillmere") << v << 1;
    QTest::newRow("other version") << kExe << QStringLiteral("0.9.0.3.1.1") << 1;
    QTest::newRow("both empty") << QString() << QString() << 1;
}

void tst_AppPrefs::programCheck() {
    QFETCH(QString, storedPath);
    QFETCH(QString, storedVersion);
    QFETCH(int, associations);
    TempPrefsFolder dir;
    writePrefs({{QStringLiteral("ExecutableFile"), storedPath},
                {QStringLiteral("Version"), storedVersion}});
    Hooks hooks;
    Settings s;
    const StoreOutcome read = AppPrefs::ReadPrefs(s, hooks.get());
    QVERIFY(read.ok);
    QVERIFY(read.messages.isEmpty());
    QCOMPARE(hooks.associations, associations);
    // When the check fails, the fields take the hooks' path and version; when it passes, the
    // stored texts are kept as written, including the upper-cased path.
    QCOMPARE(s.Pref_ExecutableFile, associations ? kExe : storedPath);
    QCOMPARE(s.Pref_Version, associations ? AboutModule::ShortVersionString() : storedVersion);

    // A missing hook does nothing.
    AppPrefs::ReadPrefsHooks noHook;
    // Only shiftHeld and executablePath are set. The path in the file differs from
    // "/elsewhere/quillmere" in every row, so the check fails with no associateFileType to call,
    // and the field still takes the new path.
    noHook.shiftHeld = [] { return false; };
    noHook.executablePath = QStringLiteral("/elsewhere/quillmere");
    AppPrefs::ReadPrefs(s, noHook);
    QCOMPARE(s.Pref_ExecutableFile, QStringLiteral("/elsewhere/quillmere"));
}

void tst_AppPrefs::shiftReset_data() {
    QTest::addColumn<bool>("reset");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

// Shift held over an existing file: the question is asked exactly once, and the answer decides
// whether the edited settings survive.
void tst_AppPrefs::shiftReset() {
    QFETCH(bool, reset);
    TempPrefsFolder dir;
    const Settings before = edited();
    QVERIFY(AppPrefs::WritePrefs(before));
    const QByteArray file = readAll(prefsPath(dir));

    Hooks hooks;
    hooks.shift = true;
    hooks.reset = reset;
    Settings s;
    const StoreOutcome read = AppPrefs::ReadPrefs(s, hooks.get());
    QCOMPARE(hooks.asked, 1);
    QVERIFY(read.messages.isEmpty());

    // The question's wording, icon and buttons are fixed. OK is the default button (index 0) and
    // Cancel is taken on Escape (index 1).
    const UserMessage m = AppPrefs::ResetQuestion();
    QCOMPARE(m.icon, UserMessage::Icon::Question);
    QCOMPARE(m.title, QStringLiteral("Quillmere - Reset Settings?"));
    QCOMPARE(m.text, QStringLiteral("Do you want to revert to the application default settings?\n\n"
                                    "The current application preferences will be overwritten."));
    QCOMPARE(m.buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));
    QCOMPARE(m.defaultButton, 0);
    QCOMPARE(m.escapeButton, 1);

    if (reset) {
        // OK gives the fresh-start result, including one association, because the reset drops the
        // stored path and version too.
        QCOMPARE(stored(s), stored(defaultsAfterStart()));
        QCOMPARE(hooks.associations, 1);
        // Both files are gone; the defaults reach the file when the program quits.
        QVERIFY(!QFile::exists(prefsPath(dir)));
        QVERIFY(!QFile::exists(pagePath(dir)));
    } else {
        QCOMPARE(stored(s), stored(before));
        QCOMPARE(hooks.associations, 0);
        // Cancel leaves the file byte for byte as WritePrefs wrote it; reading alone does not
        // rewrite it.
        QCOMPARE(readAll(prefsPath(dir)), file);
        QVERIFY(QFile::exists(pagePath(dir)));
    }
}

// Shift held with no file: nothing to reset, so no question, and the first-start path writes the
// default file.
void tst_AppPrefs::shiftWithoutFileAsksNothing() {
    TempPrefsFolder dir;
    Hooks hooks;
    hooks.shift = true;
    Settings s;
    const StoreOutcome read = AppPrefs::ReadPrefs(s, hooks.get());
    QVERIFY(read.messages.isEmpty());
    QCOMPARE(hooks.asked, 0);
    QCOMPARE(stored(s), stored(defaultsAfterStart()));
    QVERIFY(QFile::exists(prefsPath(dir)));
}

// An unknown or empty font name falls back to "System". Rows with an installed family are added
// only when the machine has one, so with no fonts installed only the first two rows run.
void tst_AppPrefs::fonts_data() {
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("expected");
    const QStringList families = QFontDatabase::families();
    QTest::newRow("not installed")
        << QStringLiteral("No Such Typeface 4711") << QStringLiteral("System");
    QTest::newRow("empty") << QString() << QStringLiteral("System");
    if (!families.isEmpty()) {
        QTest::newRow("installed") << families.first() << families.first();
        // The upper-cased name is still accepted and stored as spelled, so the installed-font
        // lookup ignores letter case without correcting the stored text.
        QTest::newRow("installed, other letter case")
            << families.first().toUpper() << families.first().toUpper();
    }
}

void tst_AppPrefs::fonts() {
    QFETCH(QString, font);
    QFETCH(QString, expected);
    TempPrefsFolder dir;
    writePrefs({{QStringLiteral("Font"), font}});
    Hooks hooks;
    Settings s;
    const StoreOutcome read = AppPrefs::ReadPrefs(s, hooks.get());
    QCOMPARE(s.Pref_Font, expected);
    QVERIFY(read.messages.isEmpty());
}

// Each row writes one raw entry and expects the resulting field in stored() form. Some keys carry
// the "Pref_" prefix (Pref_ProxyPort, Pref_WinMain_Width, Pref_ProxyPassword) and others do not,
// which is how the file names them.
void tst_AppPrefs::unusualEntries_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");  // the field as stored() shows it

    QTest::newRow("integer with minus") << QStringLiteral("Operand1_Min") << QStringLiteral("-25")
                                        << QStringLiteral("Operand1_Min=-25");
    QTest::newRow("integer with spaces")
        << QStringLiteral("Columns") << QStringLiteral(" 7 ") << QStringLiteral("Columns=7");
    QTest::newRow("integer with plus")
        << QStringLiteral("Columns") << QStringLiteral("+7") << QStringLiteral("Columns=7");
    // Text that does not read as an integer gives the default 4. Text beyond the row's limits is
    // brought back inside them: for example, 50 columns gives 9 and 0 sheets gives 1.
    QTest::newRow("integer letters")
        << QStringLiteral("Columns") << QStringLiteral("abc") << QStringLiteral("Columns=4");
    QTest::newRow("columns beyond the window")
        << QStringLiteral("Columns") << QStringLiteral("50") << QStringLiteral("Columns=9");
    QTest::newRow("no sheets") << QStringLiteral("Sheets") << QStringLiteral("0")
                               << QStringLiteral("Sheets=1");
    QTest::newRow("operator outside the pop-up")
        << QStringLiteral("Operator") << QStringLiteral("12") << QStringLiteral("Operator=0");
    // A number followed by letters, or a fraction, is not taken in part; both give Sheets=1.
    QTest::newRow("integer with tail")
        << QStringLiteral("Sheets") << QStringLiteral("12abc") << QStringLiteral("Sheets=1");
    QTest::newRow("integer fraction")
        << QStringLiteral("Sheets") << QStringLiteral("2.5") << QStringLiteral("Sheets=1");
    QTest::newRow("integer empty")
        << QStringLiteral("Pref_ProxyPort") << QString() << QStringLiteral("ProxyPort=8080");
    QTest::newRow("integer too large")
        << QStringLiteral("Operand1_Max") << QStringLiteral("99999999999999999999")
        << QStringLiteral("Operand1_Max=999");
    // The smallest qint64 is kept exactly, while the too-large value of the row above is not kept.
    QTest::newRow("smallest integer")
        << QStringLiteral("Operand1_Max") << QStringLiteral("-9223372036854775808")
        << QStringLiteral("Operand1_Max=-9223372036854775808");
    // One unreadable window entry leaves the whole window at -1 for all four fields.
    QTest::newRow("window entry letters")
        << QStringLiteral("Pref_WinMain_Width") << QStringLiteral("wide")
        << QStringLiteral("WinMain=-1,-1,-1,-1");
    // Only "true" and "false", in any letter case, are read as Booleans. "no" and "1" leave the
    // default, which these rows show is true for Solutions and false for Bold.
    QTest::newRow("Boolean upper case")
        << QStringLiteral("Bold") << QStringLiteral("TRUE") << QStringLiteral("Bold=true");
    QTest::newRow("Boolean mixed case") << QStringLiteral("NameField") << QStringLiteral("fAlSe")
                                        << QStringLiteral("NameField=false");
    QTest::newRow("Boolean no keeps default")
        << QStringLiteral("Solutions") << QStringLiteral("no") << QStringLiteral("Solutions=true");
    QTest::newRow("Boolean one") << QStringLiteral("Bold") << QStringLiteral("1")
                                 << QStringLiteral("Bold=false");
    // A password entry that fails to decode reads as empty rather than as garbage.
    QTest::newRow("password not Base64")
        << QStringLiteral("Pref_ProxyPassword") << QStringLiteral("***")
        << QStringLiteral("ProxyPassword=");
    // "kVILy" is the stored "secret" value from storedPasswords cut to five characters.
    QTest::newRow("password bad padding")
        << QStringLiteral("Pref_ProxyPassword") << QStringLiteral("kVILy")
        << QStringLiteral("ProxyPassword=");
    QTest::newRow("password non-ASCII")
        << QStringLiteral("Pref_ProxyPassword") << QStringLiteral("kVIL\u00FF86")
        << QStringLiteral("ProxyPassword=");
    // The same stored "secret" text with CR and LF scattered through it; the line breaks are
    // skipped when decoding.
    QTest::newRow("password with line breaks")
        << QStringLiteral("Pref_ProxyPassword") << QStringLiteral("kV\r\nIL\nyg\r86")
        << QStringLiteral("ProxyPassword=secret");
}

void tst_AppPrefs::unusualEntries() {
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    TempPrefsFolder dir;
    writePrefs({{key, text}});
    Hooks hooks;
    Settings s;
    const StoreOutcome read = AppPrefs::ReadPrefs(s, hooks.get());
    // On failure the message lists every stored field, so the wrong one can be seen.
    QVERIFY2(stored(s).contains(expected), qPrintable(stored(s).join(QLatin1Char(' '))));
    QVERIFY(read.messages.isEmpty());
}

void tst_AppPrefs::encryptStringVectors_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("scrambledHex");  // empty: only the round trip is checked
    // The key stream is MD5(MD5(key)) for the first block, MD5 of that for the next, ...
    QTest::newRow("one block") << QByteArray("secret") << QByteArray("91520bca0f3a");
    QTest::newRow("two blocks") << QByteArray("0123456789abcdefXYZ")
                                << QByteArray("d2065a8b5e7b2f73900d0ba518a28c709ca9e0");
    QTest::newRow("one byte") << QByteArray("x") << QByteArray();
    // Lengths around the 16-byte block: 1, 16 and 19 bytes, and 60 bytes, which spans four blocks
    // (3 × 16 + 12).
    QTest::newRow("exactly 16") << QByteArray(16, 'q') << QByteArray();
    QTest::newRow("binary with zero bytes") << QByteArray("\0\xff\0\x01", 4) << QByteArray();
    QTest::newRow("60 bytes") << QByteArray(60, 'p') << QByteArray();
}

// EncryptString works in both directions: it keeps the length, changes the bytes, and a second
// pass with the same key restores the input. Empty input gives empty output.
void tst_AppPrefs::encryptStringVectors() {
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, scrambledHex);
    const QString key = AppConfig::passwordScrambleKey();
    QCOMPARE(key, QStringLiteral("GlintVX"));
    const QByteArray once = EncodingUtils::EncryptString(data, key);
    QCOMPARE(once.size(), data.size());
    QVERIFY(once != data);
    if (!scrambledHex.isEmpty()) QCOMPARE(once.toHex(), scrambledHex);
    QCOMPARE(EncodingUtils::EncryptString(once, key), data);
    QCOMPARE(EncodingUtils::EncryptString(QByteArray(), key), QByteArray());
}

// Each row gives the exact value element expected after the key in the written file.
void tst_AppPrefs::storedPasswords_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("element");  // the value element in the file
    QTest::newRow("empty") << QString() << QByteArray("<string></string>");
    QTest::newRow("secret") << QStringLiteral("secret") << QByteArray("<string>kVILyg86</string>");
    const QString sixty(60, QLatin1Char('p'));
    const QByteArray b64 =
        EncodingUtils::EncryptString(sixty.toUtf8(), QStringLiteral("GlintVX")).toBase64();
    // 60 bytes encode to 60 / 3 × 4 = 80 Base64 characters, so the stored text is longer than 76
    // and is broken with a CRLF after 76.
    QCOMPARE(b64.size(), 80);
    QTest::newRow("60 bytes, broken after 76")
        << sixty << QByteArray("<string>" + b64.left(76) + "\r\n" + b64.mid(76) + "</string>");
}

void tst_AppPrefs::storedPasswords() {
    QFETCH(QString, password);
    QFETCH(QByteArray, element);
    TempPrefsFolder dir;
    Settings s = defaultsAfterStart();
    s.Pref_ProxyPassword = password;
    QVERIFY(AppPrefs::WritePrefs(s));
    const QByteArray file = readAll(prefsPath(dir));
    // The match includes the exact whitespace that the file puts between the key and its value
    // element.
    QVERIFY2(file.contains("<key>Pref_ProxyPassword</key>\n\t\n\t" + element), file.constData());

    Hooks hooks;
    Settings back;
    AppPrefs::ReadPrefs(back, hooks.get());
    QCOMPARE(back.Pref_ProxyPassword, password);
}

void tst_AppPrefs::passwordIsNotInClear() {
    TempPrefsFolder dir;
    Settings s = edited();
    s.Pref_ProxyPassword = QStringLiteral("CorrectHorseBattery");
    QVERIFY(AppPrefs::WritePrefs(s));
    QVERIFY(!readAll(prefsPath(dir)).contains("CorrectHorse"));
    // The first 12 Base64 characters encode the first nine bytes of the password exactly, so they
    // would appear if the password were only Base64-encoded without scrambling.
    QVERIFY(!readAll(prefsPath(dir)).contains(QByteArray("CorrectHorse").toBase64().left(12)));
}

// Fields set only while the program runs are never written, and a fresh read gives 24, 12 and 0
// for them, whatever was set before the write.
void tst_AppPrefs::runTimeFieldsAreNotStored() {
    TempPrefsFolder dir;
    Settings s = edited();
    s.Pref_NameFontSize = 40;
    s.Pref_PageNumFontSize = 30;
    s.Pref_LastPrefTab = 2;
    QVERIFY(AppPrefs::WritePrefs(s));
    const QByteArray file = readAll(prefsPath(dir));
    QVERIFY(!file.contains("NameFontSize"));
    QVERIFY(!file.contains("PageNumFontSize"));
    QVERIFY(!file.contains("LastPrefTab"));

    Hooks hooks;
    Settings back;
    AppPrefs::ReadPrefs(back, hooks.get());
    QCOMPARE(back.Pref_NameFontSize, qint64(24));
    QCOMPARE(back.Pref_PageNumFontSize, qint64(12));
    QCOMPARE(back.Pref_LastPrefTab, qint64(0));
}

// Random rounds are switched off, so each round mutates a valid file. The fragments add stray tags
// and numbers just outside the qint64 range. The fixed seed 99 makes the 3000 rounds repeat
// exactly.
void tst_AppPrefs::mutatedFilesNeverFault() {
    TempPrefsFolder dir;
    QVERIFY(AppPrefs::WritePrefs(edited()));
    const QByteArray valid = readAll(prefsPath(dir));
    QRandomGenerator rng(99);
    MutatedInput input;
    input.valid = valid;
    input.fragments = {"</string><string>-", "18446744073709551615", "-9223372036854775809",
                       "<string>", "</key>"};
    input.randomRounds = false;
    input.maxCut = 30;
    input.maxEdits = 10;
    for (int i = 0; i < 3000; ++i) {
        const QByteArray bytes = input.make(rng, i);
        Hooks hooks;
        Settings s;
        // Most rounds in memory; every hundredth through the real files and ReadPrefs.
        if (i % 100 == 0) {
            QVERIFY(writeAll(prefsPath(dir), bytes));
            // The page-setup file gets a random prefix of the same bytes, from empty up to the
            // whole of them.
            QVERIFY(writeAll(pagePath(dir), bytes.left(rng.bounded(int(bytes.size()) + 1))));
            // Damaged content is never reported: only a file that cannot be read at all produces
            // messages.
            QVERIFY(AppPrefs::ReadPrefs(s, hooks.get()).messages.isEmpty());
        } else {
            Preferences p = AppPrefs::MakeStore();
            p.ReadText(QString::fromUtf8(bytes));
            AppPrefs::ReadPrefsFromStore(s, p, hooks.get());
            // However much of the text was lost, the read leaves at least the 37 entries of a
            // complete file in the store.
            QVERIFY(p.Count() >= 37);
        }
    }
}

// Every preferences-file row of the table, set away from its default, survives a write and a
// read; settings-file rows alone are not stored.
void tst_AppPrefs::everyRowRoundTrips() {
    const QStringList families = QFontDatabase::families();
    // EveryRowChanged sets each Font row to an installed family, because an unknown name would
    // read back as "System".
    if (families.isEmpty()) QSKIP("needs an installed font");
    TempPrefsFolder dir;
    Settings s = EveryRowChanged(SettingsTable::rows(), families.first());
    // Values the program check keeps.
    s.Pref_ExecutableFile = kExe;
    s.Pref_Version = AboutModule::ShortVersionString();
    QVERIFY(AppPrefs::WritePrefs(s));

    Hooks hooks;
    Settings back;
    const StoreOutcome read = AppPrefs::ReadPrefs(back, hooks.get());
    QVERIFY(read.ok);
    QVERIFY(read.messages.isEmpty());
    QCOMPARE(hooks.associations, 0);
    const Settings d = Settings::Defaults();
    for (const SettingRow& row : SettingsTable::rows()) {
        QVERIFY2(!row.isDefault(s), qPrintable(row.key));
        // Rows kept in the preferences file must come back as written; the other rows must come
        // back at their defaults, because they are not stored there.
        QVERIFY2(row.sameValue(back, row.inPreferences() ? s : d), qPrintable(row.key));
    }
}

// A row marked to be written only when changed has no entry at its default (the written file
// is unchanged), and an absent entry reads as the default without being recorded.
void tst_AppPrefs::rowsWrittenOnlyWhenChanged() {
    // Columns and Pref_WinHelp pass true and are written only when changed; Bold does not and is
    // always written.
    const SettingRow table[] = {
        SettingsTable::integer(QStringLiteral("Columns"), &Settings::Pref_Columns, 4,
                               SettingFiles::Preferences, true),
        SettingsTable::window(QStringLiteral("Pref_WinHelp"), &Settings::Pref_WinHelp, true),
        SettingsTable::boolean(QStringLiteral("Bold"), &Settings::Pref_Bold, false,
                               SettingFiles::Preferences),
    };
    Settings s = Settings::Defaults();
    Preferences p = AppPrefs::MakeStore();
    AppPrefs::PutPrefs(s, p, table);
    // At the defaults, only the always-written Bold has an entry.
    QCOMPARE(p.Keys(), QStringList{QStringLiteral("Bold")});

    s.Pref_Columns = 9;
    s.Pref_WinHelp = {1, 2, 3, 4};
    Preferences changed = AppPrefs::MakeStore();
    AppPrefs::PutPrefs(s, changed, table);
    // 1 Columns entry, 4 window entries and 1 Bold entry give 6, so one window row fills four
    // entries.
    QCOMPARE(changed.Count(), 6);

    Hooks hooks;
    // back starts from the changed values, so the second read shows that an absent entry resets
    // the field to its default rather than leaving the old value.
    Settings back = s;
    AppPrefs::ReadPrefsFromStore(back, changed, hooks.get(), table);
    QCOMPARE(back.Pref_Columns, qint64(9));
    QCOMPARE(back.Pref_WinHelp, s.Pref_WinHelp);
    AppPrefs::ReadPrefsFromStore(back, p, hooks.get(), table);
    QCOMPARE(back.Pref_Columns, qint64(4));
    QCOMPARE(back.Pref_WinHelp, WindowSettings{});
    // Reading the absent entries added nothing to p.
    QCOMPARE(p.Keys(), QStringList{QStringLiteral("Bold")});
}

// Three ways a preferences path can exist but not be readable as a file; a pipe can be made only
// on Unix.
void tst_AppPrefs::unreadableFileIsReplacedAndReported_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("a folder") << "folder";
    QTest::newRow("far larger than any preferences file") << "oversized";
#ifdef Q_OS_UNIX
    QTest::newRow("a pipe") << "fifo";
#endif
}

// The warning comes back, the defaults are read and a new default file takes the old one's
// place.
void tst_AppPrefs::unreadableFileIsReplacedAndReported() {
    QFETCH(QString, kind);
    const bool oversized = kind == QLatin1String("oversized");
    TempPrefsFolder dir;
    if (kind == QLatin1String("fifo")) {
#ifdef Q_OS_UNIX
        // A named pipe, owner read and write only, where the preferences file should be.
        QCOMPARE(mkfifo(QFile::encodeName(prefsPath(dir)).constData(), 0600), 0);
#endif
    } else if (oversized) {
        Preferences big = AppPrefs::MakeStore();
        AppPrefs::PutPrefs(edited(), big);
        const QString entries = big.FileText();
        QString text;
        while (text.size() <= 40 * StoreFiles::kMaxReadBytes) text += entries;
        QVERIFY(writeAll(prefsPath(dir), text.toUtf8()));
    } else {
        // A folder named like the preferences file stands in its place.
        QVERIFY(QDir(dir.path()).mkdir(AppPrefs::PrefsFilename()));
    }
    Hooks hooks;
    Settings s;
    const StoreOutcome read = AppPrefs::ReadPrefs(s, hooks.get());
    // The read fails, yet the settings are still the fresh-start defaults.
    QVERIFY(!read.ok);
    QCOMPARE(stored(s), stored(defaultsAfterStart()));
    QVERIFY(!read.messages.isEmpty());
    const UserMessage& m = read.messages[0];
    QCOMPARE(m.title, QStringLiteral("Warning"));
    QVERIFY2(m.text.startsWith(QStringLiteral("Error reading preferences.\n\nError: ")),
             qPrintable(m.text));
    QVERIFY(m.text.endsWith(QStringLiteral("\nA new preferences file will be created.")));
    if (oversized) {
        QCOMPARE(read.messages.size(), 1);
        // An oversized regular file can be overwritten, so it becomes the default file and only
        // the reading warning is given.
        QCOMPARE(readAll(prefsPath(dir)),
                 readAll(QStringLiteral(QUILLMERE_TEST_DATA "/store/default_prefs.plist")));
    } else {
        // A folder or a pipe is not replaced either, which is reported too.
        QCOMPARE(read.messages.size(), 2);
        QVERIFY(
            read.messages[1].text.startsWith(QStringLiteral("Error creating preferences file.")));
        const QFileInfo left(prefsPath(dir));
        // The folder or pipe is still in place, so the second message reports that the new file
        // could not be created.
        QVERIFY(left.exists() && !left.isFile());
    }
    // For a pipe, the reason inside the warning is fixed as "Not a regular file".
    if (kind == QLatin1String("fifo"))
        QCOMPARE(m.text, QStringLiteral("Error reading preferences.\n\nError: Not a regular file\n"
                                        "A new preferences file will be created."));
}

// Runs every private slot of tst_AppPrefs, feeding each test the rows of its _data slot.
QTEST_MAIN(tst_AppPrefs)
#include "tst_AppPrefs.moc"
