/*
 * Tests writing a file-type association into an in-memory registry that reports its keys and value
 * names in lower case, counts change notifications, and can be told to refuse chosen keys. The
 * association is a ProgID key with CurVer, an optional DefaultIcon and shell verb commands, plus
 * one key per extension pointing back to the ProgID. FileAssociationKV is filled through setters,
 * and Register validates the description and then writes it under one root. AssociateFileType
 * builds a fixed association and tries the classes root, then the machine classes, then the user
 * classes. The tests pin down the exact key table, the leading-dot and duplicate handling of
 * extensions, how far writing gets before a refused key stops it, and the fallback order.
 */
#include "platform/FileAssociationKV.h"
#include "platform/RegistryMemory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// These are the three roots AssociateFileType tries, in this order, as the fallback rows show.
const QString kCR = QStringLiteral("HKEY_CLASSES_ROOT");
const QString kLM = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Classes");
const QString kCU = QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes");

// A value's data, or a marker that cannot be data when the value is missing.
QString val(const RegistryMemory& reg, const QString& key, const QString& name = {}) {
    // An empty name reads the key's default value.
    return reg.value(key, name).value_or(QStringLiteral("<missing>"));
}
bool has(const RegistryMemory& reg, const QString& key) {
    // A key counts as present only if its default value exists; absence of the key itself is
    // checked with hasKey.
    return reg.value(key).has_value();
}

QString at(const QString& root, const char* subkey) {
    return root + QLatin1Char('\\') + QLatin1String(subkey);
}

// Every field set here is required: each row of refusesIncompleteDescription leaves out exactly
// one of them. Passing false lets a test add its own extension.
void fillComplete(FileAssociationKV& a, bool withExtension = true) {
    a.setCompanyName(QStringLiteral("Acme"));
    a.setProductName(QStringLiteral("Widget"));
    a.setFriendlyName(QStringLiteral("Widget Document"));
    a.setVersion(3);
    if (withExtension) {
        a.AddExtension(QStringLiteral(".wdg"), QStringLiteral(".widget"), QStringLiteral("text"),
                       QStringLiteral("text/x-widget"));
    }
    a.AddVerb(QStringLiteral("open"), QStringLiteral("\"C:\\W\\w.exe\" \"%1\""));
}
}  // namespace

class tst_FileAssociationKV : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void registersEveryEntry();
    void refusesIncompleteDescription_data();
    void refusesIncompleteDescription();
    void extensionGetsLeadingDot_data();
    void extensionGetsLeadingDot();
    void registryErrorKeepsWhatWasWritten_data();
    void registryErrorKeepsWhatWasWritten();
    void associateFileTypeEntries();
    void associateFileTypeIcon();
    void associateFileTypeRootFallback_data();
    void associateFileTypeRootFallback();
};

void tst_FileAssociationKV::registersEveryEntry() {
    RegistryMemory reg;
    FileAssociationKV a(reg);
    // Before setRegistryKey is called, the root is the classes root.
    QCOMPARE(a.RegistryKey(), kCR);
    fillComplete(a);
    a.AddVerb(QStringLiteral("print"), QStringLiteral("\"C:\\W\\w.exe\" /p \"%1\""));
    a.setIconPath(QStringLiteral("C:\\W\\doc.ico"));
    a.setRegistryKey(kCU);
    // The ProgID joins company, product and version with dots.
    QCOMPARE(a.ProgID(), QStringLiteral("Acme.Widget.3"));

    QVERIFY(a.Register());

    QCOMPARE(val(reg, at(kCU, "Acme.Widget.3")), QStringLiteral("Widget Document"));
    QCOMPARE(val(reg, at(kCU, "Acme.Widget.3\\CurVer")), QStringLiteral("Acme.Widget.3"));
    QCOMPARE(val(reg, at(kCU, "Acme.Widget.3\\DefaultIcon")), QStringLiteral("C:\\W\\doc.ico"));
    QCOMPARE(val(reg, at(kCU, "Acme.Widget.3\\shell\\open\\command")),
             QStringLiteral("\"C:\\W\\w.exe\" \"%1\""));
    QCOMPARE(val(reg, at(kCU, "Acme.Widget.3\\shell\\print\\command")),
             QStringLiteral("\"C:\\W\\w.exe\" /p \"%1\""));
    // The short and long extension names get identical keys.
    for (const char* ext : {".wdg", ".widget"}) {
        QCOMPARE(val(reg, at(kCU, ext)), QStringLiteral("Acme.Widget.3"));
        QCOMPARE(val(reg, at(kCU, ext), QStringLiteral("PerceivedType")), QStringLiteral("text"));
        QCOMPARE(val(reg, at(kCU, ext), QStringLiteral("ContentType")),
                 QStringLiteral("text/x-widget"));
        // Value names come back lower-cased and sorted, with the empty string standing for the
        // default value.
        QCOMPARE(reg.valueNames(at(kCU, ext)),
                 (QStringList{QString(), QStringLiteral("contenttype"),
                              QStringLiteral("perceivedtype")}));
    }
    // Nothing beyond the table, and nothing outside the chosen root.
    QStringList expected{QStringLiteral("hkey_current_user"),
                         QStringLiteral("hkey_current_user\\software"),
                         QStringLiteral("hkey_current_user\\software\\classes")};
    // keys() also lists the root's ancestor keys, all in lower case, so the expected list starts
    // with them and is sorted before comparing.
    for (const char* key :
         {".wdg", ".widget", "acme.widget.3", "acme.widget.3\\curver", "acme.widget.3\\defaulticon",
          "acme.widget.3\\shell", "acme.widget.3\\shell\\open",
          "acme.widget.3\\shell\\open\\command", "acme.widget.3\\shell\\print",
          "acme.widget.3\\shell\\print\\command"}) {
        expected << at(kCU.toLower(), key);
    }
    expected.sort();
    QCOMPARE(reg.keys(), expected);
    // A successful Register sends exactly one change notification.
    QCOMPARE(reg.notifications(), 1);
}

void tst_FileAssociationKV::refusesIncompleteDescription_data() {
    QTest::addColumn<QString>("missing");
    for (const char* row :
         {"company", "product", "friendly name", "version", "extension", "verb"}) {
        QTest::newRow(row) << QString::fromLatin1(row);
    }
}

void tst_FileAssociationKV::refusesIncompleteDescription() {
    QFETCH(QString, missing);
    RegistryMemory reg;
    FileAssociationKV a(reg);
    a.setCompanyName(missing == QLatin1String("company") ? QString() : QStringLiteral("Acme"));
    a.setProductName(missing == QLatin1String("product") ? QString() : QStringLiteral("Widget"));
    a.setFriendlyName(
        missing == QLatin1String("friendly name") ? QString() : QStringLiteral("Widget Document"));
    // A version of 0 counts as missing.
    a.setVersion(missing == QLatin1String("version") ? 0 : 1);
    if (missing != QLatin1String("extension"))
        a.AddExtension(QStringLiteral(".wdg"), QStringLiteral(".wdg"), {}, {});
    if (missing != QLatin1String("verb"))
        a.AddVerb(QStringLiteral("open"), QStringLiteral("w \"%1\""));
    // The icon is optional, so it is set here only to make sure the named field is the sole gap.
    a.setIconPath(QStringLiteral("C:\\W\\doc.ico"));

    QVERIFY(!a.Register());
    // Validation happens before any write, so a refusal leaves the registry empty.
    QVERIFY(reg.keys().isEmpty());
    QCOMPARE(reg.notifications(), 0);
}

void tst_FileAssociationKV::extensionGetsLeadingDot_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("longName");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("both with dot")
        << u".wdg"_s << u".widget"_s << QStringList{u".wdg"_s, u".widget"_s};
    QTest::newRow("both without dot")
        << u"wdg"_s << u"widget"_s << QStringList{u".wdg"_s, u".widget"_s};
    QTest::newRow("long name without dot")
        << u".wdg"_s << u"widget"_s << QStringList{u".wdg"_s, u".widget"_s};
    // "wdg" gains a dot and then matches ".WDG" regardless of case, so only one key is written.
    QTest::newRow("same twice") << u"wdg"_s << u".WDG"_s << QStringList{u".wdg"_s};
}

void tst_FileAssociationKV::extensionGetsLeadingDot() {
    QFETCH(QString, name);
    QFETCH(QString, longName);
    QFETCH(QStringList, keys);
    RegistryMemory reg;
    FileAssociationKV a(reg);
    fillComplete(a, false);
    a.AddExtension(name, longName, {}, {});
    QVERIFY(a.Register());
    QStringList extensionKeys;
    for (const QString& key : reg.keys()) {
        // Keys are lower-cased, so the prefix is matched in lower case; mid strips the root and
        // its backslash.
        if (key.startsWith(QLatin1String("hkey_classes_root\\.")))
            extensionKeys << key.mid(kCR.size() + 1);
    }
    QCOMPARE(extensionKeys, keys);
    for (const QString& key : keys) {
        QCOMPARE(val(reg, kCR + QLatin1Char('\\') + key), QStringLiteral("Acme.Widget.3"));
        // Empty perceived and MIME types write no value at all.
        QCOMPARE(reg.valueNames(kCR + QLatin1Char('\\') + key), QStringList{QString()});
    }
}

void tst_FileAssociationKV::registryErrorKeepsWhatWasWritten_data() {
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QStringList>("absent");
    // Refusing the root fails the very first write, so not even the ProgID key exists.
    QTest::newRow("root") << kCR << QStringList{} << QStringList{u"Acme.Widget.3"_s};
    // Together these rows fix the write order: the ProgID and CurVer come before the shell key,
    // the verbs before the extensions, and ".wdg" before ".widget".
    QTest::newRow("shell key") << at(kCR, "Acme.Widget.3\\shell")
                               << QStringList{u"Acme.Widget.3"_s, u"Acme.Widget.3\\CurVer"_s}
                               << QStringList{u".wdg"_s, u".widget"_s};
    QTest::newRow("long extension")
        << at(kCR, ".widget")
        << QStringList{u"Acme.Widget.3"_s, u"Acme.Widget.3\\shell\\open\\command"_s, u".wdg"_s}
        << QStringList{u".widget"_s};
}

void tst_FileAssociationKV::registryErrorKeepsWhatWasWritten() {
    QFETCH(QString, refused);
    QFETCH(QStringList, kept);
    QFETCH(QStringList, absent);
    RegistryMemory reg;
    reg.refuse(refused);
    FileAssociationKV a(reg);
    fillComplete(a);
    // Register fails with no rollback: earlier keys stay, and no notification is sent.
    QVERIFY(!a.Register());
    for (const QString& key : kept)
        QVERIFY2(has(reg, kCR + QLatin1Char('\\') + key), qPrintable(key));
    for (const QString& key : absent)
        QVERIFY2(!reg.hasKey(kCR + QLatin1Char('\\') + key), qPrintable(key));
    QCOMPARE(reg.notifications(), 0);
}

void tst_FileAssociationKV::associateFileTypeEntries() {
    RegistryMemory reg;
    // An empty resource folder means no icon. The program path, which contains a space, is quoted
    // in the command and converted to native separators.
    QVERIFY(AssociateFileType(reg, QStringLiteral("/opt/My Programs/quillmere"), QString()));
    const QString progKey = at(kCR, "Tarnwick.Quillmere.1");
    QCOMPARE(val(reg, progKey), QStringLiteral("Quillmere Settings"));
    QCOMPARE(val(reg, progKey + QStringLiteral("\\CurVer")),
             QStringLiteral("Tarnwick.Quillmere.1"));
    QCOMPARE(val(reg, progKey + QStringLiteral("\\shell\\open\\command")),
             QDir::toNativeSeparators(QStringLiteral("\"/opt/My Programs/quillmere\" \"%1\"")));
    QVERIFY(!reg.hasKey(progKey + QStringLiteral("\\DefaultIcon")));
    // Written as name and as long name, it is one key with only its default value.
    QCOMPARE(val(reg, at(kCR, ".qwk")), QStringLiteral("Tarnwick.Quillmere.1"));
    // The extension is passed as both name and long name, and no perceived or content type is set.
    QCOMPARE(reg.valueNames(at(kCR, ".qwk")), QStringList{QString()});
    QCOMPARE(reg.keys().filter(QStringLiteral("\\.")),
             QStringList{QStringLiteral("hkey_classes_root\\.qwk")});
    QCOMPARE(reg.notifications(), 1);
    // Success on the classes root leaves the other two roots untouched.
    QVERIFY(!reg.hasKey(kLM));
    QVERIFY(!reg.hasKey(kCU));
}

void tst_FileAssociationKV::associateFileTypeIcon() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString resources = dir.filePath(QStringLiteral("Quillmere Resources"));
    QVERIFY(QDir().mkpath(resources));
    const QString exe = dir.filePath(QStringLiteral("quillmere"));

    RegistryMemory without;
    // An existing resource folder without the icon file still writes no DefaultIcon; once the file
    // exists, its absolute native path is written.
    QVERIFY(AssociateFileType(without, exe, resources));
    QVERIFY(!without.hasKey(at(kCR, "Tarnwick.Quillmere.1\\DefaultIcon")));

    QFile icon(QDir(resources).filePath(QStringLiteral("DocIcon0.ico")));
    QVERIFY(icon.open(QIODevice::WriteOnly));
    icon.close();
    RegistryMemory with;
    QVERIFY(AssociateFileType(with, exe, resources));
    QCOMPARE(val(with, at(kCR, "Tarnwick.Quillmere.1\\DefaultIcon")),
             QDir::toNativeSeparators(QFileInfo(icon).absoluteFilePath()));
}

void tst_FileAssociationKV::associateFileTypeRootFallback_data() {
    QTest::addColumn<QStringList>("refused");
    QTest::addColumn<QString>("expectedRoot");  // empty: none accepted
    QTest::newRow("classes root accepts") << QStringList{} << kCR;
    QTest::newRow("classes root refuses") << QStringList{kCR} << kLM;
    QTest::newRow("machine roots refuse") << QStringList{kCR, kLM} << kCU;
    // Refusing only the machine extension key makes that root fail partway, after its ProgID keys
    // were written, so the user root is tried next.
    QTest::newRow("machine extension refused") << QStringList{kCR, at(kLM, ".qwk")} << kCU;
    QTest::newRow("all refuse") << QStringList{kCR, kLM, kCU} << QString();
}

void tst_FileAssociationKV::associateFileTypeRootFallback() {
    QFETCH(QStringList, refused);
    QFETCH(QString, expectedRoot);
    RegistryMemory reg;
    for (const QString& key : refused) reg.refuse(key);

    QCOMPARE(AssociateFileType(reg, QStringLiteral("C:\\Q\\quillmere.exe"), QString()),
             !expectedRoot.isEmpty());
    // A notification is sent only when some root took the whole association.
    QCOMPARE(reg.notifications(), expectedRoot.isEmpty() ? 0 : 1);
    for (const QString& root : {kCR, kLM, kCU}) {
        // A root counts as complete only if it has both the extension's default value and the open
        // command.
        const bool complete = has(reg, at(root, ".qwk")) &&
                              has(reg, at(root, "Tarnwick.Quillmere.1\\shell\\open\\command"));
        QCOMPARE(complete, root == expectedRoot);
    }
    if (refused.contains(at(kLM, ".qwk"))) {
        // A partial write on a refusing root stays when the next one is tried.
        QCOMPARE(val(reg, at(kLM, "Tarnwick.Quillmere.1")), QStringLiteral("Quillmere Settings"));
    }
}

QTEST_GUILESS_MAIN(tst_FileAssociationKV)
#include "tst_FileAssociationKV.moc"
