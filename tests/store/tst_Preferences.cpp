/*
 * Exercises the preferences store, which keeps key-value entries in a plist file and the page
 * setup in a separate one-line file, both inside the folder that TempPrefsFolder provides. Entries
 * go in through Put or PutWin. WriteFile and WritePagePrefsFile write them, and ReadFile, ReadText
 * or ReadPagePrefsFile read them back. Each call returns a StoreOutcome whose ok flag and messages
 * are checked separately, because several failures are expected to stay silent while others must
 * show exactly one warning. The cases cover exact bytes on disk, escaping, the lenient tag scan,
 * window geometry, missing names and files, unreadable, oversized or interrupted files, file
 * modes, error texts and randomized round trips.
 */
#include "FileSizeLimit.h"
#include "MutatedInput.h"
#include "store/ErrorUtilities.h"
#include "store/FileReplace.h"
#include "store/Preferences.h"
#include "support/TempFolder.h"

#include <QDir>

#include <QRandomGenerator>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// Reads a fixture from the test data folder; callers check that the result is not empty before
// comparing.
QByteArray dataFile(const QString& name) {
    return readAll(QStringLiteral(QUILLMERE_TEST_DATA "/store/") + name);
}

// A store with both file names set; a Preferences without them refuses to read or write, as
// missingNamesAndEntries shows.
Preferences store() {
    Preferences p;
    p.Filename = QStringLiteral("Test_Prefs.plist");
    p.PagePrefsFilename = QStringLiteral("Test_PagePrefs.plist");
    return p;
}

// The entries as "key=value" in store order.
QStringList entries(Preferences& p) {
    QStringList out;
    for (const QString& k : p.Keys())
        out << k + QLatin1Char('=') + Preferences::ValueText(p.Get(k, {}));
    return out;
}

// Wraps a dict body in the plist header and footer, so rows state only the entries.
QString plist(const QString& dictBody) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>") +
           dictBody + QStringLiteral("</dict>\n</plist>\n");
}

// Takes the store by value and reads the page-setup file. "not read" marks an untouched string,
// and "failed" marks a failed read or any message, so one comparison checks all three.
QString pageSetup(Preferences p) {
    QString setup = QStringLiteral("not read");
    const StoreOutcome read = p.ReadPagePrefsFile(setup);
    if (!read.ok || !read.messages.isEmpty()) return QStringLiteral("failed");
    return setup;
}

}  // namespace

class tst_Preferences : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneEntryIsWrittenByteForByte();
    void escapingRoundTrip_data();
    void escapingRoundTrip();
    void fromXmlIgnoresEntityCase();
    void tagScan_data();
    void tagScan();
    void putWinAndGetWin();
    void getWinOnEmptyStoreRecordsDefaults();
    void pageSetupRoundTrip_data();
    void pageSetupRoundTrip();
    void missingNamesAndEntries_data();
    void missingNamesAndEntries();
    void missingFilesAreSilent();
    void unreadableFileWarns();
    void writeIntoMissingFolderWarns();
    void failedWriteKeepsOldFile();
    void oversizedFilesAreRefused();
    void writeRemovesStaleTemporaries();
    void filesAreOwnerOnly();
    void errorTexts_data();
    void errorTexts();
    void writtenStoresReadBack();
    void arbitraryTextNeverFaults();
};

// The written file must equal the fixture byte for byte, which fixes header, indentation and line
// ends; reading it back yields the single entry.
void tst_Preferences::oneEntryIsWrittenByteForByte() {
    TempPrefsFolder dir;
    Preferences p = store();
    p.Put(QStringLiteral("Font"), QStringLiteral("System"));
    QVERIFY(p.WriteFile());
    const QByteArray golden = dataFile(QStringLiteral("one_entry.plist"));
    QVERIFY(!golden.isEmpty());
    QCOMPARE(readAll(dir.file(p.Filename)), golden);

    Preferences back = store();
    QVERIFY(back.ReadFile());
    QCOMPARE(entries(back), QStringList{QStringLiteral("Font=System")});
}

void tst_Preferences::escapingRoundTrip_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("written");

    // Only <, & and > are escaped, in keys as in values; quotes and line breaks pass unchanged, as
    // the last row shows.
    QTest::newRow("less, ampersand, greater") << QStringLiteral("K") << QStringLiteral("a<b&c>d")
                                              << QByteArray("<string>a&lt;b&amp;c&gt;d</string>");
    // An entity already in a value has its ampersand escaped, so it reads back as the literal text
    // &lt;.
    QTest::newRow("literal entity")
        << QStringLiteral("K") << QStringLiteral("&lt;") << QByteArray("<string>&amp;lt;</string>");
    // Escaping stops tag text inside a value from being taken as structure when the file is
    // scanned on reading.
    QTest::newRow("tags inside a value")
        << QStringLiteral("K") << QStringLiteral("</string><key>x</key>")
        << QByteArray("<string>&lt;/string&gt;&lt;key&gt;x&lt;/key&gt;</string>");
    QTest::newRow("specials in the key") << QStringLiteral("a<&>b") << QStringLiteral("v")
                                         << QByteArray("<key>a&lt;&amp;&gt;b</key>");
    QTest::newRow("quotes, line breaks, non-ASCII")
        << QStringLiteral("K") << QStringLiteral("\"x\"\r\n'y'\n\u00D7\u00F7")
        << QStringLiteral("<string>\"x\"\r\n'y'\n\u00D7\u00F7</string>").toUtf8();
}

void tst_Preferences::escapingRoundTrip() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, written);
    TempPrefsFolder dir;
    Preferences p = store();
    p.Put(key, value);
    QVERIFY(p.WriteFile());
    QVERIFY(readAll(dir.file(p.Filename)).contains(written));

    Preferences back = store();
    QVERIFY(back.ReadFile());
    QCOMPARE(back.Keys(), QStringList{key});
    QCOMPARE(back.Get(key, {}).toString(), value);
}

void tst_Preferences::fromXmlIgnoresEntityCase() {
    // Entities are decoded in any letter case and only once, so &amp;lt; yields the text &lt;.
    QCOMPARE(Preferences::FromXML(QStringLiteral("&LT;&Gt;&AMP;&amp;lt;")),
             QStringLiteral("<>&&lt;"));
    // ToXML leaves both quote characters as they are.
    QCOMPARE(Preferences::ToXML(QStringLiteral("\"'&<>")), QStringLiteral("\"'&amp;&lt;&gt;"));
}

void tst_Preferences::tagScan_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("expected");  // after a sentinel entry put before reading

    // Old=1 is put before reading and survives every row but the one that overwrites it, so
    // ReadFile adds to the store without clearing it, even when it returns false.
    const QString s = QStringLiteral("Old=1");
    QTest::newRow("upper-case tags")
        << plist(QStringLiteral("<KEY>A</Key><STRING>1</String><Key>B</KEY><string>2</STRING>"))
        << true << QStringList{s, QStringLiteral("A=1"), QStringLiteral("B=2")};
    QTest::newRow("no key element")
        << plist(QStringLiteral("<string>1</string>")) << false << QStringList{s};
    QTest::newRow("empty file") << QString() << false << QStringList{s};
    // A broken first key gives false and no entries; the same fault after a complete entry ends
    // the scan, keeps what was read and returns true.
    QTest::newRow("first key not closed")
        << plist(QStringLiteral("<key>A<string>1</string>")) << false << QStringList{s};
    QTest::newRow("later key not closed")
        << plist(QStringLiteral("<key>A</key><string>1</string><key>B<string>2</string>")) << true
        << QStringList{s, QStringLiteral("A=1")};
    QTest::newRow("key without a string after it")
        << plist(QStringLiteral("<key>A</key><integer>5</integer>")) << false << QStringList{s};
    QTest::newRow("last key without a string")
        << plist(QStringLiteral("<key>A</key><string>1</string><key>B</key>")) << true
        << QStringList{s, QStringLiteral("A=1")};
    QTest::newRow("string not closed")
        << plist(QStringLiteral("<key>A</key><string>1")) << false << QStringList{s};
    // A key takes the next string element wherever it is, so A takes B's value 2 and B is lost,
    // while C pairs normally.
    QTest::newRow("other value type takes the next string")
        << plist(QStringLiteral("<key>A</key><integer>5</integer><key>B</key><string>2</string>"
                                "<key>C</key><string>3</string>"))
        << true << QStringList{s, QStringLiteral("A=2"), QStringLiteral("C=3")};
    // A repeated key keeps its last value.
    QTest::newRow("last value wins")
        << plist(QStringLiteral("<key>A</key><string>1</string><key>A</key><string>2</string>"))
        << true << QStringList{s, QStringLiteral("A=2")};
    QTest::newRow("existing key is replaced")
        << plist(QStringLiteral("<key>Old</key><string>new</string>")) << true
        << QStringList{QStringLiteral("Old=new")};
    QTest::newRow("empty key and value") << plist(QStringLiteral("<key></key><string></string>"))
                                         << true << QStringList{s, QStringLiteral("=")};
}

void tst_Preferences::tagScan() {
    QFETCH(QString, text);
    QFETCH(bool, result);
    QFETCH(QStringList, expected);
    TempPrefsFolder dir;
    Preferences p = store();
    QVERIFY(writeAll(dir.file(p.Filename), text.toUtf8()));
    p.Put(QStringLiteral("Old"), QStringLiteral("1"));
    const StoreOutcome read = p.ReadFile();
    QCOMPARE(read.ok, result);
    // Tag-scan failures are silent; only the return value reports them.
    QVERIFY(read.messages.isEmpty());
    QCOMPARE(entries(p), expected);
}

void tst_Preferences::putWinAndGetWin() {
    TempPrefsFolder dir;
    Preferences p = store();
    WindowSettings w;
    w.Top = 10;
    w.Left = 20;
    w.Width = 542;
    w.Height = 515;
    p.PutWin(QStringLiteral("Pref_WinMain"), w);
    // PutWin stores four entries named from the prefix, in the order shown. After a file round
    // trip, GetWin rebuilds the same WindowSettings from them, and the store holds nothing else.
    QCOMPARE(entries(p), (QStringList{QStringLiteral("Pref_WinMain_Left=20"),
                                      QStringLiteral("Pref_WinMain_Top=10"),
                                      QStringLiteral("Pref_WinMain_Width=542"),
                                      QStringLiteral("Pref_WinMain_Heigth=515")}));
    QVERIFY(p.WriteFile());

    Preferences back = store();
    QVERIFY(back.ReadFile());
    QCOMPARE(back.GetWin(QStringLiteral("Pref_WinMain")), w);
    QCOMPARE(back.Count(), 4);
}

void tst_Preferences::getWinOnEmptyStoreRecordsDefaults() {
    Preferences p = store();
    // GetWin for an absent window returns default settings with -1 in each field and records those
    // defaults in the store as a side effect.
    QCOMPARE(p.GetWin(QStringLiteral("Pref_WinHelp")), WindowSettings{});
    QCOMPARE(entries(p), (QStringList{QStringLiteral("Pref_WinHelp_Left=-1"),
                                      QStringLiteral("Pref_WinHelp_Top=-1"),
                                      QStringLiteral("Pref_WinHelp_Width=-1"),
                                      QStringLiteral("Pref_WinHelp_Heigth=-1")}));
}

void tst_Preferences::pageSetupRoundTrip_data() {
    QTest::addColumn<QByteArray>("file");  // empty: written by WritePagePrefsFile(setup)
    QTest::addColumn<QString>("setup");

    QTest::newRow("typical")
        << QByteArray()
        << QStringLiteral("v1;printer=Office;page=A4;orientation=portrait;margins=36,36,36,36");
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("markup and line breaks kept")
        << QByteArray() << QStringLiteral("<a>&amp;\r\nb\n");
    // Reading drops exactly one trailing line end, whether CR LF, LF or CR alone; a second one
    // stays part of the setup.
    QTest::newRow("file ending in LF") << QByteArray("abc\n") << QStringLiteral("abc");
    QTest::newRow("file ending in CR") << QByteArray("abc\r") << QStringLiteral("abc");
    QTest::newRow("only one line end removed")
        << QByteArray("abc\r\n\r\n") << QStringLiteral("abc\r\n");
    QTest::newRow("no line end") << QByteArray("abc") << QStringLiteral("abc");
}

void tst_Preferences::pageSetupRoundTrip() {
    QFETCH(QByteArray, file);
    QFETCH(QString, setup);
    TempPrefsFolder dir;
    Preferences p = store();
    if (file.isEmpty()) {
        QVERIFY(p.WritePagePrefsFile(setup));
        // Writing appends CR LF, which the read strips again, so an empty setup or one ending in
        // its own line break survives.
        QCOMPARE(readAll(dir.file(p.PagePrefsFilename)), (setup + QStringLiteral("\r\n")).toUtf8());
    } else {
        QVERIFY(writeAll(dir.file(p.PagePrefsFilename), file));
    }
    // A fresh store reads the file, so nothing held in p can mask what is on disk.
    QCOMPARE(pageSetup(store()), setup);
}

void tst_Preferences::missingNamesAndEntries_data() {
    // The operation code selects the call in the switch below; each case sets only what is needed
    // to reach one refusal.
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("message");
    QTest::newRow("read, no file name")
        << 0 << QStringLiteral("Can't read preferences because no filename has been set");
    QTest::newRow("write, no file name")
        << 1 << QStringLiteral("Can't write preferences because no filename has been set");
    QTest::newRow("write, no entries")
        << 2 << QStringLiteral("Can't write preferences because none have been set");
    QTest::newRow("write page setup, no file name")
        << 3 << QStringLiteral("can't write page preferences because no filename has been set");
    QTest::newRow("read page setup, no file name")
        << 4 << QStringLiteral("Can't read preferences because no filename has been set");
}

void tst_Preferences::missingNamesAndEntries() {
    QFETCH(int, operation);
    QFETCH(QString, message);
    TempPrefsFolder dir;
    Preferences p;
    // Operation 2 gets a file name but no entries; every other case has entries but no file name.
    if (operation != 2)
        p.Put(QStringLiteral("Font"), QStringLiteral("System"));
    else
        p.Filename = QStringLiteral("Test_Prefs.plist");
    StoreOutcome outcome;
    QString setup = QStringLiteral("x");
    switch (operation) {
        case 0:
            outcome = p.ReadFile();
            break;
        case 1:
        case 2:
            outcome = p.WriteFile();
            break;
        case 3:
            outcome = p.WritePagePrefsFile(QStringLiteral("x"));
            break;
        case 4:
            outcome = p.ReadPagePrefsFile(setup);
            // A failed page-setup read clears the output string.
            QCOMPARE(setup, QString());
            break;
    }
    QVERIFY(!outcome.ok);
    QCOMPARE(outcome.messages.size(), 1);
    QCOMPARE(outcome.messages[0].text, message);
    // These refusals carry no title or icon, unlike the warnings for file errors, and they must
    // create no file in the folder.
    QCOMPARE(outcome.messages[0].title, QString());
    QCOMPARE(outcome.messages[0].icon, UserMessage::Icon::None);
    QCOMPARE(outcome.messages[0].buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(QDir(dir.path()).isEmpty());
}

// A missing file makes ReadFile return false without a message, and deleting files that do not
// exist is silent too.
void tst_Preferences::missingFilesAreSilent() {
    TempPrefsFolder dir;
    Preferences p = store();
    const StoreOutcome read = p.ReadFile();
    QVERIFY(!read.ok);
    QVERIFY(read.messages.isEmpty());
    QCOMPARE(pageSetup(p), QString());
    p.DeleteFile();
    p.DeletePagePrefsFile();

    p.Put(QStringLiteral("A"), true);
    QVERIFY(p.WriteFile().messages.isEmpty());
    QVERIFY(p.WritePagePrefsFile(QStringLiteral("x")).messages.isEmpty());
    p.DeleteFile();
    p.DeletePagePrefsFile();
    QVERIFY(QDir(dir.path()).isEmpty());
}

void tst_Preferences::unreadableFileWarns() {
    TempPrefsFolder dir;
    Preferences p = store();
    // A folder where the file should be: it exists but cannot be read as a file.
    QVERIFY(QDir(dir.path()).mkdir(p.Filename));
    QVERIFY(QDir(dir.path()).mkdir(p.PagePrefsFilename));
    p.Put(QStringLiteral("Kept"), 1);
    // Both reads add their messages to one list; the entry put before reading survives the failed
    // read.
    QList<UserMessage> shown = p.ReadFile().messages;
    QString setup = QStringLiteral("x");
    shown += p.ReadPagePrefsFile(setup).messages;
    QCOMPARE(setup, QString());
    QCOMPARE(p.Keys(), QStringList{QStringLiteral("Kept")});

    // A folder standing in for a file is reported as access denied, the text for code 102 in
    // errorTexts.
    const QString expected = QStringLiteral(
        "Error reading preferences.\n\nError: Access denied\nA new preferences file will be "
        "created.");
    QCOMPARE(shown.size(), 2);
    for (const UserMessage& m : shown) {
        QCOMPARE(m.icon, UserMessage::Icon::Warning);
        QCOMPARE(m.title, QStringLiteral("Warning"));
        QCOMPARE(m.text, expected);
        QCOMPARE(m.buttons, QStringList{QStringLiteral("OK")});
    }
}

void tst_Preferences::writeIntoMissingFolderWarns() {
    TempPrefsFolder dir;
    // The preferences folder lies below a regular file, so it can never be created.
    QVERIFY(writeAll(dir.file(QStringLiteral("plain")), "x"));
    // Sets XDG_CONFIG_HOME to a path below a regular file. Both writes must fail with the code 100
    // text, and the plain file must stay untouched.
    qputenv("XDG_CONFIG_HOME", dir.file(QStringLiteral("plain/config")).toUtf8());
    Preferences p = store();
    p.Put(QStringLiteral("Font"), QStringLiteral("System"));
    const StoreOutcome prefs = p.WriteFile();
    const StoreOutcome page = p.WritePagePrefsFile(QStringLiteral("x"));
    QVERIFY(!prefs.ok);
    QVERIFY(!page.ok);
    const QString expected =
        QStringLiteral("Error creating preferences file.\n\nError: Destination does not exist");
    QCOMPARE(prefs.messages.size(), 1);
    QCOMPARE(page.messages.size(), 1);
    QCOMPARE(prefs.messages[0].title, QStringLiteral("Warning"));
    QCOMPARE(prefs.messages[0].text, expected);
    QCOMPARE(page.messages[0].text, expected);
    QCOMPARE(readAll(dir.file(QStringLiteral("plain"))), QByteArray("x"));
}

void tst_Preferences::failedWriteKeepsOldFile() {
#ifndef Q_OS_UNIX
    QSKIP("needs a file-size limit");
#else
    TempPrefsFolder dir;
    Preferences p = store();
    p.Put(QStringLiteral("Font"), QStringLiteral("System"));
    QVERIFY(p.WriteFile());
    QVERIFY(p.WritePagePrefsFile(QStringLiteral("old setup")));
    const QByteArray oldPrefs = readAll(dir.file(p.Filename));
    const QByteArray oldPage = readAll(dir.file(p.PagePrefsFilename));

    p.Put(QStringLiteral("Long"), QString(4000, QLatin1Char('x')));
    StoreOutcome prefsWritten, pageWritten;
    {
        // The limit exists only in this block around the two writes; 64 bytes is far below the
        // 4000-character values, so both writes must fail.
        FileSizeLimit limit(64);
        QVERIFY(limit.active());
        prefsWritten = p.WriteFile();
        pageWritten = p.WritePagePrefsFile(QString(4000, QLatin1Char('y')));
    }
    QVERIFY(!prefsWritten.ok);
    QVERIFY(!pageWritten.ok);
    QCOMPARE(readAll(dir.file(p.Filename)), oldPrefs);
    QCOMPARE(readAll(dir.file(p.PagePrefsFilename)), oldPage);
    // No temporary file is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    const QList<UserMessage> shown = prefsWritten.messages + pageWritten.messages;
    QCOMPARE(shown.size(), 2);
    for (const UserMessage& m : shown) {
        QCOMPARE(m.title, QStringLiteral("Warning"));
        QVERIFY2(m.text.startsWith(QStringLiteral("Error creating preferences file.\n\nError: ")),
                 qPrintable(m.text));
    }
#endif
}

// Both files are refused like unreadable ones once they pass the size limit; the entries read
// so far stay.
void tst_Preferences::oversizedFilesAreRefused() {
    TempPrefsFolder dir;
    Preferences p = store();
    p.Put(QStringLiteral("Kept"), 1);
    QByteArray body;
    // Repeats a well-formed entry until the body passes kMaxReadBytes, so the file is refused for
    // its size alone.
    while (body.size() <= StoreFiles::kMaxReadBytes)
        body += "\n\t<key>Font</key>\n\t\n\t<string>Huge</string>\n\t";
    QVERIFY(writeAll(dir.file(p.Filename), plist(QString::fromLatin1(body)).toUtf8()));
    // The page file is one byte over the limit.
    QVERIFY(
        writeAll(dir.file(p.PagePrefsFilename), QByteArray(StoreFiles::kMaxReadBytes + 1, 'v')));

    const StoreOutcome read = p.ReadFile();
    QString setup = QStringLiteral("x");
    const StoreOutcome page = p.ReadPagePrefsFile(setup);
    QVERIFY(!read.ok);
    QVERIFY(!page.ok);
    QCOMPARE(p.Keys(), QStringList{QStringLiteral("Kept")});
    QCOMPARE(setup, QString());
    for (const StoreOutcome& o : {read, page}) {
        QCOMPARE(o.messages.size(), 1);
        QCOMPARE(o.messages[0].title, QStringLiteral("Warning"));
        QVERIFY2(
            o.messages[0].text.startsWith(QStringLiteral("Error reading preferences.\n\nError: ")),
            qPrintable(o.messages[0].text));
        QVERIFY(o.messages[0].text.endsWith(
            QStringLiteral("\nA new preferences file will be created.")));
    }

    // At the limit both are still read.
    QVERIFY(writeAll(dir.file(p.PagePrefsFilename), QByteArray(StoreFiles::kMaxReadBytes, 'v')));
    // A file of exactly kMaxReadBytes is read in full, so the limit itself is allowed.
    QCOMPARE(pageSetup(store()).size(), StoreFiles::kMaxReadBytes);
}

// A temporary file that a killed write left beside the preferences file is removed by the next
// write; other files of the folder stay.
void tst_Preferences::writeRemovesStaleTemporaries() {
    TempPrefsFolder dir;
    Preferences p = store();
    const auto ours = [](const QString& name) {
        return QLatin1Char('.') + name + QStringLiteral(".quillmere-qWeRt1.tmp");
    };
    // A user's copies beside the preferences file look like QSaveFile's temporaries; they stay.
    const QStringList planted{
        ours(p.Filename), ours(p.PagePrefsFilename), p.Filename + QStringLiteral(".backup"),
        p.Filename + QStringLiteral(".before"), ours(QStringLiteral("Other.plist"))};
    for (const QString& name : planted) {
        QFile f(dir.file(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // All planted files are two days old, so age alone does not decide which are removed.
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addDays(-2),
                              QFileDevice::FileModificationTime));
    }
    p.Put(QStringLiteral("Font"), QStringLiteral("System"));
    QVERIFY(p.WriteFile());
    // Each write removes only its own file's temporary, so the page-setup one remains until
    // WritePagePrefsFile runs; backups and another file's temporary are kept.
    QVERIFY(!QFile::exists(dir.file(planted[0])));
    QVERIFY(QFile::exists(dir.file(planted[1])));
    QVERIFY(p.WritePagePrefsFile(QStringLiteral("x")));
    QVERIFY(!QFile::exists(dir.file(planted[1])));
    for (const QString& name : planted.mid(2))
        QVERIFY2(QFile::exists(dir.file(name)), qPrintable(name));
}

#ifdef Q_OS_UNIX
namespace {
// Returns the permission and special mode bits of a path, or -1 if stat fails.
int modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}
}  // namespace
#endif

// The preferences hold the proxy password: both files are the owner's alone, new or replaced,
// and a replaced file keeps its content form.
void tst_Preferences::filesAreOwnerOnly() {
#ifndef Q_OS_UNIX
    QSKIP("file modes are POSIX");
#else
    TempPrefsFolder dir;
    Preferences p = store();
    p.Put(QStringLiteral("Font"), QStringLiteral("System"));
    QVERIFY(p.WriteFile());
    QVERIFY(p.WritePagePrefsFile(QStringLiteral("v1;page=A4")));
    const QString prefs = dir.file(p.Filename), page = dir.file(p.PagePrefsFilename);
    QCOMPARE(modeOf(prefs), 0600);
    QCOMPARE(modeOf(page), 0600);

    // Files written before, readable by everyone, are tightened when written again.
    const QByteArray text = readAll(prefs);
    // Widens both files to 0644 so the rewrite has something to tighten.
    QVERIFY(QFile::setPermissions(
        prefs, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(QFile::setPermissions(
        page, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    QCOMPARE(modeOf(prefs), 0644);
    QVERIFY(p.WriteFile());
    QVERIFY(p.WritePagePrefsFile(QStringLiteral("v1;page=A4")));
    QCOMPARE(modeOf(prefs), 0600);
    QCOMPARE(modeOf(page), 0600);
    // The content is identical, so only the mode changed.
    QCOMPARE(readAll(prefs), text);
#endif
}

// Codes 100 to 106 have fixed texts; any other code, negative ones included, falls back to a
// generic text carrying the number.
void tst_Preferences::errorTexts_data() {
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << QStringLiteral("No Error");
    QTest::newRow("100") << qint64(100) << QStringLiteral("Destination does not exist");
    QTest::newRow("101") << qint64(101) << QStringLiteral("File not found");
    QTest::newRow("102") << qint64(102) << QStringLiteral("Access denied");
    QTest::newRow("103") << qint64(103) << QStringLiteral("Out of memory");
    QTest::newRow("104") << qint64(104) << QStringLiteral("File in use");
    QTest::newRow("105") << qint64(105) << QStringLiteral("Invalid name");
    QTest::newRow("106") << qint64(106) << QStringLiteral("Not a regular file");
    QTest::newRow("99") << qint64(99) << QStringLiteral("FileRef Error 99");
    QTest::newRow("negative") << qint64(-3) << QStringLiteral("FileRef Error -3");
}

void tst_Preferences::errorTexts() {
    QFETCH(qint64, code);
    QFETCH(QString, text);
    QCOMPARE(ErrorUtilities::GetFileRefError(code), text);
    // ErrorLine puts "Error: " before the same text and is empty for code 0.
    QCOMPARE(ErrorUtilities::ErrorLine(code),
             code == 0 ? QString() : QStringLiteral("Error: ") + text);
}

// Any store that WriteFile writes reads back to the same entries, whatever its texts hold.
void tst_Preferences::writtenStoresReadBack() {
    TempPrefsFolder dir;
    // A fixed seed makes every run generate the same stores, so a failure can be reproduced.
    QRandomGenerator rng(20240611);
    // The pieces mix markup, entities in both cases, line breaks, tabs, quotes and non-ASCII,
    // which are the texts most likely to upset escaping and the tag scan.
    const QStringList pieces{
        QStringLiteral("<"),         QStringLiteral(">"),     QStringLiteral("&"),
        QStringLiteral("&lt;"),      QStringLiteral("&AMP;"), QStringLiteral("<key>"),
        QStringLiteral("</STRING>"), QStringLiteral("\r\n"),  QStringLiteral("\t"),
        QStringLiteral("\u00D7"),    QStringLiteral("a"),     QStringLiteral("Z"),
        QStringLiteral(" "),         QStringLiteral("\"")};
    const auto randomText = [&] {
        QString t;
        const int n = rng.bounded(8);
        for (int i = 0; i < n; ++i) t += pieces.at(rng.bounded(int(pieces.size())));
        return t;
    };
    for (int round = 0; round < 500; ++round) {
        Preferences p = store();
        const int n = 1 + rng.bounded(6);
        // Each key starts with its single-digit index, so keys never collide and the read entries
        // must equal the put ones.
        for (int i = 0; i < n; ++i) p.Put(QString::number(i) + randomText(), randomText());
        Preferences back = store();
        // Most rounds on the text that WriteFile writes; a few through the file itself.
        if (round % 50 == 0) {
            QVERIFY(p.WriteFile());
            QVERIFY(back.ReadFile());
        } else {
            // ReadText parses a string directly; the appended CR LF checks that line breaks after
            // the plist do not stop the read.
            QVERIFY(back.ReadText(p.FileText() + QStringLiteral("\r\n")));
        }
        QCOMPARE(entries(back), entries(p));
    }
}

void tst_Preferences::arbitraryTextNeverFaults() {
    QRandomGenerator rng(7);
    // MutatedInput derives each input from the golden default file and the fragments, varied by
    // seed and index. The fragments include stray high bytes and a NUL kept by its explicit
    // length.
    const QByteArray golden = dataFile(QStringLiteral("default_prefs.plist"));
    QVERIFY(!golden.isEmpty());
    MutatedInput input;
    input.valid = golden;
    input.fragments = {"<key>", "</key>", "<string>", "</string>", "<KEY>", "&lt;",
                       "&",     "<",      "\r\n",     "\xff",      "\xc3",  QByteArray("\0", 1)};
    int readTrue = 0;
    for (int i = 0; i < 3000; ++i) {
        const QByteArray bytes = input.make(rng, i);
        Preferences p = store();
        // The test only requires that nothing crashes; the value conversions and GetWin run on
        // every key read, whatever it holds.
        if (p.ReadText(QString::fromUtf8(bytes))) ++readTrue;
        for (const QString& k : p.Keys()) {
            Preferences::IntegerValue(p.Get(k, {}), -1);
            Preferences::BooleanValue(p.Get(k, {}), false);
        }
        p.GetWin(QStringLiteral("Pref_WinMain"));
    }
    QVERIFY(readTrue > 0);  // the mutations still leave readable files
}

QTEST_MAIN(tst_Preferences)
#include "tst_Preferences.moc"
